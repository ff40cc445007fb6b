/* cronometro_ventana RUNS COMMAND [ARG...]: on the X display of $DISPLAY, runs COMMAND RUNS times
 * and prints, one a line, the microseconds from the moment just before each exec to the moment
 * a new top-level window (the window manager's frame) is mapped on the root window; then ends
 * COMMAND with SIGTERM. Exits non-zero when no window is mapped within 30 s. */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include "reloj.h"

/* The time a window was mapped on the root, or -1 after the time limit. */
static long long EsperarMapa(Display* pantalla) {
  const long long limite = Nanosegundos() + 30000000000LL;
  struct pollfd espera = {ConnectionNumber(pantalla), POLLIN, 0};
  while (Nanosegundos() < limite) {
    while (XPending(pantalla) > 0) {
      XEvent evento;
      XNextEvent(pantalla, &evento);
      if (evento.type == MapNotify && !evento.xmap.override_redirect) return Nanosegundos();
    }
    poll(&espera, 1, 100);
  }
  return -1;
}

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "uso: cronometro_ventana VECES ORDEN [ARGUMENTO...]\n");
    return 2;
  }
  Display* pantalla = XOpenDisplay(NULL);
  if (pantalla == NULL) {
    fprintf(stderr, "cronometro_ventana: no hay pantalla\n");
    return 1;
  }
  XSelectInput(pantalla, DefaultRootWindow(pantalla), SubstructureNotifyMask);
  XSync(pantalla, True);
  long long* antes = MemoriaDelAntes();
  if (antes == NULL) return 1;
  const int veces = atoi(argv[1]);
  for (int i = 0; i < veces; ++i) {
    const pid_t hijo = LanzarCronometrado(argv + 2, antes, ConnectionNumber(pantalla));
    if (hijo < 0) return 1;
    const long long mapa = EsperarMapa(pantalla);
    kill(hijo, SIGTERM);
    waitpid(hijo, NULL, 0);
    if (mapa < 0) {
      fprintf(stderr, "cronometro_ventana: %s no mostró ninguna ventana\n", argv[2]);
      return 1;
    }
    printf("%.1f\n", (double)(mapa - *antes) / 1000.0);
    /* Let the window manager finish with the closed window before the next run. */
    usleep(200000);
    XSync(pantalla, True);
  }
  return 0;
}
