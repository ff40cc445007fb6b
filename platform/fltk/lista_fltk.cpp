#include "platform/fltk/lista_fltk.h"

#include <string>

#include <FL/Fl.H>
#include <FL/fl_draw.H>

namespace pelorin {

namespace {

// Room between the list's frame and the start of a line.
constexpr int kSangria = 2;

}  // namespace

ListaFltk::ListaFltk(int x, int y, int w, int h) : Fl_Hold_Browser(x, y, w, h) { format_char('\0'); }

// A line that arrives above the first one shown would push that one down and keep it on top;
// a list that showed its start keeps showing its start, as a Windows list box does.
void ListaFltk::Insertar(int posicion, std::string_view linea) {
  const bool desde_el_principio = top() == item_first();
  insert(posicion + 1, std::string(linea).c_str());
  if (desde_el_principio && top() != item_first()) topline(1);
}

void ListaFltk::Seleccionar(int indice) {
  if (indice < 0) {
    deselect();
    return;
  }
  select(indice + 1);
  make_visible(indice + 1);
}

bool ListaFltk::DobleClic() {
  return (Fl::event() == FL_PUSH || Fl::event() == FL_RELEASE) && Fl::event_clicks() > 0;
}

int ListaFltk::handle(int evento) {
  if (evento == FL_KEYBOARD && (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter)) return 0;
  return Fl_Hold_Browser::handle(evento);
}

void ListaFltk::item_draw(void* item, int x, int y, int w, int h) const {
  Fl_Color tinta = item_selected(item) ? fl_contrast(textcolor(), selection_color()) : textcolor();
  if (!active_r()) tinta = fl_inactive(tinta);
  fl_font(textfont(), textsize());
  fl_color(tinta);
  fl_draw(item_text(item), x + kSangria, y, w - kSangria, h, FL_ALIGN_LEFT, nullptr, 0);
}

}  // namespace pelorin
