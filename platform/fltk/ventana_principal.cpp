#include "platform/fltk/ventana_principal.h"

#include <FL/Fl.H>

namespace pelorin {

namespace {

using namespace disposicion;
using Lugar = Rectangulo;

constexpr Lugar kArea{0, 0, kAnchoDelArea, kAltoDelArea};

// The pages all lie at the first one's place, over the tab strip's frame.
constexpr const Pieza& PrimeraPagina() {
  for (const Pieza& pieza : kDisposicion) {
    if (pieza.tipo == Tipo::Panel) return pieza;
  }
  return kDisposicion.front();
}

// FLTK places every widget in window coordinates. Edges are converted rather than sizes, so
// controls that touch in twips still touch in pixels.
struct Rect {
  int x, y, w, h;
};

Rect EnPixeles(const Escala& escala, Lugar lugar, Lugar padre = {}) {
  const int izquierda = padre.izquierda + lugar.izquierda;
  const int arriba = padre.arriba + lugar.arriba;
  const int x = escala.PixelesX(izquierda);
  const int y = escala.PixelesY(arriba);
  return {x, y, escala.PixelesX(izquierda + lugar.ancho) - x, escala.PixelesY(arriba + lugar.alto) - y};
}

}  // namespace

PanelFltk::PanelFltk(int x, int y, int w, int h) : Fl_Group(x, y, w, h) { box(FL_FLAT_BOX); }

int PanelFltk::handle(int evento) {
  if (evento == FL_KEYBOARD && PasoDePestana() != 0) return 0;
  return Fl_Group::handle(evento);
}

VentanaPrincipal::VentanaPrincipal(const Escala& escala)
    : Fl_Double_Window(EnPixeles(escala, kArea).w, EnPixeles(escala, kArea).h, kTitulo) {
  // Each widget goes into its parent, after the children made before it: FLTK's tab order.
  for (const Pieza& pieza : kDisposicion) {
    Fl_Group::current(pieza.padre == kVentana ? static_cast<Fl_Group*>(this) : &Panel(pieza.padre));
    controles_[Indice(pieza.id)] = Crear(escala, pieza);
  }
  end();

  Boton(cmdSalir).shortcut(FL_Escape);
  // Children keep their places while a border drag lasts, until the size lock undoes it.
  resizable(nullptr);
  xclass("Pelorin");
  size_range(w(), h(), w(), h());
}

// FLTK's groups own the widgets created inside them and delete them with the window.
Fl_Widget* VentanaPrincipal::Crear(const Escala& escala, const Pieza& pieza) {
  const Rect r = EnPixeles(escala, pieza.twips, pieza.padre == kVentana ? Lugar{} : PiezaDe(pieza.padre).twips);
  switch (pieza.tipo) {
    case Tipo::CuadroTexto: {
      auto* cuadro = new Fl_Input(r.x, r.y, r.w, r.h);
      cuadro->when(FL_WHEN_NEVER);
      cuadro->value(pieza.texto);
      return cuadro;
    }
    case Tipo::Boton:
      return new Fl_Button(r.x, r.y, r.w, r.h, pieza.texto);
    case Tipo::BotonPorDefecto:
      return new Fl_Return_Button(r.x, r.y, r.w, r.h, pieza.texto);
    case Tipo::Casilla:
      return new Fl_Check_Button(r.x, r.y, r.w, r.h, pieza.texto);
    case Tipo::Lista:
    case Tipo::ListaOrdenada:
      return new ListaFltk(r.x, r.y, r.w, r.h);
    case Tipo::Pestanas: {
      const Rect pagina = EnPixeles(escala, PrimeraPagina().twips);
      // The tabs take the strip's top down to where the page's inner margin begins.
      const int alto_de_pestana = (pagina.y - r.y) - (pagina.x - r.x);
      return new TiraDePestanas(r.x, r.y, r.w, r.h, alto_de_pestana, {kPestanas[0], kPestanas[1]});
    }
    case Tipo::Panel: {
      auto* panel = new PanelFltk(r.x, r.y, r.w, r.h);
      // The first page is in front until the model says otherwise.
      if (pieza.id != PrimeraPagina().id) panel->hide();
      return panel;
    }
  }
  return nullptr;
}

bool VentanaPrincipal::Minimizada() const {
  // FLTK 1.3 declares shown() without const, though it only reads.
  return const_cast<VentanaPrincipal*>(this)->shown() && (!visible() || minimizando_);
}

void VentanaPrincipal::Minimizar() {
  minimizando_ = true;
  iconize();
}

void VentanaPrincipal::draw() {
  Fl_Double_Window::draw();
  pintada_ = true;
}

int VentanaPrincipal::handle(int evento) {
  if (evento == FL_HIDE) minimizando_ = false;
  if (evento == FL_KEYBOARD) {
    if (const int paso = PasoDePestana()) {
      if (Pestanas(TabStrip1).active_r()) Pestanas(TabStrip1).Avanzar(paso);
      return 1;
    }
    // Enter presses the push button that has the focus, as on Windows; from any other control
    // it goes on to "Ejecutar", the default button. FLTK's buttons take only Space themselves.
    const int tecla = Fl::event_key();
    if ((tecla == FL_Enter || tecla == FL_KP_Enter) &&
        (Fl::event_state() & (FL_SHIFT | FL_CTRL | FL_ALT | FL_META)) == 0) {
      for (const Pieza& pieza : kDisposicion) {
        if (pieza.tipo != Tipo::Boton || Fl::focus() != &Control(pieza.id) || !Control(pieza.id).active_r()) continue;
        Control(pieza.id).do_callback();
        return 1;
      }
    }
  }
  return Fl_Double_Window::handle(evento);
}

void VentanaPrincipal::resize(int x, int y, int w, int h) {
  const bool cambia = w != this->w() || h != this->h();
  Fl_Double_Window::resize(x, y, w, h);
  if (cambia && !redimensionando_ && al_redimensionar) al_redimensionar();
}

void VentanaPrincipal::RedimensionarDesdeElModelo(int w, int h) {
  redimensionando_ = true;
  size(w, h);
  redimensionando_ = false;
}

}  // namespace pelorin
