#pragma once

// The window's layout: the client area and every control, in twips relative to its parent, with
// its kind and caption (UTF-8), listed in tab order. Every toolkit view builds the window from
// this one table; creating the controls in this order gives each parent's children the z-order
// that keyboard navigation follows for Tab.

#include <array>
#include <cstddef>

namespace pelorin::disposicion {

inline constexpr int kAnchoDelArea = 5895;
inline constexpr int kAltoDelArea = 4590;
inline constexpr const char* kTitulo = "Pelorin 1.0";

// Control numbers: 100 + the tab index, so that a toolkit can use them as control identifiers
// without meeting the small numbers dialogs reserve for OK and Cancel.
enum Id : int {
  kVentana = 0,
  chkNoMostrar = 100,
  Text1,
  cmdExaminar,
  TabStrip1,
  ContSolapa0,
  cmdGuardarSelec,
  chkExtAuto,
  List1,
  ContSolapa1,
  List2,
  cmdAsociar,
  cmdDesasociar,
  cmdExec,
  cmdSalir,
  chkDescargar,
};

enum class Tipo { CuadroTexto, Boton, BotonPorDefecto, Casilla, Lista, ListaOrdenada, Pestanas, Panel };

struct Rectangulo {
  int izquierda, arriba, ancho, alto;
};

struct Pieza {
  Id id;
  Tipo tipo;
  Id padre;
  Rectangulo twips;
  const char* texto;
};

inline constexpr std::array<Pieza, 15> kDisposicion{{
    {chkNoMostrar, Tipo::Casilla, kVentana, {90, 3840, 4395, 255},
     "Al ejecutar, no mostrar el diálogo con ninguna extensión"},
    {Text1, Tipo::CuadroTexto, kVentana, {90, 90, 4455, 285}, "Text1"},
    {cmdExaminar, Tipo::Boton, kVentana, {4650, 60, 1125, 345}, "Examinar..."},
    {TabStrip1, Tipo::Pestanas, kVentana, {90, 510, 5685, 3225}, ""},
    {ContSolapa0, Tipo::Panel, kVentana, {150, 870, 5565, 2745}, ""},
    {cmdGuardarSelec, Tipo::Boton, ContSolapa0, {2490, 2340, 1725, 345}, "Guardar Selección"},
    {chkExtAuto, Tipo::Casilla, ContSolapa0, {60, 1890, 4425, 315},
     "Ejecutar automáticamente con el programa seleccionado."},
    {List1, Tipo::Lista, ContSolapa0, {60, 60, 5415, 1740}, ""},
    {ContSolapa1, Tipo::Panel, kVentana, {150, 870, 5565, 2745}, ""},
    {List2, Tipo::ListaOrdenada, ContSolapa1, {60, 60, 5415, 2160}, ""},
    {cmdAsociar, Tipo::Boton, ContSolapa1, {3120, 2340, 1125, 345}, "Asociar"},
    {cmdDesasociar, Tipo::Boton, ContSolapa1, {4350, 2340, 1125, 345}, "Desasociar"},
    {cmdExec, Tipo::BotonPorDefecto, ContSolapa0, {4350, 2340, 1125, 345}, "Ejecutar"},
    {cmdSalir, Tipo::Boton, kVentana, {4650, 4110, 1125, 345}, "Salir"},
    {chkDescargar, Tipo::Casilla, kVentana, {90, 4170, 4395, 255},
     "Descargar el programa al ejecutar una aplicación"},
}};

inline constexpr std::array<const char*, 2> kPestanas{"Programas Asociados", "Extensiones Registradas"};

// A control's place in the layout.
constexpr std::size_t Indice(Id id) { return static_cast<std::size_t>(id - chkNoMostrar); }
constexpr const Pieza& PiezaDe(Id id) { return kDisposicion[Indice(id)]; }

}  // namespace pelorin::disposicion
