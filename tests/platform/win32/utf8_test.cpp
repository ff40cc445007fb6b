// The Win32 adapters in a process under the UTF-8 code page, as Pelorin.exe's manifest asks for
// it (this program has the same line): the registry's and the process start's ANSI calls carry
// every name whole, the sizes count UTF-8 bytes, and only what is not text is still refused.

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "helpers/clave_de_prueba_win32.h"
#include "platform/win32/procesos_win32.h"
#include "platform/win32/registro_win32.h"
#include "platform/win32/texto_ansi.h"
#include "registry/ayudantes.h"

namespace pelorin::win32 {
namespace {

constexpr char kPrueba[] = "PelorinUtf8";
constexpr wchar_t kPruebaW[] = L"Software\\Classes\\PelorinUtf8";
// Japanese, Cyrillic, a symbol and an emoji outside the Basic Multilingual Plane.
constexpr char kNombre[] = "informe 日本 отчёт ☕ 😀";
constexpr wchar_t kNombreW[] = L"informe \u65e5\u672c \u043e\u0442\u0447\u0451\u0442 \u2615 \U0001F600";

using prueba::Repetir;

TEST(Utf8, ElManifiestoDaLaPaginaDeCodigosUtf8) { EXPECT_EQ(GetACP(), static_cast<UINT>(CP_UTF8)); }

TEST(Utf8, TodoTextoTieneSuFormaAnsi) {
  if (GetACP() != CP_UTF8) GTEST_SKIP() << "the ANSI code page is " << GetACP();
  EXPECT_EQ(AAnsi(kNombre), std::string(kNombre));
  EXPECT_EQ(DesdeAnsi(kNombre), kNombre);
  // Not UTF-8: a lone continuation byte, a cut sequence, a surrogate's encoding.
  for (const char* malo : {"a\x80", "\xe6\x97", "\xed\xa0\x80"}) EXPECT_EQ(AAnsi(malo), std::nullopt) << malo;
}

class RegistroUtf8Test : public prueba::ClaveDePrueba {
 protected:
  RegistroUtf8Test() : ClaveDePrueba(CP_UTF8, kPrueba, kPruebaW) {}
};

TEST_F(RegistroUtf8Test, NombresYValoresEnteros) {
  Clave hija = 0;
  ASSERT_EQ(registro_.RegCreateKeyA(base_, kNombre, hija), kErrorSuccess);
  registro_.RegCloseKey(hija);
  EXPECT_TRUE(registro_.AdmiteTexto(kNombre));
  ASSERT_EQ(registro_.RegSetValueA(base_, kNombre, kRegSz, kNombre, 0), kErrorSuccess);

  // As a Unicode program sees them.
  HKEY clave = nullptr;
  ASSERT_EQ(::RegOpenKeyW(HKEY_LOCAL_MACHINE, kPruebaW, &clave), ERROR_SUCCESS);
  wchar_t nombre[300] = L"";
  EXPECT_EQ(::RegEnumKeyW(clave, 0, nombre, 300), ERROR_SUCCESS);
  wchar_t valor[300] = L"";
  LONG tam_w = sizeof valor;
  EXPECT_EQ(::RegQueryValueW(clave, kNombreW, valor, &tam_w), ERROR_SUCCESS);
  ::RegCloseKey(clave);
  EXPECT_EQ(std::wstring(nombre), kNombreW);
  EXPECT_EQ(std::wstring(valor), kNombreW);

  // And through the adapter, the sizes in UTF-8 bytes with the NUL.
  const std::string texto = kNombre;
  std::string buffer(300, ' ');
  ASSERT_EQ(registro_.RegEnumKeyA(base_, 0, buffer, 300), kErrorSuccess);
  EXPECT_EQ(buffer.substr(0, buffer.find('\0')), texto);
  std::int32_t tam = 300;
  ASSERT_EQ(registro_.RegQueryValueA(base_, kNombre, buffer, tam), kErrorSuccess);
  EXPECT_EQ(tam, static_cast<std::int32_t>(texto.size() + 1));
  EXPECT_EQ(buffer.substr(0, buffer.find('\0')), texto);
}

// The longest key name takes three bytes a character: the adapter's buffer holds it.
TEST_F(RegistroUtf8Test, ElNombreMasLargoCabe) {
  const std::string largo = Repetir("日", 255);
  Clave hija = 0;
  ASSERT_EQ(registro_.RegCreateKeyA(base_, largo, hija), kErrorSuccess);
  registro_.RegCloseKey(hija);
  std::string buffer(largo.size() + 1, ' ');
  ASSERT_EQ(registro_.RegEnumKeyA(base_, 0, buffer, static_cast<std::uint32_t>(largo.size() + 1)), kErrorSuccess);
  EXPECT_EQ(buffer.substr(0, buffer.find('\0')), largo);
  EXPECT_EQ(registro_.RegEnumKeyA(base_, 0, buffer, static_cast<std::uint32_t>(largo.size())), kErrorMoreData);
}

TEST_F(RegistroUtf8Test, LoQueNoEsTextoSigueRechazado) {
  Clave hija = 0;
  EXPECT_EQ(registro_.RegCreateKeyA(base_, "a\x80", hija), ERROR_NO_UNICODE_TRANSLATION);
  EXPECT_EQ(registro_.RegCreateKeyA(base_, std::string("a\0b", 3), hija), kErrorInvalidParameter);
  EXPECT_FALSE(registro_.AdmiteTexto("a\x80"));
}

// Wine shows the Unix root as drive Z:.
std::string RutaDeWindows(std::string_view ruta) {
  std::string windows = "Z:";
  for (const char c : ruta) windows += c == '/' ? '\\' : c;
  return windows;
}

// A program in a folder so named, started with a file so named: its argv (it runs under UTF-8
// too) holds both whole.
TEST(ProcesosUtf8, LaOrdenLlegaEntera) {
  if (GetACP() != CP_UTF8) GTEST_SKIP() << "the ANSI code page is " << GetACP();
  char temporal[MAX_PATH];
  ASSERT_NE(GetTempPathA(MAX_PATH, temporal), 0u);
  const std::string carpeta = std::string(temporal) + kNombre + " " + std::to_string(GetCurrentProcessId());
  ASSERT_TRUE(CreateDirectoryA(carpeta.c_str(), nullptr));
  const std::string programa = carpeta + "\\registrar.exe";
  const std::string salida = carpeta + "\\salida";
  ASSERT_TRUE(CopyFileA(RutaDeWindows(PELORIN_REGISTRAR_ARGV_UTF8).c_str(), programa.c_str(), FALSE));
  ASSERT_TRUE(SetEnvironmentVariableA("PELORIN_ARGV_SALIDA", salida.c_str()));
  const std::string archivo = std::string("C:\\docs\\") + kNombre + ".txt";

  ProcesosWin32 procesos;
  EXPECT_TRUE(procesos.Iniciar("\"" + programa + "\" \"" + archivo + "\""));
  std::ifstream leido;
  for (int intento = 0; intento < 2000 && !leido.is_open(); ++intento, Sleep(10)) {
    if (GetFileAttributesA(salida.c_str()) != INVALID_FILE_ATTRIBUTES) leido.open(salida, std::ios::binary);
  }
  std::vector<std::string> lineas;
  for (std::string linea; std::getline(leido, linea);) lineas.push_back(linea);
  leido.close();
  EXPECT_EQ(lineas, std::vector<std::string>{archivo});
  DeleteFileA(salida.c_str());
  DeleteFileA(programa.c_str());
  RemoveDirectoryA(carpeta.c_str());
}

}  // namespace
}  // namespace pelorin::win32
