#include "platform/posix/procesos_posix.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "fakes/ajustes_falsos.h"
#include "fakes/registro_falso.h"
#include "fakes/sistema_falso.h"
#include "helpers/carpeta_temporal.h"
#include "launch/expandir_comando.h"
#include "model/modelo_de_ventana.h"
#include "state/pelorin.h"

namespace pelorin {
namespace {

namespace fs = std::filesystem;
using Lineas = std::vector<std::string>;

// Each test gets a fresh folder; registrar_argv writes its arguments to salida.
class ProcesosPosixTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("PELORIN_ARGV_SALIDA", salida.c_str(), 1); }

  // The lines the started program wrote to salida, once the file appears.
  std::optional<Lineas> Esperar() const {
    for (int intento = 0; intento < 1000 && !fs::exists(salida); ++intento)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream archivo(salida);
    if (!archivo) return std::nullopt;
    Lineas lineas;
    for (std::string linea; std::getline(archivo, linea);) lineas.push_back(linea);
    fs::remove(salida);
    return lineas;
  }

  // A shell as the started program, telling about itself ($$) in salida, written as one step.
  // The commands run in a subshell so that the shell's own descriptors stay as it got them.
  std::string Shell(const std::string& orden) const {
    return ExpandirComando("/bin/sh -c '(" + orden + ") > \"$0.tmp\" && mv \"$0.tmp\" \"$0\"' %1", salida.string(),
                           Convencion::Posix);
  }

  ProcesosPosix procesos;
  const prueba::CarpetaTemporal carpeta{"pelorin-procesos"};
  const fs::path salida = carpeta / "salida";
};

const std::string kRegistrar = PELORIN_REGISTRAR_ARGV;

TEST_F(ProcesosPosixTest, ElArchivoLlegaComoUnSoloArgumento) {
  const char* nombres[] = {"a b.txt", "it's \"x\".txt", "a\\b\\", "$HOME *;|&>`id`~.txt", "%1.txt"};
  for (const char* comando : {"%1", "\"%1\"", "--file=%1", "\"--file=%1\"", "'%1'"}) {
    for (const char* nombre : nombres) {
      const std::string archivo = (carpeta / nombre).string();
      const std::string linea = ExpandirComando(kRegistrar + " -x " + comando, archivo, Convencion::Posix);
      ASSERT_TRUE(procesos.Iniciar(linea)) << linea;
      const std::string prefijo = std::string_view(comando).find("--file=") == std::string_view::npos ? "" : "--file=";
      EXPECT_EQ(Esperar(), Lineas({"-x", prefijo + archivo})) << linea;
    }
  }
}

TEST_F(ProcesosPosixTest, NingunShellInterpretaLaOrden) {
  const fs::path tocado = carpeta / "tocado";
  const std::string linea = kRegistrar + " $HOME ~ * ; touch " + tocado.string() + " | cat > " + tocado.string() +
                            " `touch " + tocado.string() + "` && $(id)";
  testing::internal::CaptureStderr();
  const bool iniciado = procesos.Iniciar(linea);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a start that worked says nothing";
  ASSERT_TRUE(iniciado);
  EXPECT_EQ(Esperar(), Lineas({"$HOME", "~", "*", ";", "touch", tocado.string(), "|", "cat", ">", tocado.string(),
                               "`touch", tocado.string() + "`", "&&", "$(id)"}));
  EXPECT_FALSE(fs::exists(tocado));
}

// Each failure is one line on stderr naming the command and the reason.
TEST_F(ProcesosPosixTest, FallaSiElProgramaNoSeEjecutaYDicePorQue) {
  const fs::path sin_permiso = carpeta / "sin-permiso";
  std::ofstream(sin_permiso) << "#!/bin/sh\n";
  const std::string no_existe = std::string(": no se puede ejecutar: ") + std::strerror(ENOENT) + "\n";
  const std::string sin_acceso = std::string(": no se puede ejecutar: ") + std::strerror(EACCES) + "\n";
  struct Caso {
    std::string linea;
    std::string aviso;
  };
  const Caso casos[] = {
      {"", "pelorin: la orden está vacía; no se ejecuta nada\n"},
      {"   ", "pelorin: la orden está vacía; no se ejecuta nada\n"},
      {"pelorin-programa-que-no-existe a", "pelorin: pelorin-programa-que-no-existe a" + no_existe},
      {"/no/existe/programa", "pelorin: /no/existe/programa" + no_existe},
      {carpeta.ruta().string(), "pelorin: " + carpeta.ruta().string() + sin_acceso},
      {sin_permiso.string(), "pelorin: " + sin_permiso.string() + sin_acceso},
      // A name's line break, tab or terminal escape keeps the warning one line.
      {"'/no/existe/lí\nnea\t\x1b[31m\x7f'", "pelorin: '/no/existe/lí\\nnea\\t\\x1b[31m\\x7f'" + no_existe},
      {kRegistrar + " 'comilla abierta",
       "pelorin: " + kRegistrar + " 'comilla abierta: la orden deja una comilla sin cerrar; no se ejecuta\n"},
      {kRegistrar + std::string(" a\0b", 4),
       "pelorin: " + kRegistrar + " a: la orden lleva un carácter nulo; no se ejecuta\n"},
  };
  for (const auto& caso : casos) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(procesos.Iniciar(caso.linea)) << caso.linea;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), caso.aviso);
  }
  EXPECT_FALSE(fs::exists(salida));
}

// Several files, one start each: the ones that fail are said one by one, in order, the others
// still start, and the window stays for another choice.
TEST_F(ProcesosPosixTest, ConVariosArchivosCadaFalloSeDiceYLosDemasSeInician) {
  prueba::RegistroFalso registro;
  prueba::AjustesFalsos ajustes;
  prueba::SistemaFalso sistema(Convencion::Posix);
  sistema.argumentos = {"/no/existe/a b.txt", kRegistrar, "/no/existe/c.txt"};
  ModeloDeVentana ventana;
  Pelorin pelorin(Plataforma{registro, ajustes, procesos, sistema}, ventana.elementos());
  pelorin.Form_Load();
  ASSERT_EQ(ventana.chkDescargar.Valor(), 1);
  testing::internal::CaptureStderr();
  pelorin.EjecutarPrograma(std::string("\"%1\" -x"));
  const std::string no_existe = std::string(" -x: no se puede ejecutar: ") + std::strerror(ENOENT) + "\n";
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "pelorin: '/no/existe/a b.txt'" + no_existe + "pelorin: /no/existe/c.txt" + no_existe);
  EXPECT_EQ(Esperar(), Lineas({"-x"}));
  EXPECT_FALSE(ventana.Cerrada());
}

// Fields of /proc/PID/stat after the command name: state, parent, group, session...
std::vector<long> CamposDeStat(const std::string& stat) {
  std::istringstream resto(stat.substr(stat.rfind(')') + 2));
  std::string estado;
  resto >> estado;
  std::vector<long> campos;
  for (long campo; resto >> campo;) campos.push_back(campo);
  return campos;
}

// Whether /proc still holds the process, as a running program or as a zombie left unreaped.
bool Existe(long pid) { return fs::exists("/proc/" + std::to_string(pid)); }

TEST_F(ProcesosPosixTest, ElProgramaTieneSuSesionYNoQuedaComoZombi) {
  ASSERT_TRUE(procesos.Iniciar(Shell("echo $$; cat /proc/$$/stat")));
  const auto lineas = Esperar();
  ASSERT_TRUE(lineas && lineas->size() == 2);
  const long pid = std::stol((*lineas)[0]);
  const auto campos = CamposDeStat((*lineas)[1]);
  ASSERT_GE(campos.size(), 3u);
  EXPECT_EQ(campos[0], getpid()) << "parent";
  EXPECT_EQ(campos[2], pid) << "session";
  EXPECT_NE(getsid(0), pid);

  // We stay, as the window does after a start; the program ends and the kernel reaps it.
  for (int intento = 0; intento < 500 && Existe(pid); ++intento)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(Existe(pid)) << "a zombie of ours";
  EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

TEST_F(ProcesosPosixTest, NoHeredaDescriptoresNiSenalesDePelorin) {
  const int sin_cierre = fcntl(open("/dev/null", O_RDONLY), F_DUPFD, 100);
  ASSERT_GE(sin_cierre, 100);
  ASSERT_EQ(fcntl(sin_cierre, F_GETFD) & FD_CLOEXEC, 0);
  // An ignored SIGCHLD would survive the exec and break the program's own waits.
  const int ignoradas_aqui[] = {SIGPIPE, SIGCHLD, SIGHUP};
  struct sigaction ignorar {
  }, antes[std::size(ignoradas_aqui)];
  ignorar.sa_handler = SIG_IGN;
  for (std::size_t i = 0; i < std::size(ignoradas_aqui); ++i) sigaction(ignoradas_aqui[i], &ignorar, &antes[i]);
  sigset_t usr1;
  sigemptyset(&usr1);
  sigaddset(&usr1, SIGUSR1);
  sigset_t mascara_antes;
  sigprocmask(SIG_BLOCK, &usr1, &mascara_antes);

  const bool iniciado = procesos.Iniciar(Shell("ls /proc/$$/fd; grep -E \"^Sig(Blk|Ign)\" /proc/$$/status"));

  sigprocmask(SIG_SETMASK, &mascara_antes, nullptr);
  for (std::size_t i = 0; i < std::size(ignoradas_aqui); ++i) sigaction(ignoradas_aqui[i], &antes[i], nullptr);
  close(sin_cierre);
  ASSERT_TRUE(iniciado);
  const auto lineas = Esperar();
  ASSERT_TRUE(lineas);
  Lineas descriptores;
  unsigned long long bloqueadas = ~0ull, ignoradas = ~0ull;
  for (const auto& linea : *lineas) {
    if (linea.starts_with("SigBlk:"))
      bloqueadas = std::stoull(linea.substr(7), nullptr, 16);
    else if (linea.starts_with("SigIgn:"))
      ignoradas = std::stoull(linea.substr(7), nullptr, 16);
    else
      descriptores.push_back(linea);
  }
  EXPECT_EQ(descriptores, Lineas({"0", "1", "2"}));
  EXPECT_EQ(bloqueadas, 0u);
  for (const int senal : ignoradas_aqui) EXPECT_EQ(ignoradas & (1ull << (senal - 1)), 0u) << strsignal(senal);
}

}  // namespace
}  // namespace pelorin
