/* A program for the process-start tests: writes its arguments (argv[1..]), one a line, to the
 * file named by PELORIN_ARGV_SALIDA, and exits 0; with PELORIN_ARGV_NUL set, each ends with a
 * NUL instead, for arguments that hold line breaks. With PELORIN_ARGV_CADA set (POSIX), the file
 * is PELORIN_ARGV_SALIDA.PID, so that each of several starts leaves its own. The file is written
 * under a temporary name and renamed, so a reader that waits for it never sees it half written. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#ifndef _WIN32
#include <unistd.h>
#endif

int main(int argc, char** argv) {
  const char* salida = getenv("PELORIN_ARGV_SALIDA");
  if (salida == NULL || *salida == '\0') return 2;
#ifndef _WIN32
  char propia[4096];
  if (getenv("PELORIN_ARGV_CADA") != NULL) {
    if (snprintf(propia, sizeof propia, "%s.%ld", salida, (long)getpid()) >= (int)sizeof propia) return 1;
    salida = propia;
  }
#endif
  static const char sufijo[] = ".tmp";
  char* temporal = malloc(strlen(salida) + sizeof sufijo);
  if (temporal == NULL) return 1;
  strcpy(temporal, salida);
  strcat(temporal, sufijo);

  /* Binary mode: a Windows runtime would otherwise write CR LF. */
  FILE* archivo = fopen(temporal, "wb");
  if (archivo == NULL) return 1;
  int bien = 1;
  const char fin = getenv("PELORIN_ARGV_NUL") != NULL ? '\0' : '\n';
  for (int i = 1; i < argc; ++i) bien = bien && fputs(argv[i], archivo) >= 0 && fputc(fin, archivo) != EOF;
  bien = fclose(archivo) == 0 && bien;
#ifdef _WIN32
  /* The Windows runtime's rename does not replace an existing file. */
  remove(salida);
#endif
  bien = bien && rename(temporal, salida) == 0;
  if (!bien) remove(temporal);
  free(temporal);
  return bien ? 0 : 1;
}
