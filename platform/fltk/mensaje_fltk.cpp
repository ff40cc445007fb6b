#include "platform/fltk/mensaje_fltk.h"

#include <algorithm>
#include <string>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

namespace pelorin {

namespace {

constexpr const char* kTitulo = "Pelorin";
constexpr const char* kBoton = "Aceptar";
constexpr int kMargen = 12;
constexpr int kAnchoMaximoDelTexto = 480;

// The text drawn literally: a label would read '@' as a symbol.
class TextoLiteral final : public Fl_Box {
 public:
  TextoLiteral(int x, int y, int w, int h, std::string texto) : Fl_Box(x, y, w, h), texto_(std::move(texto)) {}
  void draw() override {
    fl_font(labelfont(), labelsize());
    fl_color(labelcolor());
    fl_draw(texto_.c_str(), x(), y(), w(), h(), FL_ALIGN_LEFT | FL_ALIGN_WRAP | FL_ALIGN_TOP, nullptr, 0);
  }

 private:
  std::string texto_;
};

}  // namespace

void MostrarMensajeFltk(std::string_view texto, Fl_Window* dueno) {
  const std::string linea(texto);
  fl_font(FL_HELVETICA, FL_NORMAL_SIZE);
  int ancho_texto = kAnchoMaximoDelTexto;
  int alto_texto = 0;
  fl_measure(linea.c_str(), ancho_texto, alto_texto, 0);
  const int alto_boton = FL_NORMAL_SIZE * 2 + 2;
  const int ancho_boton = std::max(75, static_cast<int>(fl_width(kBoton)) + 2 * kMargen);
  const int ancho = std::max(ancho_texto, ancho_boton) + 2 * kMargen;
  const int alto = kMargen + alto_texto + kMargen + alto_boton + kMargen;

  Fl_Window dialogo(ancho, alto, kTitulo);
  TextoLiteral mensaje(kMargen, kMargen, ancho_texto, alto_texto, linea);
  Fl_Return_Button aceptar((ancho - ancho_boton) / 2, alto - kMargen - alto_boton, ancho_boton, alto_boton, kBoton);
  aceptar.callback([](Fl_Widget* boton, void*) { boton->window()->hide(); });
  dialogo.end();
  dialogo.set_modal();
  dialogo.size_range(ancho, alto, ancho, alto);
  if (dueno != nullptr && dueno->shown() && dueno->visible())
    dialogo.position(dueno->x() + (dueno->w() - ancho) / 2, dueno->y() + (dueno->h() - alto) / 2);
  else
    dialogo.position((Fl::w() - ancho) / 2, (Fl::h() - alto) / 2);
  dialogo.show();
  while (dialogo.shown()) Fl::wait();
}

}  // namespace pelorin
