#pragma once

// What the pelorin executable and the window module (pelorin-ventana.so) agree on. The module is
// loaded with dlopen only when something must reach the screen, so a start-up whose auto-run
// launch ends the program loads no toolkit and opens no display. The executable exports no
// symbol: the module reaches it through the interfaces it is handed (seam/modelo_para_vista.h,
// seam/eventos.h) and is reached through the view it makes (seam/vista.h), with its own C++
// runtime on its side.

namespace pelorin {

class Eventos;
class ModeloParaVista;
class Vista;

inline constexpr const char* kNombreDelModulo = "pelorin-ventana.so";
inline constexpr const char* kSimboloAbrirVista = "pelorin_abrir_vista";
inline constexpr const char* kSimboloEjecutarVista = "pelorin_ejecutar_vista";

}  // namespace pelorin

extern "C" {
// A view of the window, attached to nothing yet and not shown; null when no display can be
// opened. The caller owns it, deletes it through its virtual destructor (so the module frees
// what it allocated) and keeps the module loaded while it lives.
using PelorinAbrirVista = pelorin::Vista* (*)(pelorin::ModeloParaVista& modelo, pelorin::Eventos& eventos);
// Runs the window's events until the window is closed.
using PelorinEjecutarVista = void (*)();
}
