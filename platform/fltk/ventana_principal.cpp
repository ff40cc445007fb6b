#include "platform/fltk/ventana_principal.h"

#include <FL/Fl.H>

#include "window/disposicion.h"

namespace pelorin {

namespace {

using Lugar = disposicion::Rectangulo;

constexpr const Lugar& LugarDe(disposicion::Id id) { return disposicion::PiezaDe(id).twips; }
constexpr const char* TextoDe(disposicion::Id id) { return disposicion::PiezaDe(id).texto; }

constexpr Lugar kVentana{0, 0, disposicion::kAnchoDelArea, disposicion::kAltoDelArea};
constexpr Lugar kText1 = LugarDe(disposicion::Text1);
constexpr Lugar kCmdExaminar = LugarDe(disposicion::cmdExaminar);
constexpr Lugar kTabStrip1 = LugarDe(disposicion::TabStrip1);
// Both pages lie at the same place.
constexpr Lugar kContSolapa = LugarDe(disposicion::ContSolapa0);
constexpr Lugar kList1 = LugarDe(disposicion::List1);
constexpr Lugar kChkExtAuto = LugarDe(disposicion::chkExtAuto);
constexpr Lugar kCmdGuardarSelec = LugarDe(disposicion::cmdGuardarSelec);
constexpr Lugar kCmdExec = LugarDe(disposicion::cmdExec);
constexpr Lugar kList2 = LugarDe(disposicion::List2);
constexpr Lugar kCmdAsociar = LugarDe(disposicion::cmdAsociar);
constexpr Lugar kCmdDesasociar = LugarDe(disposicion::cmdDesasociar);
constexpr Lugar kChkNoMostrar = LugarDe(disposicion::chkNoMostrar);
constexpr Lugar kChkDescargar = LugarDe(disposicion::chkDescargar);
constexpr Lugar kCmdSalir = LugarDe(disposicion::cmdSalir);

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

// FLTK's groups own the widgets created inside them and delete them with the window.
template <typename Control, typename... Extra>
Control* Crear(const Escala& escala, Lugar lugar, Lugar padre, Extra... extra) {
  const Rect r = EnPixeles(escala, lugar, padre);
  return new Control(r.x, r.y, r.w, r.h, extra...);
}

}  // namespace

PanelFltk::PanelFltk(int x, int y, int w, int h) : Fl_Group(x, y, w, h) { box(FL_FLAT_BOX); }

int PanelFltk::handle(int evento) {
  if (evento == FL_KEYBOARD && PasoDePestana() != 0) return 0;
  return Fl_Group::handle(evento);
}

VentanaPrincipal::VentanaPrincipal(const Escala& escala)
    : Fl_Double_Window(EnPixeles(escala, kVentana).w, EnPixeles(escala, kVentana).h, disposicion::kTitulo) {
  const Lugar ventana{};
  chkNoMostrar = Crear<Fl_Check_Button>(escala, kChkNoMostrar, ventana, TextoDe(disposicion::chkNoMostrar));
  Text1 = Crear<Fl_Input>(escala, kText1, ventana);
  Text1->when(FL_WHEN_NEVER);
  Text1->value(TextoDe(disposicion::Text1));
  cmdExaminar = Crear<Fl_Button>(escala, kCmdExaminar, ventana, TextoDe(disposicion::cmdExaminar));

  const Rect tira = EnPixeles(escala, kTabStrip1);
  const Rect pagina = EnPixeles(escala, kContSolapa);
  // The tabs take the strip's top down to where the page's inner margin begins.
  const int alto_de_pestana = (pagina.y - tira.y) - (pagina.x - tira.x);
  TabStrip1 = new TiraDePestanas(tira.x, tira.y, tira.w, tira.h, alto_de_pestana,
                                 {disposicion::kPestanas[0], disposicion::kPestanas[1]});

  ContSolapa[0] = Crear<PanelFltk>(escala, kContSolapa, ventana);
  cmdGuardarSelec = Crear<Fl_Button>(escala, kCmdGuardarSelec, kContSolapa, TextoDe(disposicion::cmdGuardarSelec));
  chkExtAuto = Crear<Fl_Check_Button>(escala, kChkExtAuto, kContSolapa, TextoDe(disposicion::chkExtAuto));
  List1 = Crear<ListaFltk>(escala, kList1, kContSolapa);
  cmdExec = Crear<Fl_Return_Button>(escala, kCmdExec, kContSolapa, TextoDe(disposicion::cmdExec));
  ContSolapa[0]->end();

  ContSolapa[1] = Crear<PanelFltk>(escala, kContSolapa, ventana);
  List2 = Crear<ListaFltk>(escala, kList2, kContSolapa);
  cmdAsociar = Crear<Fl_Button>(escala, kCmdAsociar, kContSolapa, TextoDe(disposicion::cmdAsociar));
  cmdDesasociar = Crear<Fl_Button>(escala, kCmdDesasociar, kContSolapa, TextoDe(disposicion::cmdDesasociar));
  ContSolapa[1]->end();
  ContSolapa[1]->hide();

  cmdSalir = Crear<Fl_Button>(escala, kCmdSalir, ventana, TextoDe(disposicion::cmdSalir));
  cmdSalir->shortcut(FL_Escape);
  chkDescargar = Crear<Fl_Check_Button>(escala, kChkDescargar, ventana, TextoDe(disposicion::chkDescargar));
  end();

  cmdAsociar->deactivate();
  cmdDesasociar->deactivate();
  // Children keep their places while a border drag lasts, until the size lock undoes it.
  resizable(nullptr);
  xclass("Pelorin");
  size_range(w(), h(), w(), h());
}

std::array<Fl_Widget*, 13> VentanaPrincipal::Controles() const {
  return {chkNoMostrar, Text1, cmdExaminar, TabStrip1,     cmdGuardarSelec, chkExtAuto,  List1,
          cmdExec,      List2, cmdAsociar,  cmdDesasociar, cmdSalir,        chkDescargar};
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
      if (TabStrip1->active_r()) TabStrip1->Avanzar(paso);
      return 1;
    }
    // Enter presses the push button that has the focus, as on Windows; from any other control
    // it goes on to "Ejecutar", the default button. FLTK's buttons take only Space themselves.
    const int tecla = Fl::event_key();
    if ((tecla == FL_Enter || tecla == FL_KP_Enter) && (Fl::event_state() & (FL_SHIFT | FL_CTRL | FL_ALT | FL_META)) == 0) {
      for (Fl_Button* boton : {cmdExaminar, cmdGuardarSelec, cmdAsociar, cmdDesasociar, cmdSalir}) {
        if (Fl::focus() != boton || !boton->active_r()) continue;
        boton->do_callback();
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
