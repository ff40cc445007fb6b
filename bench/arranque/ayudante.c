/* The program every start-up measurement starts: the first thing it does is read the monotonic
 * clock, which it then writes, in nanoseconds, to the file named by PELORIN_MARCA (written under
 * a temporary name and renamed, so a reader never sees half a number). Linked to libc alone, so
 * its own start-up is the floor that every way of reaching it shares. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

int main(void) {
  struct timespec ahora;
  clock_gettime(CLOCK_MONOTONIC, &ahora);
  const char* marca = getenv("PELORIN_MARCA");
  if (marca == NULL || *marca == '\0') return 2;
  char temporal[4096];
  if (snprintf(temporal, sizeof temporal, "%s.tmp", marca) >= (int)sizeof temporal) return 2;
  FILE* archivo = fopen(temporal, "w");
  if (archivo == NULL) return 1;
  const int escrito = fprintf(archivo, "%lld\n", (long long)ahora.tv_sec * 1000000000LL + ahora.tv_nsec) > 0;
  if (fclose(archivo) != 0 || !escrito || rename(temporal, marca) != 0) return 1;
  return 0;
}
