/*
 * Starts real programs through ProcesosWin32 and compares what they receive with the command line
 * that was asked for. The fixture names an output file in the environment, the started helper
 * writes its arguments there, and Esperar polls for the file, reads it and deletes it so that the
 * next start in the same test begins without one. The last test instead runs iniciar with this
 * process as its debugger and checks its exit code and debug messages.
 */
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
  // The path has to be absolute: /a/b becomes Z:\a\b, but a/b would become Z:a\b, which depends on
  // the current folder of drive Z:.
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
    // Sleep sits in the loop's increment, so continue waits too; 2000 turns of 10 ms give the
    // program about 20 seconds.
    for (int intento = 0; intento < 2000; ++intento, Sleep(10)) {
      if (GetFileAttributesA(salida.c_str()) == INVALID_FILE_ATTRIBUTES) continue;
      archivo.open(salida, std::ios::binary);
      if (archivo) break;
      archivo.clear();
    }
    if (!archivo) return std::nullopt;
    Lineas lineas;
    for (std::string linea; std::getline(archivo, linea);) lineas.push_back(linea);
    // Closed first, since Windows does not delete a file that is open without delete sharing.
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
  // Backslashes escape only before a quote. In a\\\\"b c" four of them make two and the quote
  // opens a quoted part, so it is one argument; in a\\\"b c three make one backslash and a plain
  // quote, and c stands apart.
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
  // C:\100%1.txt shows whether a %1 brought in by the file name is expanded again, a final
  // backslash whether it escapes the closing quote, and the empty name whether it still arrives as
  // an argument.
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
  // The expected line is in code page bytes: ñ is C3 B1 in archivo but F1 here.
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
  // The last two lines name the real helper, so a start with altered or cut text would succeed;
  // the wait gives it time to write the file that must not appear.
  Sleep(500);
  EXPECT_EQ(GetFileAttributesA(salida.c_str()), INVALID_FILE_ATTRIBUTES);
}

struct Depurado {
  DWORD salida;
  Lineas mensajes;
};

// Runs iniciar on orden as its debugger, gathering what it tells a debugger until it ends.
std::optional<Depurado> IniciarDepurado(const std::string& orden) {
  if (!SetEnvironmentVariableA("PELORIN_ORDEN", orden.c_str())) return std::nullopt;
  std::string linea = "\"" + RutaDeWindows(PELORIN_INICIAR) + "\"";
  STARTUPINFOA inicio{};
  inicio.cb = sizeof inicio;
  PROCESS_INFORMATION proceso{};
  // With this flag only iniciar is debugged; the program it starts runs on its own and sends no
  // events here.
  const bool creado = CreateProcessA(nullptr, linea.data(), nullptr, nullptr, FALSE, DEBUG_ONLY_THIS_PROCESS, nullptr,
                                     nullptr, &inicio, &proceso);
  // The child got its own copy of the environment when it was created, so the variable can go at
  // once.
  SetEnvironmentVariableA("PELORIN_ORDEN", nullptr);
  if (!creado) return std::nullopt;
  std::optional<Depurado> depurado = Depurado{};
  for (bool terminado = false; !terminado;) {
    DEBUG_EVENT evento{};
    // The 30 seconds are for each event, not the whole run; on a timeout the process is killed and
    // no result is given.
    if (!WaitForDebugEvent(&evento, 30000)) {
      TerminateProcess(proceso.hProcess, 3);
      depurado.reset();
      break;
    }
    DWORD respuesta = DBG_CONTINUE;
    switch (evento.dwDebugEventCode) {
      case CREATE_PROCESS_DEBUG_EVENT:
        // The debugger owns the file handles that come with process and DLL events and has to
        // close them.
        if (evento.u.CreateProcessInfo.hFile) CloseHandle(evento.u.CreateProcessInfo.hFile);
        break;
      case LOAD_DLL_DEBUG_EVENT:
        if (evento.u.LoadDll.hFile) CloseHandle(evento.u.LoadDll.hFile);
        break;
      case OUTPUT_DEBUG_STRING_EVENT: {
        const auto& cadena = evento.u.DebugString;
        const std::size_t ancho = cadena.fUnicode ? sizeof(wchar_t) : 1;
        // The text lies in the other process and its length counts characters with the final NUL:
        // 5 wide ones are 10 bytes to read, and the NUL is stripped after the conversion.
        std::string bytes(cadena.nDebugStringLength * ancho, '\0');
        SIZE_T leidos = 0;
        ReadProcessMemory(proceso.hProcess, cadena.lpDebugStringData, bytes.data(), bytes.size(), &leidos);
        bytes.resize(leidos);
        std::string texto = cadena.fUnicode
                                ? DesdeAncho(std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()), leidos / 2))
                                : DesdeAnsi(bytes);
        while (!texto.empty() && texto.back() == '\0') texto.pop_back();
        depurado->mensajes.push_back(texto);
        break;
      }
      case EXCEPTION_DEBUG_EVENT:
        // Windows raises a breakpoint as a debugged process starts, which is simply continued; any
        // other exception goes back to the program, as if no debugger were there.
        if (evento.u.Exception.ExceptionRecord.ExceptionCode != EXCEPTION_BREAKPOINT)
          respuesta = DBG_EXCEPTION_NOT_HANDLED;
        break;
      case EXIT_PROCESS_DEBUG_EVENT:
        depurado->salida = evento.u.ExitProcess.dwExitCode;
        terminado = true;
        break;
    }
    // The program stays stopped after each event until this call, so its memory must be read
    // before it.
    ContinueDebugEvent(evento.dwProcessId, evento.dwThreadId, respuesta);
  }
  CloseHandle(proceso.hThread);
  CloseHandle(proceso.hProcess);
  return depurado;
}

// A GUI program has no stderr: a failed start is one line for a debugger, naming the command
// and the system's reason; a start that worked says nothing.
TEST_F(ProcesosWin32Test, UnInicioQueFallaSeLoDiceAlDepurador) {
  struct Caso {
    std::string orden;
    bool inicia;
  };
  const Caso casos[] = {
      {"\"Z:\\no\\existe\\programa.exe\" a", false},
      {"pelorin-programa-que-no-existe.exe", false},
      {kRegistrar + " a", true},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.orden);
    const auto depurado = IniciarDepurado(caso.orden);
    ASSERT_TRUE(depurado);
    EXPECT_EQ(depurado->salida, caso.inicia ? 0u : 1u);
    if (caso.inicia) {
      EXPECT_EQ(depurado->mensajes, Lineas{});
      EXPECT_EQ(Esperar(), Lineas({"a"}));
      continue;
    }
    ASSERT_EQ(depurado->mensajes.size(), 1u);
    const std::string& mensaje = depurado->mensajes[0];
    const std::string inicio = "pelorin: " + caso.orden + ": no se puede ejecutar: ";
    EXPECT_TRUE(mensaje.starts_with(inicio)) << mensaje;
    // The 1 is the final line break, so at least one character of reason must stand before it.
    EXPECT_GT(mensaje.size(), inicio.size() + 1) << "with the reason: " << mensaje;
    EXPECT_TRUE(mensaje.ends_with("\n")) << mensaje;
    // The first CR or LF must be the last character, which also rules out a CR LF ending, such as
    // system messages often carry.
    EXPECT_EQ(mensaje.find_first_of("\r\n"), mensaje.size() - 1) << "one line: " << mensaje;
  }
}

}  // namespace
}  // namespace pelorin::win32
