#include "platform/fltk/tira_de_pestanas.h"

#include <algorithm>

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/fl_draw.H>

namespace pelorin {

namespace {

// Room around a tab's title, and how far the chosen tab stands out from the others.
constexpr int kMargenDelTitulo = 6;
constexpr int kRealce = 2;

}  // namespace

TiraDePestanas::TiraDePestanas(int x, int y, int w, int h, int alto_de_pestana, std::array<std::string, 2> titulos)
    : Fl_Widget(x, y, w, h), alto_de_pestana_(alto_de_pestana), titulos_(std::move(titulos)) {
  box(FL_THIN_UP_FRAME);
}

void TiraDePestanas::value(int pestana) {
  if (pestana < 1 || pestana > static_cast<int>(titulos_.size()) || pestana == seleccionada_) return;
  seleccionada_ = pestana;
  redraw();
}

void TiraDePestanas::Avanzar(int paso) {
  const int cantidad = static_cast<int>(titulos_.size());
  Elegir((seleccionada_ - 1 + paso % cantidad + cantidad) % cantidad + 1);
}

void TiraDePestanas::Elegir(int pestana) {
  if (pestana == seleccionada_) return;
  value(pestana);
  do_callback();
}

TiraDePestanas::Rectangulo TiraDePestanas::Pestana(int pestana) const {
  fl_font(labelfont(), labelsize());
  int izquierda = x() + kRealce;
  for (int i = 1; i < pestana; ++i)
    izquierda += static_cast<int>(fl_width(titulos_[static_cast<std::size_t>(i - 1)].c_str())) + 2 * kMargenDelTitulo;
  const int ancho =
      static_cast<int>(fl_width(titulos_[static_cast<std::size_t>(pestana - 1)].c_str())) + 2 * kMargenDelTitulo;
  if (pestana == seleccionada_) return {izquierda - kRealce, y(), ancho + 2 * kRealce, alto_de_pestana_ + 1};
  return {izquierda, y() + kRealce, ancho, alto_de_pestana_ - kRealce};
}

int TiraDePestanas::PestanaEn(int px, int py) const {
  // The chosen tab first: it overlaps its neighbours.
  for (int pestana : {seleccionada_, 1, 2}) {
    const Rectangulo r = Pestana(pestana);
    if (px >= r.x && px < r.x + r.w && py >= r.y && py < r.y + r.h) return pestana;
  }
  return 0;
}

int TiraDePestanas::handle(int evento) {
  switch (evento) {
    case FL_PUSH: {
      const int pestana = PestanaEn(Fl::event_x(), Fl::event_y());
      if (pestana == 0) return 0;
      if (Fl::visible_focus()) take_focus();
      Elegir(pestana);
      return 1;
    }
    case FL_FOCUS:
    case FL_UNFOCUS:
      if (!Fl::visible_focus()) return 0;
      redraw();
      return 1;
    case FL_KEYBOARD:
      if (Fl::event_state(FL_CTRL | FL_ALT | FL_META)) return 0;
      if (Fl::event_key() == FL_Left || Fl::event_key() == FL_Up) {
        Elegir(std::max(1, seleccionada_ - 1));
        return 1;
      }
      if (Fl::event_key() == FL_Right || Fl::event_key() == FL_Down) {
        Elegir(std::min(static_cast<int>(titulos_.size()), seleccionada_ + 1));
        return 1;
      }
      return 0;
    default:
      return Fl_Widget::handle(evento);
  }
}

void TiraDePestanas::draw() {
  const Fl_Color fondo = parent() ? parent()->color() : color();
  fl_color(fondo);
  fl_rectf(x(), y(), w(), alto_de_pestana_);
  draw_box(box(), x(), y() + alto_de_pestana_, w(), h() - alto_de_pestana_, color());

  fl_font(labelfont(), labelsize());
  const Fl_Color tinta = active_r() ? labelcolor() : fl_inactive(labelcolor());
  // The chosen tab last, so it covers its neighbours' edges and the frame's line below it.
  for (int pestana : {seleccionada_ == 1 ? 2 : 1, seleccionada_}) {
    const Rectangulo r = Pestana(pestana);
    fl_push_clip(r.x, r.y, r.w, r.h);
    draw_box(FL_UP_BOX, r.x, r.y, r.w, r.h + 2 * kRealce, color());
    fl_pop_clip();
    fl_color(tinta);
    fl_draw(titulos_[static_cast<std::size_t>(pestana - 1)].c_str(), r.x, r.y, r.w, alto_de_pestana_ - kRealce,
            FL_ALIGN_CENTER, nullptr, 0);
    if (pestana == seleccionada_ && Fl::focus() == this && Fl::visible_focus())
      draw_focus(FL_FLAT_BOX, r.x + kRealce, r.y + kRealce, r.w - 2 * kRealce, alto_de_pestana_ - 2 * kRealce);
  }
}

int PasoDePestana() {
  if (!Fl::event_state(FL_CTRL) || Fl::event_state(FL_ALT | FL_META)) return 0;
  const bool atras = Fl::event_state(FL_SHIFT) != 0;
  switch (Fl::event_key()) {
    case FL_Tab:
      return atras ? -1 : 1;
    case FL_Page_Down:
      return 1;
    case FL_Page_Up:
      return -1;
    default:
      return 0;
  }
}

}  // namespace pelorin
