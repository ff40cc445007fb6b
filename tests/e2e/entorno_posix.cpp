#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>

#include "e2e/entorno.h"
#include "fakes/sistema_falso.h"
#include "helpers/carpeta_temporal.h"
#include "hive/colmena.h"
#include "platform/posix/ajustes_colmena.h"
#include "platform/posix/procesos_posix.h"

extern char** environ;

namespace pelorin::prueba {
namespace {

// ProcesosPosix leaves every child of the process to the kernel; while one of these lives, a
// child's exit status can be waited for again.
class EsperaDeHijos {
 public:
  EsperaDeHijos() {
    struct sigaction por_defecto {};
    por_defecto.sa_handler = SIG_DFL;
    sigaction(SIGCHLD, &por_defecto, &anterior_);
  }
  ~EsperaDeHijos() { sigaction(SIGCHLD, &anterior_, nullptr); }
  EsperaDeHijos(const EsperaDeHijos&) = delete;
  EsperaDeHijos& operator=(const EsperaDeHijos&) = delete;

 private:
  struct sigaction anterior_ {};
};

// A folder of its own holding the hive ($XDG_CONFIG_HOME, which pelorin-reg and Colmena
// both follow) and the helper's output ($PELORIN_ARGV_SALIDA, which started programs inherit).
class EntornoPosix final : public Entorno {
 public:
  EntornoPosix() {
    setenv("XDG_CONFIG_HOME", (carpeta_ / "config").c_str(), 1);
    setenv("PELORIN_ARGV_SALIDA", SalidaDelAyudante().c_str(), 1);
    Reabrir();
  }
  void Importar(std::string_view reg) override {
    const auto semilla = carpeta_ / "semilla.reg";
    std::ofstream(semilla, std::ios::binary) << reg;
    const char* argv[] = {PELORIN_REG, "import", semilla.c_str(), nullptr};
    const EsperaDeHijos espera;
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, PELORIN_REG, nullptr, nullptr, const_cast<char**>(argv), environ), 0);
    int estado = 0;
    ASSERT_EQ(waitpid(pid, &estado, 0), pid);
    ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << "pelorin-reg import failed";
  }

  void Reabrir() override {
    ajustes_.reset();
    colmena_.reset();
    std::string error;
    colmena_ = Colmena::Abrir(Colmena::RutaPorDefecto(), error);
    ASSERT_TRUE(error.empty()) << error;
    ajustes_ = std::make_unique<AjustesColmena>(*colmena_);
  }

  Registro& registro() override { return *colmena_; }
  Ajustes& ajustes() override { return *ajustes_; }
  Procesos& procesos() override { return procesos_; }
  Sistema& sistema() override { return sistema_; }

  std::string RutaLocal(std::string_view ruta_del_arbol) const override { return std::string(ruta_del_arbol); }
  std::string Carpeta() const override { return carpeta_.ruta(); }
  std::string Ayudante() const override { return PELORIN_AYUDANTE; }
  std::string SalidaDelAyudante() const override { return carpeta_ / "argv.txt"; }
  std::string ProgramaQueFalta() const override { return carpeta_ / "no existe" / "programa"; }

 private:
  // A blank in its name, as in many a user's folders.
  CarpetaTemporal carpeta_{"pelorin e2e"};
  std::unique_ptr<Colmena> colmena_;
  std::unique_ptr<AjustesColmena> ajustes_;
  ProcesosPosix procesos_;
  SistemaFalso sistema_{Convencion::Posix};
};

}  // namespace

std::unique_ptr<Entorno> EntornoNuevo() { return std::make_unique<EntornoPosix>(); }

}  // namespace pelorin::prueba
