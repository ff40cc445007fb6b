// The module's entry points (modulo.h).

#include <memory>

#include <FL/Fl.H>
#include <FL/x.H>

#include "platform/fltk/estilo_fltk.h"
#include "platform/fltk/modulo.h"
#include "platform/fltk/opciones_fltk.h"
#include "platform/fltk/vista_fltk.h"

extern "C" __attribute__((visibility("default"))) pelorin::Vista* pelorin_abrir_vista(pelorin::ModeloParaVista& modelo,
                                                                                      pelorin::Eventos& eventos) {
  pelorin::LeerOpcionesDeFltk();
  // FLTK's own opening ends the process when there is no display; this one answers null.
  Display* pantalla = XOpenDisplay(nullptr);
  if (pantalla == nullptr) return nullptr;
  fl_open_display(pantalla);
  const pelorin::Escala escala = pelorin::EscalaDeLaPantalla();
  pelorin::ElegirEstilo(escala);
  return std::make_unique<pelorin::VistaFltk>(modelo, eventos, escala).release();
}

extern "C" __attribute__((visibility("default"))) void pelorin_ejecutar_vista() { Fl::run(); }

static_assert(std::is_same_v<decltype(&pelorin_abrir_vista), PelorinAbrirVista>);
static_assert(std::is_same_v<decltype(&pelorin_ejecutar_vista), PelorinEjecutarVista>);
