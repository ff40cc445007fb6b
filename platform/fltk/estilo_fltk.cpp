#include "platform/fltk/estilo_fltk.h"

#include <cmath>

#include <FL/Fl.H>
#include <FL/platform.H>

#include "platform/fltk/ppp_de_xft.h"

namespace pelorin {

namespace {

// The closest the Linux desktop has to the dialog fonts of the original layout: "MS Sans Serif"
// and "Courier New" at 8.25 points. Liberation's faces share Arial's and Courier New's metrics
// and carry every Spanish letter; fontconfig picks the nearest installed face when they are
// missing.
constexpr const char* kFuenteSans = " Liberation Sans";
constexpr const char* kFuenteSansNegrita = "BLiberation Sans";
constexpr const char* kFuenteFija = " Liberation Mono";
constexpr double kPuntosDeLaFuente = 8.25;
// Twips in a pixel at 96 dpi, the scale FLTK's schemes are drawn for.
constexpr int kTwipsPorPixelA96 = 15;

}  // namespace

#if FL_API_VERSION >= 10400
// FLTK 1.4 scales every window itself, by Xft.dpi on X11 and by the output's scale on Wayland:
// the window is laid out at 96 dpi and scaled once, by FLTK.
Escala EscalaDeLaPantalla() { return Escala(96, 96); }
#else
// The desktop's scale is Xft.dpi where it sets one (the X server then still says 96), read from
// the resources Xlib fetched when the display opened. Otherwise the server's: X derives it from
// a size in millimetres, and the nearest whole number is the one meant (96 rather than 95.98).
Escala EscalaDeLaPantalla() {
  if (const char* recursos = XResourceManagerString(fl_display)) {
    if (const auto ppp = PppDeXft(recursos)) return Escala(*ppp, *ppp);
  }
  float horizontal = 0;
  float vertical = 0;
  Fl::screen_dpi(horizontal, vertical);
  return Escala(static_cast<int>(std::lround(horizontal)), static_cast<int>(std::lround(vertical)));
}
#endif

void ElegirEstilo(const Escala& escala) {
  Fl::scheme("gtk+");
  // The face colour of GTK's default theme, which most Linux desktops' dialogs are close to.
  Fl::background(0xdc, 0xda, 0xd5);
  Fl::set_font(FL_HELVETICA, kFuenteSans);
  Fl::set_font(FL_HELVETICA_BOLD, kFuenteSansNegrita);
  Fl::set_font(FL_COURIER, kFuenteFija);
  // Read by each widget when it is made, so the lists' lines scale with the font.
  FL_NORMAL_SIZE = escala.PixelesDePuntos(kPuntosDeLaFuente);
  // The scheme's scroll bars are sized in pixels, for 96 dpi.
  Fl::scrollbar_size(escala.PixelesX(Fl::scrollbar_size() * kTwipsPorPixelA96));
}

}  // namespace pelorin
