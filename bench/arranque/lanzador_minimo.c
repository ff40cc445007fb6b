/* lanzador_minimo PROGRAM [ARG...]: the least a loader can do to start a program the way Pelorin
 * does (one posix_spawnp, in a session of its own, every signal at its default, no descriptor
 * beyond 0-2, and the kernel reaping it so that it never lingers as a zombie), with nothing
 * else: the floor of the auto-run path. */
#define _GNU_SOURCE
#include <signal.h>
#include <spawn.h>

extern char** environ;

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  struct sigaction sin_espera = {0};
  sin_espera.sa_handler = SIG_DFL;
  sin_espera.sa_flags = SA_NOCLDWAIT;
  sigemptyset(&sin_espera.sa_mask);
  sigaction(SIGCHLD, &sin_espera, NULL);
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
  if (posix_spawn_file_actions_addclosefrom_np(&acciones, 3) != 0) return 1;
  pid_t programa;
  return posix_spawnp(&programa, argv[1], &acciones, &atributos, argv + 1, environ) == 0 ? 0 : 1;
}
