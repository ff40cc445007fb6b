#pragma once

#include <functional>
#include <string_view>

#include <FL/Fl_Browser_.H>

#include "seam/modelo_para_vista.h"

namespace pelorin {

// A list box of literal lines with single selection that shows the lines of the window's model
// instead of keeping a copy: FLTK's own browser allocates a node per line and frees them one by
// one when cleared, which made a 100k-line catalog fill dearer per line than a small one. The
// model says where each line went in and when it was cleared; every line has the one font, so
// a line's place is its index times the line height.
// Lines are shown as they are (no '@' formatting or tab columns: extensions and commands come
// from the registry). Enter is left to the window, so it presses the default button as in a
// Windows dialog. The navigation keys and the characters typed go to al_mover and al_teclear,
// which answer them as a Windows list box and type-ahead do (teclado_de_lista.h): FLTK's own
// browser only scrolls on End and Page Up, and its first Down skips the first line.
class ListaFltk final : public Fl_Browser_ {
 public:
  ListaFltk(int x, int y, int w, int h);

  // The lines shown, from now on: the model's list.
  void Mostrar(const ModeloParaVista& modelo, disposicion::Id lista);
  // The model has put a line in at posicion (from 0), or emptied itself.
  void LineaInsertada(int posicion);
  void LineasBorradas();

  // -1 when no line is selected.
  int Seleccionada() const { return seleccionada_; }
  void Seleccionar(int indice);
  // Whether the event that ran the callback is the second click of a double-click.
  static bool DobleClic();
  // How many whole lines the list shows.
  int LineasVisibles() const;

  std::function<void(Movimiento)> al_mover;
  // One UTF-8 character.
  std::function<void(std::string_view)> al_teclear;

  int handle(int evento) override;
  // The vertical scroll position in pixels.
  int Desplazamiento() const;

 protected:
  void* item_first() const override;
  void* item_next(void* item) const override;
  void* item_prev(void* item) const override;
  void* item_last() const override;
  int item_height(void* item) const override;
  int item_width(void* item) const override;
  void item_draw(void* item, int x, int y, int w, int h) const override;
  int full_height() const override;
  int incr_height() const override;
  void item_select(void* item, int valor) override;
  int item_selected(void* item) const override;

 private:
  int Cantidad() const;
  int AltoDeLinea() const;
  void Desplazar(int pixeles);
  // The line at the top, counting from 1; 0 before the list has placed its top.
  int LineaDeArriba() const;
  // Scrolls so that linea (from 1) is at the top, or the last line at the bottom.
  void PonerArriba(int linea);
  // linea counts from 1.
  void MostrarLinea(int linea);

  const ModeloParaVista* modelo_ = nullptr;
  disposicion::Id lista_ = disposicion::List1;
  int seleccionada_ = -1;
};

}  // namespace pelorin
