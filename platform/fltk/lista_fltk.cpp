#include "platform/fltk/lista_fltk.h"

#include <algorithm>
#include <optional>
#include <string>

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include "platform/fltk/tira_de_pestanas.h"

namespace pelorin {

namespace {

// Room between the list's frame and the start of a line.
constexpr int kSangria = 2;

std::optional<Movimiento> MovimientoDe(int tecla) {
  switch (tecla) {
    case FL_Up: return Movimiento::Arriba;
    case FL_Down: return Movimiento::Abajo;
    case FL_Home: return Movimiento::Inicio;
    case FL_End: return Movimiento::Fin;
    case FL_Page_Up: return Movimiento::PaginaArriba;
    case FL_Page_Down: return Movimiento::PaginaAbajo;
    default: return std::nullopt;
  }
}

// The text a key typed, when it is one printable character: not a control character, not
// with Ctrl, Alt or Meta held.
std::string_view CaracterTecleado() {
  if (Fl::event_state(FL_CTRL | FL_ALT | FL_META) || Fl::event_length() <= 0) return {};
  const std::string_view texto(Fl::event_text(), static_cast<std::size_t>(Fl::event_length()));
  const auto primero = static_cast<unsigned char>(texto.front());
  if (primero < 0x20 || primero == 0x7f) return {};
  return texto;
}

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
  MostrarLinea(indice + 1);
}

// As a Windows list box scrolls to its selection: a line above the lines shown comes to the top,
// one below comes to the last whole line, and the top line stays whole. FLTK's own display()
// would centre it.
void ListaFltk::MostrarLinea(int linea) {
  const int arriba = topline();
  const int visibles = std::max(LineasVisibles(), 1);
  if (linea < arriba)
    topline(linea);
  else if (linea >= arriba + visibles)
    topline(linea - visibles + 1);
}

bool ListaFltk::DobleClic() {
  return (Fl::event() == FL_PUSH || Fl::event() == FL_RELEASE) && Fl::event_clicks() > 0;
}

int ListaFltk::LineasVisibles() const {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bbox(x, y, w, h);
  // Every line has the one font; incr_height() is only FLTK's estimate of a line.
  void* primera = item_first();
  const int alto = primera != nullptr ? item_height(primera) : incr_height();
  return h / std::max(alto, 1);
}

// Ctrl+Page Down and Ctrl+Page Up change the tab: they belong to the window.
int ListaFltk::handle(int evento) {
  if (evento != FL_KEYBOARD) return Fl_Hold_Browser::handle(evento);
  const int tecla = Fl::event_key();
  if (tecla == FL_Enter || tecla == FL_KP_Enter || PasoDePestana() != 0) return 0;
  if (const auto movimiento = MovimientoDe(tecla); movimiento && !Fl::event_state(FL_CTRL | FL_ALT | FL_META)) {
    if (al_mover) al_mover(*movimiento);
    // The selection may not have moved (Home on the first line) while the list was scrolled away.
    if (value() > 0) MostrarLinea(value());
    return 1;
  }
  if (const std::string_view caracter = CaracterTecleado(); !caracter.empty()) {
    if (al_teclear) al_teclear(caracter);
    return 1;
  }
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
