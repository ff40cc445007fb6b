/* lanzador_minimo PROGRAM [ARG...]: the least a loader can do to start a program the way Pelorin
 * does (in a session of its own, every signal at its default, no descriptor beyond 0-2, through
 * an intermediate it reaps so that the program is never its child), with nothing else: the floor
 * of the auto-run path. */
#define _GNU_SOURCE
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  posix_spawnattr_t atributos;
  posix_spawnattr_init(&atributos);
  sigset_t todas, ninguna;
  sigfillset(&todas);
  sigemptyset(&ninguna);
  posix_spawnattr_setsigdefault(&atributos, &todas);
  posix_spawnattr_setsigmask(&atributos, &ninguna);
  posix_spawnattr_setflags(&atributos, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  posix_spawn_file_actions_t acciones;
  posix_spawn_file_actions_init(&acciones);
  posix_spawn_file_actions_addclosefrom_np(&acciones, 3);
  const pid_t intermedio = vfork();
  if (intermedio == 0) {
    pid_t programa;
    _exit(posix_spawnp(&programa, argv[1], &acciones, &atributos, argv + 1, environ) == 0 ? 0 : 1);
  }
  if (intermedio < 0) return 1;
  int estado = 0;
  if (waitpid(intermedio, &estado, 0) != intermedio) return 1;
  return WIFEXITED(estado) && WEXITSTATUS(estado) == 0 ? 0 : 1;
}
