// The floor for the window measurements: an FLTK program that maps one empty window the size of
// Pelorin's client area at 96 dpi (5895 x 4590 twips) and waits to be closed.
#include <FL/Fl.H>
#include <FL/Fl_Window.H>

int main() {
  Fl_Window ventana(393, 306, "Ventana mínima");
  ventana.end();
  ventana.show();
  return Fl::run();
}
