#pragma once

#include <array>
#include <functional>

#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Return_Button.H>

#include "platform/fltk/lista_fltk.h"
#include "platform/fltk/tira_de_pestanas.h"
#include "window/disposicion.h"
#include "window/escala.h"

namespace pelorin {

// A tab page: a borderless panel over the tab strip's page frame.
class PanelFltk final : public Fl_Group {
 public:
  PanelFltk(int x, int y, int w, int h);
  // Ctrl+Tab belongs to the window, not to focus navigation inside the page.
  int handle(int evento) override;
};

// The one window and its controls at their places, in tab order, one widget per row of the
// layout table of the kind its row gives. It only lays them out; what they do is wired by the
// view.
class VentanaPrincipal final : public Fl_Double_Window {
 public:
  explicit VentanaPrincipal(const Escala& escala);

  // A control by its id, as the widget its kind makes.
  Fl_Widget& Control(disposicion::Id id) const { return *controles_[disposicion::Indice(id)]; }
  Fl_Input& CuadroTexto(disposicion::Id cuadro) const { return static_cast<Fl_Input&>(Control(cuadro)); }
  Fl_Button& Boton(disposicion::Id boton) const { return static_cast<Fl_Button&>(Control(boton)); }
  Fl_Check_Button& Casilla(disposicion::Id casilla) const { return static_cast<Fl_Check_Button&>(Control(casilla)); }
  ListaFltk& Lista(disposicion::Id lista) const { return static_cast<ListaFltk&>(Control(lista)); }
  TiraDePestanas& Pestanas(disposicion::Id pestanas) const { return static_cast<TiraDePestanas&>(Control(pestanas)); }
  PanelFltk& Panel(disposicion::Id panel) const { return static_cast<PanelFltk&>(Control(panel)); }

  bool Minimizada() const;
  void Minimizar();
  // Whether the window has been painted on the screen once: the window manager has mapped it.
  bool Pintada() const { return pintada_; }

  int handle(int evento) override;
  void draw() override;
  // The window manager's resizes reach al_redimensionar; the view's own do not.
  void resize(int x, int y, int w, int h) override;
  void RedimensionarDesdeElModelo(int w, int h);
  std::function<void()> al_redimensionar;

 private:
  Fl_Widget* Crear(const Escala& escala, const disposicion::Pieza& pieza);

  // Owned by the window, as FLTK's groups own the widgets made inside them.
  std::array<Fl_Widget*, disposicion::kDisposicion.size()> controles_{};
  // Until the window manager has unmapped the window, a minimize just asked for still counts.
  bool minimizando_ = false;
  bool redimensionando_ = false;
  bool pintada_ = false;
};

}  // namespace pelorin
