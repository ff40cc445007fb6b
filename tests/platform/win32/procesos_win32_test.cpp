#include "platform/win32/procesos_win32.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "launch/argumentos_windows.h"
#include "launch/expandir_comando.h"
#include "platform/win32/texto_ansi.h"

namespace pelorin::win32 {
namespace {

using Lineas = std::vector<std::string>;

// Wine shows the Unix root as drive Z:.
std::string RutaDeWindows(std::string_view ruta) {
  std::string windows = "Z:";
  for (const char c : ruta) windows += c == '/' ? '\\' : c;
  return windows;
}

const std::string kRegistrar = "\"" + RutaDeWindows(PELORIN_REGISTRAR_ARGV) + "\"";

// Each test gets a fresh folder; registrar_argv writes its arguments to salida.
class ProcesosWin32Test : public ::testing::Test {
 protected:
  void SetUp() override {
    char temporal[MAX_PATH];
    ASSERT_NE(GetTempPathA(MAX_PATH, temporal), 0u);
    carpeta = std::string(temporal) + "pelorin-procesos-" + std::to_string(GetCurrentProcessId());
    ASSERT_TRUE(CreateDirectoryA(carpeta.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
    salida = carpeta + "\\salida";
    DeleteFileA(salida.c_str());
    ASSERT_TRUE(SetEnvironmentVariableA("PELORIN_ARGV_SALIDA", salida.c_str()));
  }
  void TearDown() override {
    DeleteFileA(salida.c_str());
    RemoveDirectoryA(carpeta.c_str());
  }

  // The arguments the started registrar_argv wrote, once its file appears and can be opened:
  // under Wine the file can show up a moment before another process may open it.
  std::optional<Lineas> Esperar() const {
    std::ifstream archivo;
    for (int intento = 0; intento < 2000; ++intento, Sleep(10)) {
      if (GetFileAttributesA(salida.c_str()) == INVALID_FILE_ATTRIBUTES) continue;
      archivo.open(salida, std::ios::binary);
      if (archivo) break;
      archivo.clear();
    }
    if (!archivo) return std::nullopt;
    Lineas lineas;
    for (std::string linea; std::getline(archivo, linea);) lineas.push_back(linea);
    archivo.close();
    DeleteFileA(salida.c_str());
    return lineas;
  }

  ProcesosWin32 procesos;
  std::string carpeta;
  std::string salida;
};

// The runtime of a real Windows program reads each line as our reader does.
TEST_F(ProcesosWin32Test, ElRuntimeLeeLosArgumentosComoNuestroLector) {
  const char* colas[] = {
      "a b\tc",           "\"a b\" c",    "a\"b c\"d",          "\"\" \"\"",    "a\\b\\\\c d\\",
      "a\\\\\\\\\"b c\"", "a\\\\\\\"b c", "\"a\\\" b\"",        "\"a\"\"b c\"", "\"a\"\"\"\"b c\" d",
      "x\"\"y z",         "\"a b",        "%1 a&b |c ^d 'e f'",
  };
  for (const char* cola : colas) {
    const std::string linea = kRegistrar + " " + cola;
    ASSERT_TRUE(procesos.Iniciar(linea)) << linea;
    const Lineas leidas = SepararArgumentosWindows(linea);
    EXPECT_EQ(Esperar(), Lineas(leidas.begin() + 1, leidas.end())) << cola;
  }
}

TEST_F(ProcesosWin32Test, ElArchivoLlegaComoUnSoloArgumento) {
  const char* archivos[] = {
      "C:\\My Files\\a b.txt", "C:\\dir\\", "C:\\My Dir\\", "di \"hola\".txt", "a\\\"b", "C:\\100%1.txt", "it's", "",
  };
  struct Plantilla {
    const char* comando;
    const char* prefijo;
  };
  const Plantilla plantillas[] = {{"%1", ""}, {"\"%1\"", ""}, {"--file=%1", "--file="}, {"\"--file=%1\"", "--file="}};
  for (const auto& plantilla : plantillas) {
    for (const char* archivo : archivos) {
      const std::string linea = ExpandirComando(kRegistrar + " -x " + plantilla.comando, archivo, Convencion::Windows);
      ASSERT_TRUE(procesos.Iniciar(linea)) << linea;
      EXPECT_EQ(Esperar(), Lineas({"-x", plantilla.prefijo + std::string(archivo)})) << linea;
    }
  }
}

TEST_F(ProcesosWin32Test, LaOrdenPasaAlCodigoAnsi) {
  if (GetACP() != 1252) GTEST_SKIP() << "the ANSI code page is " << GetACP();
  const std::string archivo = "C:\\Año\\niño.txt";
  ASSERT_TRUE(procesos.Iniciar(ExpandirComando(kRegistrar + " %1", archivo, Convencion::Windows)));
  EXPECT_EQ(Esperar(), Lineas({*AAnsi(archivo)}));
}

TEST_F(ProcesosWin32Test, FallaSiElProgramaNoArranca) {
  const std::string lineas[] = {
      "",
      "\"Z:\\no\\existe\\programa.exe\" a",
      "pelorin-programa-que-no-existe.exe",
      kRegistrar + " 中文",
      kRegistrar + std::string(" a\0b", 4),
  };
  for (const auto& linea : lineas) EXPECT_FALSE(procesos.Iniciar(linea)) << linea;
  Sleep(500);
  EXPECT_EQ(GetFileAttributesA(salida.c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
}  // namespace pelorin::win32
