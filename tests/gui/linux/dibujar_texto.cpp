// dibujar_texto FACE TEXT...: each text as the window draws it, FLTK's own drawing in the
// window's font and look (estilo_fltk.h) on the display of $DISPLAY, in the foreground colour
// on the face FACE (RRGGBB) it has on the screen: the edges' softened pixels depend on it. The
// GUI tests compare the ink of what the window shows with it. Prints one line a text: its width
// and height in pixels, then every pixel's RGB, row by row, in hex.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/platform.H>

#include "platform/fltk/estilo_fltk.h"

int main(int argc, char** argv) {
  char* fin = nullptr;
  const unsigned long cara = argc < 2 ? 0 : std::strtoul(argv[1], &fin, 16);
  if (argc < 2 || std::strlen(argv[1]) != 6 || *fin != '\0') {
    std::fprintf(stderr, "usage: dibujar_texto RRGGBB TEXT...\n");
    return 2;
  }
  Display* pantalla = XOpenDisplay(nullptr);
  if (pantalla == nullptr) {
    std::fprintf(stderr, "dibujar_texto: no display\n");
    return 1;
  }
#if FL_API_VERSION >= 10400
  // Drawn as the X11 window draws, even with a compositor beside the X server.
  setenv("FLTK_BACKEND", "x11", 1);
  fl_x11_use_display(pantalla);
  fl_open_display();
#else
  fl_open_display(pantalla);
#endif
  pelorin::ElegirEstilo(pelorin::EscalaDeLaPantalla());
  for (int i = 2; i < argc; ++i) {
    fl_font(FL_HELVETICA, FL_NORMAL_SIZE);
    // A margin on every side, so no ink touches the edge.
    const int w = static_cast<int>(fl_width(argv[i])) + 8;
    const int h = fl_height() + 4;
    const Fl_Offscreen dibujo = fl_create_offscreen(w, h);
    fl_begin_offscreen(dibujo);
    fl_color(static_cast<uchar>(cara >> 16), static_cast<uchar>(cara >> 8), static_cast<uchar>(cara));
    fl_rectf(0, 0, w, h);
    fl_font(FL_HELVETICA, FL_NORMAL_SIZE);
    fl_color(FL_FOREGROUND_COLOR);
    fl_draw(argv[i], 4, 2 + fl_height() - fl_descent());
    std::vector<unsigned char> rgb(static_cast<std::size_t>(w) * h * 3);
    fl_read_image(rgb.data(), 0, 0, w, h);
    fl_end_offscreen();
    fl_delete_offscreen(dibujo);
    std::printf("%d %d ", w, h);
    for (const unsigned char c : rgb) std::printf("%02x", c);
    std::printf("\n");
  }
  return 0;
}
