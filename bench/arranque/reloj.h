/* What the exec timers share: the monotonic clock, and a child that reads it just before its
 * exec, where the parent can read it too. */
#pragma once

#include <stddef.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

static inline long long Nanosegundos(void) {
  struct timespec ahora;
  clock_gettime(CLOCK_MONOTONIC, &ahora);
  return (long long)ahora.tv_sec * 1000000000LL + ahora.tv_nsec;
}

/* Where each child writes the time it is about to exec: memory shared with the children, or NULL. */
static inline long long* MemoriaDelAntes(void) {
  long long* antes = mmap(NULL, sizeof *antes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  return antes == MAP_FAILED ? NULL : antes;
}

/* Starts ORDEN in a child that first closes CERRAR (unless it is -1) and writes the clock to
 * *ANTES just before its exec; the child's pid, or -1. */
static inline pid_t LanzarCronometrado(char** orden, long long* antes, int cerrar) {
  const pid_t hijo = fork();
  if (hijo != 0) return hijo;
  if (cerrar >= 0) close(cerrar);
  *antes = Nanosegundos();
  execvp(orden[0], orden);
  _exit(127);
}
