// The module's entry points (modulo.h).

#include <cmath>
#include <memory>

#include <FL/Fl.H>
#include <FL/x.H>

#include "platform/fltk/modulo.h"
#include "platform/fltk/opciones_fltk.h"
#include "platform/fltk/ppp_de_xft.h"
#include "platform/fltk/vista_fltk.h"

namespace {

// The desktop's scale is Xft.dpi where it sets one (the X server then still says 96), read from
// the resources Xlib fetched when the display opened. Otherwise the server's: X derives it from
// a size in millimetres, and the nearest whole number is the one meant (96 rather than 95.98).
pelorin::Escala EscalaDeLaPantalla() {
  if (const char* recursos = XResourceManagerString(fl_display)) {
    if (const auto ppp = pelorin::PppDeXft(recursos)) return pelorin::Escala(*ppp, *ppp);
  }
  float horizontal = 0;
  float vertical = 0;
  Fl::screen_dpi(horizontal, vertical);
  return pelorin::Escala(static_cast<int>(std::lround(horizontal)), static_cast<int>(std::lround(vertical)));
}

}  // namespace

extern "C" __attribute__((visibility("default"))) pelorin::Vista* pelorin_abrir_vista(pelorin::VentanaEnMemoria& modelo,
                                                                                    pelorin::Eventos& eventos) {
  pelorin::LeerOpcionesDeFltk();
  // FLTK's own opening ends the process when there is no display; this one answers null.
  Display* pantalla = XOpenDisplay(nullptr);
  if (pantalla == nullptr) return nullptr;
  fl_open_display(pantalla);
  const pelorin::Escala escala = EscalaDeLaPantalla();
  pelorin::ElegirEstilo(escala);
  return std::make_unique<pelorin::VistaFltk>(modelo, eventos, escala).release();
}

extern "C" __attribute__((visibility("default"))) void pelorin_ejecutar_vista() { Fl::run(); }

static_assert(std::is_same_v<decltype(&pelorin_abrir_vista), PelorinAbrirVista>);
static_assert(std::is_same_v<decltype(&pelorin_ejecutar_vista), PelorinEjecutarVista>);
