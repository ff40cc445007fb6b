#include "platform/fltk/estilo_fltk.h"

#include <cmath>

#include <FL/Fl.H>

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

}  // namespace

// X derives its dots per inch from a size in millimetres; the nearest whole number is the one
// meant (96 rather than 95.98).
Escala EscalaDeLaPantalla() {
  float horizontal = 0;
  float vertical = 0;
  Fl::screen_dpi(horizontal, vertical);
  return Escala(static_cast<int>(std::lround(horizontal)), static_cast<int>(std::lround(vertical)));
}

void ElegirEstilo(const Escala& escala) {
  Fl::scheme("gtk+");
  // The face colour of GTK's default theme, which most Linux desktops' dialogs are close to.
  Fl::background(0xdc, 0xda, 0xd5);
  Fl::set_font(FL_HELVETICA, kFuenteSans);
  Fl::set_font(FL_HELVETICA_BOLD, kFuenteSansNegrita);
  Fl::set_font(FL_COURIER, kFuenteFija);
  FL_NORMAL_SIZE = escala.PixelesDePuntos(kPuntosDeLaFuente);
}

}  // namespace pelorin
