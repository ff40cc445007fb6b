#pragma once

#include <functional>
#include <string_view>

#include <FL/Fl_Hold_Browser.H>

#include "platform/headless/teclado_de_lista.h"

namespace pelorin {

// A list box of literal lines with single selection. Lines are shown as they are: FLTK's '@'
// formatting and tab columns are off, because extensions and commands come from the registry.
// Enter is left to the window, so it presses the default button as in a Windows dialog. The
// navigation keys and the characters typed go to al_mover and al_teclear, which answer them as
// a Windows list box and type-ahead do (teclado_de_lista.h): FLTK's own browser only scrolls
// on End and Page Up, and its first Down skips the first line.
class ListaFltk final : public Fl_Hold_Browser {
 public:
  ListaFltk(int x, int y, int w, int h);

  // posicion counts from 0; past the end it appends.
  void Insertar(int posicion, std::string_view linea);
  // -1 when no line is selected.
  int Seleccionada() const { return value() - 1; }
  void Seleccionar(int indice);
  // Whether the event that ran the callback is the second click of a double-click.
  static bool DobleClic();
  // How many whole lines the list shows.
  int LineasVisibles() const;

  std::function<void(Movimiento)> al_mover;
  // One UTF-8 character.
  std::function<void(std::string_view)> al_teclear;

  int handle(int evento) override;

 protected:
  void item_draw(void* item, int x, int y, int w, int h) const override;

 private:
  // linea counts from 1, as FLTK's lines do.
  void MostrarLinea(int linea);
};

}  // namespace pelorin
