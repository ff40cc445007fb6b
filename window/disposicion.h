#pragma once

// The window's layout: the client area and every control, in twips relative to its parent, with
// its kind and caption (UTF-8), listed in tab order. A control is one row of PELORIN_CONTROLES:
// its id, its name and its Win32 control number all come from that row, and every toolkit view
// builds the window from the table; creating the controls in this order gives each parent's
// children the z-order that keyboard navigation follows for Tab.

#include <array>
#include <cstddef>

namespace pelorin::disposicion {

inline constexpr int kAnchoDelArea = 5895;
inline constexpr int kAltoDelArea = 4590;
inline constexpr const char* kTitulo = "Pelorin 1.0";

enum class Tipo { CuadroTexto, Boton, BotonPorDefecto, Casilla, Lista, ListaOrdenada, Pestanas, Panel };

// name (as the program's own form has it), kind, parent, left, top, width, height, caption
#define PELORIN_CONTROLES(X)                                                                                          \
  X(chkNoMostrar, Casilla, kVentana, 90, 3840, 4395, 255, "Al ejecutar, no mostrar el diálogo con ninguna extensión") \
  X(Text1, CuadroTexto, kVentana, 90, 90, 4455, 285, "Text1")                                                         \
  X(cmdExaminar, Boton, kVentana, 4650, 60, 1125, 345, "Examinar...")                                                 \
  X(TabStrip1, Pestanas, kVentana, 90, 510, 5685, 3225, "")                                                           \
  X(ContSolapa0, Panel, kVentana, 150, 870, 5565, 2745, "")                                                           \
  X(cmdGuardarSelec, Boton, ContSolapa0, 2490, 2340, 1725, 345, "Guardar Selección")                                  \
  X(chkExtAuto, Casilla, ContSolapa0, 60, 1890, 4425, 315, "Ejecutar automáticamente con el programa seleccionado.")  \
  X(List1, Lista, ContSolapa0, 60, 60, 5415, 1740, "")                                                                \
  X(ContSolapa1, Panel, kVentana, 150, 870, 5565, 2745, "")                                                           \
  X(List2, ListaOrdenada, ContSolapa1, 60, 60, 5415, 2160, "")                                                        \
  X(cmdAsociar, Boton, ContSolapa1, 3120, 2340, 1125, 345, "Asociar")                                                 \
  X(cmdDesasociar, Boton, ContSolapa1, 4350, 2340, 1125, 345, "Desasociar")                                           \
  X(cmdExec, BotonPorDefecto, ContSolapa0, 4350, 2340, 1125, 345, "Ejecutar")                                         \
  X(cmdSalir, Boton, kVentana, 4650, 4110, 1125, 345, "Salir")                                                        \
  X(chkDescargar, Casilla, kVentana, 90, 4170, 4395, 255, "Descargar el programa al ejecutar una aplicación")

// Control numbers: 100 + the tab index, so that a toolkit can use them as control identifiers
// without meeting the small numbers dialogs reserve for OK and Cancel.
inline constexpr int kPrimerNumero = 100;

enum Id : int {
  kVentana = 0,
  // So that the first row is numbered kPrimerNumero.
  kAntesDelPrimero = kPrimerNumero - 1,
#define PELORIN_ID(nombre, ...) nombre,
  PELORIN_CONTROLES(PELORIN_ID)
#undef PELORIN_ID
};

struct Rectangulo {
  int izquierda, arriba, ancho, alto;
};

struct Pieza {
  Id id;
  Tipo tipo;
  Id padre;
  Rectangulo twips;
  const char* texto;
  const char* nombre;
};

#define PELORIN_PIEZA(nombre, tipo, padre, izquierda, arriba, ancho, alto, texto) \
  Pieza{nombre, Tipo::tipo, padre, {izquierda, arriba, ancho, alto}, texto, #nombre},
inline constexpr std::array kDisposicion{PELORIN_CONTROLES(PELORIN_PIEZA)};
#undef PELORIN_PIEZA

inline constexpr std::array<const char*, 2> kPestanas{"Programas Asociados", "Extensiones Registradas"};

// A control's place in the layout.
constexpr std::size_t Indice(Id id) { return static_cast<std::size_t>(id - kPrimerNumero); }
constexpr const Pieza& PiezaDe(Id id) { return kDisposicion[Indice(id)]; }
constexpr const char* NombreDe(Id id) { return PiezaDe(id).nombre; }

constexpr bool EsLista(Tipo tipo) { return tipo == Tipo::Lista || tipo == Tipo::ListaOrdenada; }
constexpr bool EsBoton(Tipo tipo) { return tipo == Tipo::Boton || tipo == Tipo::BotonPorDefecto; }

// Every view makes a parent before its children and places them inside it: a control stands on
// the window or on a panel listed before it.
constexpr bool PadresAntesQueSusHijos() {
  for (std::size_t i = 0; i < kDisposicion.size(); ++i) {
    const Id padre = kDisposicion[i].padre;
    if (padre == kVentana) continue;
    if (padre < kPrimerNumero || Indice(padre) >= i || PiezaDe(padre).tipo != Tipo::Panel) return false;
  }
  return true;
}
static_assert(PadresAntesQueSusHijos());

#undef PELORIN_CONTROLES

}  // namespace pelorin::disposicion
