#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/entorno.h"
#include "fakes/sistema_falso.h"
#include "platform/win32/ajustes_win32.h"
#include "platform/win32/procesos_win32.h"
#include "platform/win32/registro_win32.h"

namespace pelorin::prueba {
namespace {

// The keys the scenarios write under HKEY_CLASSES_ROOT.
constexpr const char* kClavesDePrueba[] = {"PelorinPrueba.txt", ".largo", ".anidado", "uno"};
constexpr const char* kAjustesDePelorin = "Software\\VB and VBA Program Settings\\Pelorin.ini";

// The registry of the Wine prefix the tests run in. Each scenario starts without the test's
// keys and without Pelorin's settings, and removes them again when it ends; the helper's
// output goes where $PELORIN_ARGV_SALIDA says, which started programs inherit.
class EntornoWin32 final : public Entorno {
 public:
  EntornoWin32() {
    static int numero = 0;
    char temporal[MAX_PATH];
    GetTempPathA(MAX_PATH, temporal);
    carpeta_ =
        std::string(temporal) + "pelorin e2e " + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++numero);
    std::filesystem::create_directories(carpeta_);
    SetEnvironmentVariableA("PELORIN_ARGV_SALIDA", SalidaDelAyudante().c_str());
    Borrar();
  }
  ~EntornoWin32() override {
    Borrar();
    std::filesystem::remove_all(carpeta_);
  }

  void Importar(std::string_view reg) override {
    const std::string semilla = carpeta_ + "\\semilla.reg";
    std::ofstream(semilla, std::ios::binary) << reg;
    std::string linea = "reg.exe import \"" + semilla + "\"";
    STARTUPINFOA inicio{};
    inicio.cb = sizeof inicio;
    PROCESS_INFORMATION proceso{};
    ASSERT_TRUE(CreateProcessA(nullptr, linea.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &inicio, &proceso));
    WaitForSingleObject(proceso.hProcess, INFINITE);
    DWORD salida = 1;
    GetExitCodeProcess(proceso.hProcess, &salida);
    CloseHandle(proceso.hThread);
    CloseHandle(proceso.hProcess);
    ASSERT_EQ(salida, 0u) << "reg import failed";
  }

  // The registry is the system's: a new run sees what this one wrote.
  void Reabrir() override {}

  Registro& registro() override { return registro_; }
  Ajustes& ajustes() override { return ajustes_; }
  Procesos& procesos() override { return procesos_; }
  Sistema& sistema() override { return sistema_; }

  // Wine shows the Unix root as drive Z:.
  std::string RutaLocal(std::string_view ruta_del_arbol) const override {
    std::string ruta = "Z:";
    for (const char c : ruta_del_arbol) ruta += c == '/' ? '\\' : c;
    return ruta;
  }
  std::string Carpeta() const override { return carpeta_; }
  std::string Ayudante() const override { return RutaLocal(PELORIN_AYUDANTE); }
  std::string SalidaDelAyudante() const override { return carpeta_ + "\\argv.txt"; }
  std::string ProgramaQueFalta() const override { return carpeta_ + "\\no existe\\programa.exe"; }

 private:
  static void Borrar() {
    for (const char* clave : kClavesDePrueba) RegDeleteTreeA(HKEY_CLASSES_ROOT, clave);
    RegDeleteTreeA(HKEY_CURRENT_USER, kAjustesDePelorin);
  }

  std::string carpeta_;
  win32::RegistroWin32 registro_;
  win32::AjustesWin32 ajustes_;
  win32::ProcesosWin32 procesos_;
  SistemaFalso sistema_{Convencion::Windows};
};

}  // namespace

std::unique_ptr<Entorno> EntornoNuevo() { return std::make_unique<EntornoWin32>(); }

}  // namespace pelorin::prueba
