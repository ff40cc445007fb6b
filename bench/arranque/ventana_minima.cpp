// The floor for the window measurements: an FLTK program that maps one empty window the size of
// Pelorin's client area at 96 dpi (5895 x 4590 twips) and waits to be closed. With --rotulo the
// window also draws one caption, so the toolkit sets up its fonts as any window with text must
// (on FLTK 1.4, fontconfig and Pango): where the window's time goes, not a bound.
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Window.H>

#include <cstring>

int main(int argc, char** argv) {
  Fl_Window ventana(393, 306, "Ventana mínima");
  if (argc > 1 && std::strcmp(argv[1], "--rotulo") == 0) new Fl_Box(6, 6, 300, 23, "Programas Asociados");
  ventana.end();
  ventana.show();
  return Fl::run();
}
