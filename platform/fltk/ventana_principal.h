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
#include "window/escala.h"

namespace pelorin {

// A tab page: a borderless panel over the tab strip's page frame.
class PanelFltk final : public Fl_Group {
 public:
  PanelFltk(int x, int y, int w, int h);
  // Ctrl+Tab belongs to the window, not to focus navigation inside the page.
  int handle(int evento) override;
};

// The one window and its controls at their places, in tab order. It only lays them out; what
// they do is wired by the view.
class VentanaPrincipal final : public Fl_Double_Window {
 public:
  explicit VentanaPrincipal(const Escala& escala);

  // Every control, for enabling and disabling them all at once.
  std::array<Fl_Widget*, 13> Controles() const;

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

  Fl_Check_Button* chkNoMostrar;
  Fl_Input* Text1;
  Fl_Button* cmdExaminar;
  TiraDePestanas* TabStrip1;
  std::array<PanelFltk*, 2> ContSolapa;
  Fl_Button* cmdGuardarSelec;
  Fl_Check_Button* chkExtAuto;
  ListaFltk* List1;
  Fl_Return_Button* cmdExec;
  ListaFltk* List2;
  Fl_Button* cmdAsociar;
  Fl_Button* cmdDesasociar;
  Fl_Button* cmdSalir;
  Fl_Check_Button* chkDescargar;

 private:
  // Until the window manager has unmapped the window, a minimize just asked for still counts.
  bool minimizando_ = false;
  bool redimensionando_ = false;
  bool pintada_ = false;
};

}  // namespace pelorin
