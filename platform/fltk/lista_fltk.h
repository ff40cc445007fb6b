#pragma once

#include <string_view>

#include <FL/Fl_Hold_Browser.H>

namespace pelorin {

// A list box of literal lines with single selection. Lines are shown as they are: FLTK's '@'
// formatting and tab columns are off, because extensions and commands come from the registry.
// Enter is left to the window, so it presses the default button as in a Windows dialog.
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

  int handle(int evento) override;

 protected:
  void item_draw(void* item, int x, int y, int w, int h) const override;
};

}  // namespace pelorin
