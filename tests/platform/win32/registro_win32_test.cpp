// What RegistroWin32 adds to advapi32: the UTF-8/ANSI conversion at every argument and result,
// with sizes counted in ANSI bytes, and the arguments it refuses. The calls' own behaviour is
// the conformance suite's (tests/registry). Needs the ANSI code page 1252, as Wine gives.

#include "platform/win32/registro_win32.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "helpers/clave_de_prueba_win32.h"
#include "registry/ayudantes.h"

namespace pelorin::win32 {
namespace {

// Not the conformance suite's key, so both suites may run at once.
constexpr char kPrueba[] = "PelorinWin32";
constexpr wchar_t kPruebaW[] = L"Software\\Classes\\PelorinWin32";

using prueba::Repetir;

class RegistroWin32Test : public prueba::ClaveDePrueba {
 protected:
  RegistroWin32Test() : ClaveDePrueba(1252, kPrueba, kPruebaW) {}

  // The subkeys and the default value as a Unicode program sees them.
  static std::wstring PrimeraSubclaveW() {
    HKEY clave = nullptr;
    if (::RegOpenKeyW(HKEY_LOCAL_MACHINE, kPruebaW, &clave) != ERROR_SUCCESS) return L"<sin clave>";
    wchar_t nombre[300] = L"";
    const LONG estado = ::RegEnumKeyW(clave, 0, nombre, 300);
    ::RegCloseKey(clave);
    return estado == ERROR_SUCCESS ? nombre : L"<sin subclaves>";
  }
  static std::wstring ValorW(const std::wstring& subclave) {
    wchar_t valor[300] = L"";
    LONG tam = sizeof valor;
    const std::wstring ruta = std::wstring(kPruebaW) + L"\\" + subclave;
    if (::RegQueryValueW(HKEY_LOCAL_MACHINE, ruta.c_str(), valor, &tam) != ERROR_SUCCESS) return L"<sin valor>";
    return valor;
  }
};

TEST_F(RegistroWin32Test, LosTextosLleganAlRegistroComoUnicode) {
  ASSERT_EQ(registro_.RegSetValueA(base_, "Canción", kRegSz, "Ábrelo con Pelorín €", 20), kErrorSuccess);
  EXPECT_EQ(PrimeraSubclaveW(), L"Canci\u00F3n");
  EXPECT_EQ(ValorW(L"CANCI\u00D3N"), L"\u00C1brelo con Pelor\u00EDn \u20AC");
}

TEST_F(RegistroWin32Test, LosTextosUnicodeVuelvenComoUtf8) {
  const std::wstring ruta = std::wstring(kPruebaW) + L"\\\u00D1and\u00FA";
  ASSERT_EQ(::RegSetValueW(HKEY_LOCAL_MACHINE, ruta.c_str(), REG_SZ, L"\u00E1rbol \u20AC", 7), ERROR_SUCCESS);
  EXPECT_EQ(EnumerarClave(registro_, base_, 0).nombre, "Ñandú");
  std::string buffer(300, ' ');
  std::int32_t tam = 300;
  ASSERT_EQ(registro_.RegQueryValueA(base_, "ñANDÚ", buffer, tam), kErrorSuccess);
  EXPECT_EQ(tam, 11);  // "árbol €" is 10 UTF-8 bytes
  EXPECT_EQ(buffer.substr(0, 11), std::string("árbol €") + '\0');
}

// The registry decides what fits, on its ANSI bytes; the caller's buffer takes the longer UTF-8.
TEST_F(RegistroWin32Test, ElTamanoCuentaBytesAnsi) {
  const struct {
    const char* nombre;
    std::string valor;
    std::string leido;
  } casos[] = {
      {"299 letras de dos bytes en utf8 caben", Repetir("ñ", 299), Repetir("ñ", 299)},
      {"300 no caben", Repetir("ñ", 300), ""},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    ASSERT_EQ(registro_.RegSetValueA(base_, "v", kRegSz, caso.valor, 0), kErrorSuccess);
    EXPECT_EQ(LeerValorRegistro(registro_, std::string(kPrueba) + "\\v"), caso.leido);
  }
  ASSERT_EQ(registro_.RegDeleteKeyA(base_, "v"), kErrorSuccess);
  Clave hija = 0;
  ASSERT_EQ(registro_.RegCreateKeyA(base_, Repetir("é", 255), hija), kErrorSuccess);
  registro_.RegCloseKey(hija);
  std::string buffer(256, ' ');
  ASSERT_EQ(registro_.RegEnumKeyA(base_, 0, buffer, 256), kErrorSuccess);
  EXPECT_EQ(buffer.substr(0, buffer.find('\0')), Repetir("é", 255));
  EXPECT_EQ(registro_.RegEnumKeyA(base_, 0, buffer, 255), kErrorMoreData);
}

// A stand-in character or a cut at a NUL would name another key or store other text.
TEST_F(RegistroWin32Test, RechazaLoQueElAnsiNoGuardaIgual) {
  constexpr Estado kSinTraduccion = ERROR_NO_UNICODE_TRANSLATION;
  const std::string con_nul("a\0b", 3);
  std::string buffer(300, ' ');
  std::int32_t tam = 300;
  Clave abierta = 0;
  const struct {
    const char* nombre;
    Estado estado;
    Estado esperado;
  } casos[] = {
      {"crear fuera de la pagina", registro_.RegCreateKeyA(base_, "中", abierta), kSinTraduccion},
      {"crear sin parecido aproximado", registro_.RegCreateKeyA(base_, "ł", abierta), kSinTraduccion},
      {"crear con utf8 roto", registro_.RegCreateKeyA(base_, "a\xC3", abierta), kSinTraduccion},
      {"crear con nul", registro_.RegCreateKeyA(base_, con_nul, abierta), kErrorInvalidParameter},
      {"poner en clave fuera de la pagina", registro_.RegSetValueA(base_, "中", kRegSz, "x", 1), kSinTraduccion},
      {"poner texto fuera de la pagina", registro_.RegSetValueA(base_, "t", kRegSz, "中", 1), kSinTraduccion},
      {"poner texto con nul", registro_.RegSetValueA(base_, "t", kRegSz, con_nul, 3), kErrorInvalidParameter},
      {"abrir con nul", registro_.RegOpenKeyA(base_, con_nul, abierta), kErrorInvalidParameter},
      {"leer con nul", registro_.RegQueryValueA(base_, con_nul, buffer, tam), kErrorInvalidParameter},
      {"borrar con nul", registro_.RegDeleteKeyA(base_, con_nul), kErrorInvalidParameter},
  };
  for (const auto& caso : casos) EXPECT_EQ(caso.estado, caso.esperado) << caso.nombre;
  EXPECT_EQ(EnumerarClave(registro_, base_, 0).estado, kErrorNoMoreItems) << "a key was written";
}

// Asociar asks before writing the own verb's command; the answer must be what the write does.
TEST_F(RegistroWin32Test, AdmiteLoQueUnaEscrituraGuardaIgual) {
  const struct {
    const char* nombre;
    std::string texto;
    bool admitido;
  } casos[] = {
      {"ascii", "\"C:\\Tools\\Pelorin.exe\" \"%1\"", true},
      {"en la pagina", "\"C:\\Café\\Pelorin.exe\" \"%1\"", true},
      {"vacio", "", true},
      {"fuera de la pagina", "\"C:\\Ωmega\\Pelorin.exe\" \"%1\"", false},
      {"sin parecido aproximado", "C:\\ł", false},
      {"utf8 roto", "a\xC3", false},
      {"con nul", std::string("a\0b", 3), false},
  };
  for (const auto& caso : casos) {
    EXPECT_EQ(registro_.AdmiteTexto(caso.texto), caso.admitido) << caso.nombre;
    const Estado estado =
        registro_.RegSetValueA(base_, "t", kRegSz, caso.texto, static_cast<std::uint32_t>(caso.texto.size()));
    EXPECT_EQ(estado == kErrorSuccess, caso.admitido) << caso.nombre;
  }
}

TEST_F(RegistroWin32Test, RechazaUnTamanoNegativo) {
  ASSERT_EQ(registro_.RegSetValueA(base_, "v", kRegSz, "hola", 4), kErrorSuccess);
  std::string buffer(300, ' ');
  std::int32_t tam = -1;
  EXPECT_EQ(registro_.RegQueryValueA(base_, "v", buffer, tam), kErrorInvalidParameter);
}

}  // namespace
}  // namespace pelorin::win32
