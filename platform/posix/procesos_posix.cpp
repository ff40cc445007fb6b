#include "platform/posix/procesos_posix.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>
#include <vector>

#include "launch/palabras_posix.h"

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
    posix_spawn_file_actions_addclosefrom_np(&acciones_, 3);
  }
  ~Arranque() {
    posix_spawn_file_actions_destroy(&acciones_);
    posix_spawnattr_destroy(&atributos_);
  }
  Arranque(const Arranque&) = delete;
  Arranque& operator=(const Arranque&) = delete;

  // 0, or the error that kept the program from being executed.
  int Lanzar(char* const argv[]) const {
    pid_t pid;
    return posix_spawnp(&pid, argv[0], &acciones_, &atributos_, argv, environ);
  }

 private:
  posix_spawnattr_t atributos_;
  posix_spawn_file_actions_t acciones_;
};

}  // namespace

bool ProcesosPosix::Iniciar(std::string_view linea_de_comandos) {
  // An argument ends at a NUL: the program would get a command cut short, not the one given.
  if (linea_de_comandos.find('\0') != std::string_view::npos) return false;
  auto palabras = SepararPalabrasPosix(linea_de_comandos);
  if (!palabras || palabras->empty()) return false;
  std::vector<char*> argv;
  for (auto& palabra : *palabras) argv.push_back(palabra.data());
  argv.push_back(nullptr);
  const Arranque arranque;

  // The program is started by an intermediate child that exits at once and that we reap here,
  // so the program is never our child: whenever it ends, init (or the session's subreaper)
  // reaps it, however long Pelorin stays open. No SIGCHLD handler is needed, and no waitpid of
  // anyone else's child is disturbed. The intermediate reports through its exit status whether
  // posix_spawnp executed the program. It is a vfork child: copying Pelorin's page tables for a
  // child that only spawns was a measurable part of an auto-run start. While it runs we are
  // suspended and it uses only stack below our frame; no signal handler may run on that
  // borrowed stack, so every signal waits until it has gone.
  sigset_t todas, antes;
  sigfillset(&todas);
  sigprocmask(SIG_SETMASK, &todas, &antes);
  const pid_t intermedio = vfork();
  if (intermedio == 0) _exit(arranque.Lanzar(argv.data()) == 0 ? 0 : 1);
  sigprocmask(SIG_SETMASK, &antes, nullptr);
  if (intermedio < 0) return false;
  int estado = 0;
  while (waitpid(intermedio, &estado, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}

}  // namespace pelorin
