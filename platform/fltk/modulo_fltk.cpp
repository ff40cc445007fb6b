// The module's entry points (modulo.h).

#include <memory>

#include <FL/Fl.H>
#include <FL/platform.H>

#include "platform/fltk/estilo_fltk.h"
#include "platform/fltk/modulo.h"
#include "platform/fltk/opciones_fltk.h"
#include "platform/fltk/vista_fltk.h"

namespace {

#if FL_API_VERSION >= 10400

// FLTK 1.4 picks its backend when it makes its screen driver, here, under the FLTK_BACKEND
// pelorin sets when only DISPLAY is: Wayland when it reaches a compositor. Its own opening of
// X11 ends the process when there is no display; this one answers false.
bool AbrirPantalla() {
  Fl::screen_driver();
  if (fl_wl_display() != nullptr) {
    fl_open_display();
    return true;
  }
  Display* pantalla = XOpenDisplay(nullptr);
  if (pantalla == nullptr) return false;
  fl_x11_use_display(pantalla);
  fl_open_display();
  return true;
}

#else

bool AbrirPantalla() {
  Display* pantalla = XOpenDisplay(nullptr);
  if (pantalla == nullptr) return false;
  fl_open_display(pantalla);
  return true;
}

#endif

}  // namespace

extern "C" __attribute__((visibility("default"))) pelorin::Vista* pelorin_abrir_vista(pelorin::ModeloParaVista& modelo,
                                                                                      pelorin::Eventos& eventos) {
  pelorin::LeerOpcionesDeFltk();
  if (!AbrirPantalla()) return nullptr;
  const pelorin::Escala escala = pelorin::EscalaDeLaPantalla();
  pelorin::ElegirEstilo(escala);
  return std::make_unique<pelorin::VistaFltk>(modelo, eventos, escala).release();
}

extern "C" __attribute__((visibility("default"))) void pelorin_ejecutar_vista() { Fl::run(); }

static_assert(std::is_same_v<decltype(&pelorin_abrir_vista), PelorinAbrirVista>);
static_assert(std::is_same_v<decltype(&pelorin_ejecutar_vista), PelorinEjecutarVista>);
