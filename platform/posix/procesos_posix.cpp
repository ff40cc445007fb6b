#include "platform/posix/procesos_posix.h"

#include <spawn.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "launch/palabras_posix.h"
#include "platform/posix/avisar.h"

namespace pelorin {

namespace {

// What the started program gets from us: its own session (it outlives Pelorin and is not hit
// by signals sent to Pelorin's terminal), the default action for every signal, no signal
// blocked, and no descriptor beyond 0, 1 and 2, even one some library opened without
// close-on-exec.
class Arranque {
 public:
  Arranque() {
    posix_spawnattr_init(&atributos_);
    sigset_t todas;
    sigfillset(&todas);
    posix_spawnattr_setsigdefault(&atributos_, &todas);
    sigset_t ninguna;
    sigemptyset(&ninguna);
    posix_spawnattr_setsigmask(&atributos_, &ninguna);
    posix_spawnattr_setflags(&atributos_, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    posix_spawn_file_actions_init(&acciones_);
    // The one step here that can fail (it allocates); without it descriptors would leak.
    error_ = posix_spawn_file_actions_addclosefrom_np(&acciones_, 3);
  }
  ~Arranque() {
    posix_spawn_file_actions_destroy(&acciones_);
    posix_spawnattr_destroy(&atributos_);
  }
  Arranque(const Arranque&) = delete;
  Arranque& operator=(const Arranque&) = delete;

  // 0, or the error that kept the program from being executed: glibc's posix_spawnp waits
  // until the child has exec'd or failed to.
  int Lanzar(char* const argv[]) const {
    if (error_ != 0) return error_;
    pid_t pid;
    return posix_spawnp(&pid, argv[0], &acciones_, &atributos_, argv, environ);
  }

 private:
  posix_spawnattr_t atributos_;
  posix_spawn_file_actions_t acciones_;
  int error_;
};

}  // namespace

// Pelorin waits for no child: the kernel reaps each started program as it ends, however long
// the window stays open. The program gets SIGCHLD back at its default through the spawn's signal
// reset. With these arguments sigaction cannot fail.
ProcesosPosix::ProcesosPosix() {
  struct sigaction sin_espera {};
  sin_espera.sa_handler = SIG_DFL;
  sin_espera.sa_flags = SA_NOCLDWAIT;
  sigemptyset(&sin_espera.sa_mask);
  sigaction(SIGCHLD, &sin_espera, &sigchld_anterior_);
}

ProcesosPosix::~ProcesosPosix() { sigaction(SIGCHLD, &sigchld_anterior_, nullptr); }

bool ProcesosPosix::Iniciar(std::string_view linea_de_comandos) {
  // An argument ends at a NUL: the program would get a command cut short, not the one given.
  const auto nulo = linea_de_comandos.find('\0');
  if (nulo != std::string_view::npos) {
    Avisar(linea_de_comandos.substr(0, nulo), "la orden lleva un carácter nulo; no se ejecuta");
    return false;
  }
  auto palabras = SepararPalabrasPosix(linea_de_comandos);
  if (!palabras) {
    Avisar(linea_de_comandos, "la orden deja una comilla sin cerrar; no se ejecuta");
    return false;
  }
  if (palabras->empty()) {
    Avisar("la orden está vacía; no se ejecuta nada");
    return false;
  }
  std::vector<char*> argv;
  for (auto& palabra : *palabras) argv.push_back(palabra.data());
  argv.push_back(nullptr);
  const int error = Arranque().Lanzar(argv.data());
  if (error != 0) Avisar(linea_de_comandos, std::string("no se puede ejecutar: ") + std::strerror(error));
  return error == 0;
}

}  // namespace pelorin
