#include "platform/fltk/lista_fltk.h"

#include <algorithm>
#include <cstdint>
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
    case FL_Up:
      return Movimiento::Arriba;
    case FL_Down:
      return Movimiento::Abajo;
    case FL_Home:
      return Movimiento::Inicio;
    case FL_End:
      return Movimiento::Fin;
    case FL_Page_Up:
      return Movimiento::PaginaArriba;
    case FL_Page_Down:
      return Movimiento::PaginaAbajo;
    default:
      return std::nullopt;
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

// An item is a line's index plus one, so that no line is the null item.
void* Elemento(int indice) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(indice) + 1); }

int Indice(const void* item) { return static_cast<int>(reinterpret_cast<std::uintptr_t>(item) - 1); }

}  // namespace

ListaFltk::ListaFltk(int x, int y, int w, int h) : Fl_Browser_(x, y, w, h) { type(FL_HOLD_BROWSER); }

void ListaFltk::Mostrar(const ModeloParaVista& modelo, disposicion::Id lista) {
  modelo_ = &modelo;
  lista_ = lista;
  LineasBorradas();
}

// A scrolled list keeps its top line where a line arrives above it, and a list that shows its
// start keeps showing its start, as a Windows list box does. The selection stays on its line:
// FLTK is pointed at it anew, without the scrolling its select() would do.
void ListaFltk::LineaInsertada(int posicion) {
  const int alto = AltoDeLinea();
  if (Desplazamiento() > 0 && posicion <= Desplazamiento() / alto) Desplazar(Desplazamiento() + alto);
  if (seleccionada_ >= posicion) {
    const int desplazamiento = Desplazamiento();
    select(Elemento(seleccionada_ + 1), 1, 0);
    Desplazar(desplazamiento);
  }
  redraw_lines();
}

void ListaFltk::LineasBorradas() {
  seleccionada_ = -1;
  new_list();
}

void ListaFltk::Seleccionar(int indice) {
  if (indice < 0 || indice >= Cantidad()) {
    deselect();
    return;
  }
  select(Elemento(indice), 1, 0);
  MostrarLinea(indice + 1);
}

// As a Windows list box scrolls to its selection: a line above the lines shown comes to the top,
// one below comes to the last whole line, and the top line stays whole. FLTK's own display()
// would centre it.
void ListaFltk::MostrarLinea(int linea) {
  const int arriba = LineaDeArriba();
  const int visibles = std::max(LineasVisibles(), 1);
  if (linea < arriba)
    PonerArriba(linea);
  else if (linea >= arriba + visibles)
    PonerArriba(linea - visibles + 1);
}

int ListaFltk::LineaDeArriba() const { return top() != nullptr ? Indice(top()) + 1 : 0; }

// No further than the last line at the bottom: FLTK's browser stops there too.
void ListaFltk::PonerArriba(int linea) {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bbox(x, y, w, h);
  const int arriba = (std::clamp(linea, 1, std::max(Cantidad(), 1)) - 1) * AltoDeLinea();
  Desplazar(std::min(arriba, full_height() - h));
}

// FLTK 1.4 renamed position() vposition().
#if FL_API_VERSION >= 10400
int ListaFltk::Desplazamiento() const { return vposition(); }
void ListaFltk::Desplazar(int pixeles) { vposition(pixeles); }
#else
int ListaFltk::Desplazamiento() const { return position(); }
void ListaFltk::Desplazar(int pixeles) { position(pixeles); }
#endif

bool ListaFltk::DobleClic() { return (Fl::event() == FL_PUSH || Fl::event() == FL_RELEASE) && Fl::event_clicks() > 0; }

int ListaFltk::LineasVisibles() const {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bbox(x, y, w, h);
  return h / AltoDeLinea();
}

// Ctrl+Page Down and Ctrl+Page Up change the tab: they belong to the window.
int ListaFltk::handle(int evento) {
  if (evento != FL_KEYBOARD) return Fl_Browser_::handle(evento);
  const int tecla = Fl::event_key();
  if (tecla == FL_Enter || tecla == FL_KP_Enter || PasoDePestana() != 0) return 0;
  if (const auto movimiento = MovimientoDe(tecla); movimiento && !Fl::event_state(FL_CTRL | FL_ALT | FL_META)) {
    if (al_mover) al_mover(*movimiento);
    // The selection may not have moved (Home on the first line) while the list was scrolled away.
    if (seleccionada_ >= 0) MostrarLinea(seleccionada_ + 1);
    return 1;
  }
  if (const std::string_view caracter = CaracterTecleado(); !caracter.empty()) {
    if (al_teclear) al_teclear(caracter);
    return 1;
  }
  return Fl_Browser_::handle(evento);
}

int ListaFltk::Cantidad() const { return modelo_ != nullptr ? modelo_->CantidadDeLineas(lista_) : 0; }

// As FLTK's browser measures a line of one font: never under 2 pixels.
int ListaFltk::AltoDeLinea() const { return std::max(fl_height(textfont(), textsize()), 2); }

void* ListaFltk::item_first() const { return Cantidad() > 0 ? Elemento(0) : nullptr; }

void* ListaFltk::item_next(void* item) const {
  const int siguiente = Indice(item) + 1;
  return siguiente < Cantidad() ? Elemento(siguiente) : nullptr;
}

void* ListaFltk::item_prev(void* item) const {
  const int anterior = Indice(item) - 1;
  return anterior >= 0 ? Elemento(anterior) : nullptr;
}

void* ListaFltk::item_last() const { return Cantidad() > 0 ? Elemento(Cantidad() - 1) : nullptr; }

int ListaFltk::item_height(void*) const { return AltoDeLinea(); }

// FLTK's browser leaves 6 pixels beside the text.
int ListaFltk::item_width(void* item) const {
  const std::string_view texto = modelo_->Linea(lista_, Indice(item));
  fl_font(textfont(), textsize());
  return static_cast<int>(fl_width(texto.data(), static_cast<int>(texto.size()))) + 6;
}

int ListaFltk::full_height() const { return Cantidad() * AltoDeLinea(); }

int ListaFltk::incr_height() const { return textsize() + 2; }

// One line at most is selected, so taking the mark off any line leaves none.
void ListaFltk::item_select(void* item, int valor) { seleccionada_ = valor != 0 ? Indice(item) : -1; }

int ListaFltk::item_selected(void* item) const { return Indice(item) == seleccionada_ ? 1 : 0; }

void ListaFltk::item_draw(void* item, int x, int y, int w, int h) const {
  // FLTK draws a text that ends in a NUL.
  const std::string texto(modelo_->Linea(lista_, Indice(item)));
  Fl_Color tinta = item_selected(item) ? fl_contrast(textcolor(), selection_color()) : textcolor();
  if (!active_r()) tinta = fl_inactive(tinta);
  fl_font(textfont(), textsize());
  fl_color(tinta);
  fl_draw(texto.c_str(), x + kSangria, y, w - kSangria, h, FL_ALIGN_LEFT, nullptr, 0);
}

}  // namespace pelorin
