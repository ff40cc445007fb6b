/* gestor_mudo: a window manager that takes the screen and then answers nothing, so a window's
 * request to be mapped is never granted. Prints "listo" once it holds the screen; runs until
 * killed. Fails (X error) when another manager holds the screen. */
#include <X11/Xlib.h>
#include <stdio.h>

int main(void) {
  Display* pantalla = XOpenDisplay(NULL);
  if (pantalla == NULL) return 1;
  XSelectInput(pantalla, DefaultRootWindow(pantalla), SubstructureRedirectMask);
  XSync(pantalla, False);
  puts("listo");
  fflush(stdout);
  for (;;) {
    XEvent evento;
    XNextEvent(pantalla, &evento);
  }
}
