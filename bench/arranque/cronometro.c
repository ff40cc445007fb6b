/* cronometro RUNS MARCA -- COMMAND [ARG...] [-- COMMAND [ARG...]]...: runs each COMMAND RUNS
 * times, taking turns, so that the machine's changing load falls on all of them alike. Prints
 * one line per run, "INDEX MICROSECONDS" (INDEX counts the commands from 0): the time from just
 * before the exec to the moment the helper program (started by COMMAND, however indirectly) read
 * the clock and wrote it to MARCA. Ends with "maxrss INDEX KIB" per command: its largest peak
 * resident set, its reaped children included. Exits non-zero when a run fails or the helper does
 * not answer within 30 s. */
#define _GNU_SOURCE
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "reloj.h"

/* The helper's clock reading, once its file is there; -1 after the time limit. */
static long long EsperarMarca(const char* marca) {
  const long long limite = Nanosegundos() + 30000000000LL;
  const struct timespec pausa = {0, 20000};
  while (Nanosegundos() < limite) {
    FILE* archivo = fopen(marca, "r");
    if (archivo != NULL) {
      long long valor = -1;
      const int leidos = fscanf(archivo, "%lld", &valor);
      fclose(archivo);
      if (leidos == 1) return valor;
    }
    nanosleep(&pausa, NULL);
  }
  return -1;
}

/* One run of argv: the microseconds to the helper's clock reading, or -1; maxrss grows to the
 * run's peak resident set. */
static double Medir(char** orden, const char* marca, long long* antes, long* maxrss) {
  if (unlink(marca) != 0 && errno != ENOENT) return -1;
  const pid_t hijo = LanzarCronometrado(orden, antes, -1);
  if (hijo < 0) return -1;
  int estado = 0;
  struct rusage uso;
  if (wait4(hijo, &estado, 0, &uso) != hijo) return -1;
  if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0) {
    fprintf(stderr, "cronometro: %s terminó mal (estado %d)\n", orden[0], estado);
    return -1;
  }
  if (uso.ru_maxrss > *maxrss) *maxrss = uso.ru_maxrss;
  const long long despues = EsperarMarca(marca);
  if (despues < 0) {
    fprintf(stderr, "cronometro: el programa de prueba no respondió\n");
    return -1;
  }
  return (double)(despues - *antes) / 1000.0;
}

enum { kOrdenesMaximas = 16 };

int main(int argc, char** argv) {
  if (argc < 5 || strcmp(argv[3], "--") != 0) {
    fprintf(stderr, "uso: cronometro VECES MARCA -- ORDEN [ARGUMENTO...] [-- ORDEN [ARGUMENTO...]]...\n");
    return 2;
  }
  const int veces = atoi(argv[1]);
  const char* marca = argv[2];
  if (setenv("PELORIN_MARCA", marca, 1) != 0) return 1;
  /* Each command starts after a "--", which becomes its argv's terminator. */
  char** ordenes[kOrdenesMaximas];
  int cantidad = 0;
  for (int i = 3; i < argc; ++i) {
    if (strcmp(argv[i], "--") != 0) continue;
    if (cantidad == kOrdenesMaximas || i + 1 == argc) return 2;
    argv[i] = NULL;
    ordenes[cantidad++] = argv + i + 1;
  }
  long long* antes = MemoriaDelAntes();
  if (antes == NULL) return 1;
  long maxrss[kOrdenesMaximas] = {0};
  for (int vez = 0; vez < veces; ++vez) {
    for (int c = 0; c < cantidad; ++c) {
      const double microsegundos = Medir(ordenes[c], marca, antes, &maxrss[c]);
      if (microsegundos < 0) return 1;
      printf("%d %.1f\n", c, microsegundos);
    }
  }
  for (int c = 0; c < cantidad; ++c) printf("maxrss %d %ld\n", c, maxrss[c]);
  return 0;
}
