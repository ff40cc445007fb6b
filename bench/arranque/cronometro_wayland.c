/* cronometro_wayland RUNS COMMAND [ARG...]: under the sway of $SWAYSOCK, runs COMMAND RUNS times
 * and prints, one a line, the microseconds from the moment just before each exec to the moment
 * sway maps COMMAND's first window, which it does when the client commits its first frame (its
 * IPC's window event "new"); then ends COMMAND with SIGTERM and waits for sway to close the
 * window. Exits non-zero when no window is mapped within 30 s. */
#define _GNU_SOURCE
#include <poll.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "reloj.h"

enum { kSuscribir = 2, kEventoVentana = (int)0x80000003u };

static int Todo(int zocalo, void* datos, size_t largo, int leer) {
  char* p = datos;
  while (largo > 0) {
    const ssize_t n = leer ? read(zocalo, p, largo) : write(zocalo, p, largo);
    if (n <= 0) return -1;
    p += n;
    largo -= (size_t)n;
  }
  return 0;
}

static int Enviar(int zocalo, uint32_t tipo, const char* carga) {
  char cabecera[14];
  const uint32_t largo = (uint32_t)strlen(carga);
  memcpy(cabecera, "i3-ipc", 6);
  memcpy(cabecera + 6, &largo, 4);
  memcpy(cabecera + 10, &tipo, 4);
  return Todo(zocalo, cabecera, sizeof cabecera, 0) || Todo(zocalo, (void*)carga, largo, 0) ? -1 : 0;
}

/* One message: its type, and its payload (malloc'd, NUL-terminated) in *carga. */
static int Recibir(int zocalo, uint32_t* tipo, char** carga) {
  char cabecera[14];
  uint32_t largo;
  if (Todo(zocalo, cabecera, sizeof cabecera, 1) || memcmp(cabecera, "i3-ipc", 6) != 0) return -1;
  memcpy(&largo, cabecera + 6, 4);
  memcpy(tipo, cabecera + 10, 4);
  *carga = malloc((size_t)largo + 1);
  if (*carga == NULL || Todo(zocalo, *carga, largo, 1)) return -1;
  (*carga)[largo] = '\0';
  return 0;
}

/* The value of the first "CLAVE": in a window event: a string's start, or a number's. */
static const char* Valor(const char* json, const char* clave) {
  char buscado[32];
  snprintf(buscado, sizeof buscado, "\"%s\":", clave);
  const char* p = strstr(json, buscado);
  if (p == NULL) return NULL;
  p += strlen(buscado);
  while (*p == ' ') ++p;
  return p;
}

/* Waits for a window event CHANGE of the window of PID; its time, or -1 after 30 s. */
static long long Esperar(int zocalo, const char* cambio, pid_t pid) {
  const long long limite = Nanosegundos() + 30000000000LL;
  struct pollfd espera = {zocalo, POLLIN, 0};
  char buscado[32];
  snprintf(buscado, sizeof buscado, "\"%s\"", cambio);
  while (Nanosegundos() < limite) {
    if (poll(&espera, 1, 100) <= 0) continue;
    uint32_t tipo;
    char* carga;
    if (Recibir(zocalo, &tipo, &carga)) return -1;
    const long long ahora = Nanosegundos();
    const char* c = Valor(carga, "change");
    const char* p = Valor(carga, "pid");
    const int es = (int)tipo == kEventoVentana && c != NULL && strncmp(c, buscado, strlen(buscado)) == 0 && p != NULL &&
                   atoi(p) == pid;
    free(carga);
    if (es) return ahora;
  }
  return -1;
}

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "uso: cronometro_wayland VECES ORDEN [ARGUMENTO...]\n");
    return 2;
  }
  const char* ruta = getenv("SWAYSOCK");
  struct sockaddr_un direccion = {.sun_family = AF_UNIX};
  if (ruta == NULL || strlen(ruta) >= sizeof direccion.sun_path) {
    fprintf(stderr, "cronometro_wayland: no hay SWAYSOCK\n");
    return 1;
  }
  strcpy(direccion.sun_path, ruta);
  const int zocalo = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  uint32_t tipo;
  char* respuesta;
  if (zocalo < 0 || connect(zocalo, (struct sockaddr*)&direccion, sizeof direccion) != 0 ||
      Enviar(zocalo, kSuscribir, "[\"window\"]") || Recibir(zocalo, &tipo, &respuesta) ||
      strstr(respuesta, "true") == NULL) {
    fprintf(stderr, "cronometro_wayland: sway no acepta la suscripción\n");
    return 1;
  }
  free(respuesta);
  long long* antes = MemoriaDelAntes();
  if (antes == NULL) return 1;
  const int veces = atoi(argv[1]);
  for (int i = 0; i < veces; ++i) {
    const pid_t hijo = LanzarCronometrado(argv + 2, antes, -1);
    if (hijo < 0) return 1;
    const long long mapa = Esperar(zocalo, "new", hijo);
    kill(hijo, SIGTERM);
    /* Let sway finish with the closed window before the next run. */
    const int cerrada = mapa >= 0 && Esperar(zocalo, "close", hijo) >= 0;
    waitpid(hijo, NULL, 0);
    if (mapa < 0 || !cerrada) {
      fprintf(stderr, "cronometro_wayland: %s %s\n", argv[2],
              mapa < 0 ? "no mostró ninguna ventana" : "no cerró su ventana");
      return 1;
    }
    printf("%.1f\n", (double)(mapa - *antes) / 1000.0);
    fflush(stdout);
    usleep(200000);
  }
  return 0;
}
