#pragma once

// The Linux window: an FLTK 1.3 view of the window model (model/), built into the
// pelorin-ventana module (modulo.h), which reaches the model only through ModeloParaVista.
//
// Supports: every control at its place in twips, converted with the screen's dots per inch; the
// tab order; Enter for the focused push button, else for "Ejecutar", and Esc for "Salir"; tabs
// by mouse, by Left/Right on the strip and by Ctrl+Tab (Ctrl+Page Down/Up) anywhere; selection
// by mouse, by the keys of a Windows list box and by type-ahead (teclado_de_lista.h), and
// double-click in the lists; the fixed size (no maximize, border drags undone by the logic's size lock);
// minimizing; the close box; a message box without icon; and FLTK's native open-file chooser
// (GTK's when GTK is installed, FLTK's own otherwise).
// Does not support: accelerator keys (the captions have none), a horizontal scroll extent set
// by the logic (the lists scroll sideways on their own when a line is wider than the list).

#include <array>
#include <string_view>

#include "platform/fltk/ventana_principal.h"
#include "seam/eventos.h"
#include "seam/modelo_para_vista.h"
#include "seam/vista.h"
#include "window/escala.h"

namespace pelorin {

class VistaFltk final : public Vista {
 public:
  // The display is open and the style chosen (estilo_fltk.h) before the view is made.
  VistaFltk(ModeloParaVista& modelo, Eventos& eventos, Escala escala);

  void TextoCambiado(std::string_view texto) override;
  void ListaLimpiada(disposicion::Id lista) override;
  void LineaAgregada(disposicion::Id lista, int posicion, std::string_view linea) override;
  void SeleccionCambiada(disposicion::Id lista, int indice) override;
  void ValorCambiado(disposicion::Id casilla, int valor) override;
  void BotonHabilitado(disposicion::Id boton, bool habilitado) override;
  void ControlesHabilitados(bool activar) override;
  void PanelAlFrente(int panel) override;
  void PestanaSeleccionada(int pestana) override;

  void Mostrar(bool minimizada) override;
  void Minimizar() override;
  bool Minimizada() const override;
  // The window manager owns the frame on X11, so the window's size is its client area.
  int Ancho() const override;
  int Alto() const override;
  void EstablecerAncho(int twips) override;
  void EstablecerAlto(int twips) override;
  void Cerrar() override;
  void MostrarMensaje(std::string_view texto) override;
  void ProcesarEventos() override;
  void ElegirArchivo(const PeticionDeDialogo& peticion, RutaElegida& elegida) override;

 private:
  template <void (Eventos::*evento)()>
  static void Lanzar(Fl_Widget*, void* vista);
  static void CasillaPulsada(Fl_Widget* boton, void* casilla);
  void Conectar();
  void ConectarTeclado(disposicion::Id lista);
  void List1Pulsada();
  void List2Pulsada();
  void PestanaPulsada();
  void CierrePedido();

  // What a check box's callback needs: the view, and which box it is.
  struct CasillaDeLaVista {
    VistaFltk* vista = nullptr;
    disposicion::Id id{};
  };

  ModeloParaVista& modelo_;
  Eventos& eventos_;
  Escala escala_;
  VentanaPrincipal ventana_;
  Fl_Color tinta_de_casilla_;
  // By control: what each check box's callback is handed.
  std::array<CasillaDeLaVista, disposicion::kDisposicion.size()> casillas_{};
  // The control that had the focus when the logic disabled them all, given it back after.
  Fl_Widget* foco_previo_ = nullptr;
};

}  // namespace pelorin
