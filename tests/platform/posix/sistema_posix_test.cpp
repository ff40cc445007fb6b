/*
 * Checks how the Posix system object reports the process it runs in: its arguments, its
 * executable's folder and name, the name it was started by, and whether another instance runs.
 * Expected paths come from the test binary's own /proc/self/exe link. The instance tests share one
 * lock path between several objects in this process, so the order in which those are asked and
 * destroyed decides each answer. Tests that need no lock pass a path in a folder that does not
 * exist.
 */
#include "platform/posix/sistema_posix.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include "helpers/carpeta_temporal.h"

extern char** environ;

namespace pelorin {
namespace {

using prueba::CarpetaTemporal;

TEST(SistemaPosix, LosArgumentosLleganCadaUnoEntero) {
  // Quotes, blanks and empty strings must come back untouched: the third case stays three
  // arguments, the second of them empty.
  const std::vector<std::string> casos[] = {
      {},
      {"/home/ana/Mis cosas/a b.txt", "/home/ana/c.txt"},
      {"\" /tmp/a.txt \"", "", " "},
      {"/C"},
  };
  for (const auto& argumentos : casos) {
    SistemaPosix sistema(argumentos, "/nonexistent/pelorin.lock");
    EXPECT_EQ(sistema.Argumentos(), argumentos);
  }
}

TEST(SistemaPosix, SuRutaEsLaDelEjecutable) {
  SistemaPosix sistema({}, "/nonexistent/pelorin.lock");
  const auto propia = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(sistema.CarpetaPropia(), propia.parent_path().string());
  EXPECT_EQ(sistema.NombrePropio(), propia.filename().string());
  EXPECT_EQ(sistema.convencion(), Convencion::Posix);
}

// Only the second name skips the auto-run, by whatever path it was started; its own path stays
// the executable's (the link resolved), so Asociar still writes pelorin itself.
TEST(SistemaPosix, ElSegundoNombreSaltaLaEleccionAutomatica) {
  // Only the whole last part of the path counts: "/opt/pelorin-elegir/pelorin" ends in "pelorin",
  // so it gives false.
  const struct {
    const char* nombre;
    bool saltar;
  } casos[] = {
      {"pelorin-elegir", true},
      {"/usr/bin/pelorin-elegir", true},
      {"./pelorin-elegir", true},
      {"pelorin", false},
      {"/usr/bin/pelorin", false},
      {"", false},
      {"/opt/pelorin-elegir/pelorin", false},
      {"pelorin-elegir2", false},
      {"xpelorin-elegir", false},
  };
  const auto propia = std::filesystem::read_symlink("/proc/self/exe");
  for (const auto& caso : casos) {
    SistemaPosix sistema({"/tmp/a.txt"}, "/nonexistent/pelorin.lock", caso.nombre);
    EXPECT_EQ(sistema.SaltarEjecucionAutomatica(), caso.saltar) << caso.nombre;
    EXPECT_EQ(sistema.NombrePropio(), propia.filename().string()) << caso.nombre;
    EXPECT_EQ(sistema.Argumentos(), std::vector<std::string>{"/tmp/a.txt"}) << caso.nombre;
  }
  EXPECT_FALSE(SistemaPosix({}, "/nonexistent/pelorin.lock").SaltarEjecucionAutomatica());
}

TEST(SistemaPosix, ElCandadoVaEnLaCarpetaDeEjecucionOEnLaDeRespaldo) {
  const char* antes = std::getenv("XDG_RUNTIME_DIR");
  // Copied at once, since setenv may invalidate the pointer getenv returned.
  const std::string guardado = antes ? antes : "";
  setenv("XDG_RUNTIME_DIR", "/run/user/1000", 1);
  EXPECT_EQ(RutaDelCandado("/home/ana/.config/pelorin"), "/run/user/1000/pelorin.lock");
  // A relative folder counts as none, so the lock goes to the fallback folder.
  setenv("XDG_RUNTIME_DIR", "relativa", 1);
  EXPECT_EQ(RutaDelCandado("/home/ana/.config/pelorin"), "/home/ana/.config/pelorin/pelorin.lock");
  unsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(RutaDelCandado("/home/ana/.config/pelorin"), "/home/ana/.config/pelorin/pelorin.lock");
  // If the variable was unset at the start, the unsetenv above has already restored that.
  if (antes) setenv("XDG_RUNTIME_DIR", guardado.c_str(), 1);
}

TEST(SistemaPosix, UnaSegundaInstanciaLoSabeMientrasLaPrimeraVive) {
  const CarpetaTemporal carpeta("pelorin-sistema");
  const auto candado = carpeta / "pelorin.lock";
  auto primera = std::make_unique<SistemaPosix>(std::vector<std::string>{}, candado);
  EXPECT_FALSE(primera->OtraInstancia());
  EXPECT_FALSE(primera->OtraInstancia()) << "the answer does not change within a run";
  SistemaPosix segunda({}, candado);
  EXPECT_TRUE(segunda.OtraInstancia());
  // The second object still lives here but never got the lock, so ending the first is enough to
  // free it for the third.
  primera.reset();
  SistemaPosix tercera({}, candado);
  EXPECT_FALSE(tercera.OtraInstancia());
}

// A program started while the lock is held must not keep it once Pelorin has ended. The child is
// started with a plain posix_spawn, which closes only close-on-exec descriptors.
TEST(SistemaPosix, UnProgramaIniciadoNoHeredaElCandado) {
  const CarpetaTemporal carpeta("pelorin-sistema");
  const auto candado = carpeta / "pelorin.lock";
  auto primera = std::make_unique<SistemaPosix>(std::vector<std::string>{}, candado);
  ASSERT_FALSE(primera->OtraInstancia());
  pid_t hijo = 0;
  char programa[] = "sleep";
  // Long enough for the child to outlive the first object: an inherited descriptor would still
  // hold the lock when the next one asks.
  char segundos[] = "3";
  char* argumentos[] = {programa, segundos, nullptr};
  ASSERT_EQ(posix_spawnp(&hijo, "sleep", nullptr, nullptr, argumentos, environ), 0);
  primera.reset();
  SistemaPosix siguiente({}, candado);
  EXPECT_FALSE(siguiente.OtraInstancia());
  kill(hijo, SIGTERM);
  // Reaps the killed child, so no zombie is left.
  waitpid(hijo, nullptr, 0);
}

TEST(SistemaPosix, SinCarpetaParaElCandadoNoHayOtraInstancia) {
  // The lock file cannot be created here, and that failure must not pass for another instance.
  SistemaPosix sistema({}, "/nonexistent/pelorin/pelorin.lock");
  EXPECT_FALSE(sistema.OtraInstancia());
}

}  // namespace
}  // namespace pelorin
