#pragma once

// The Win32 window: a view of the window model (model/) made of plain Win32 controls, for
// the Windows build.
//
// Supports: every control at its place in twips, converted with the system's dots per inch; the
// two pages as borderless panels over a comctl32 tab control; the tab order, with Tab and
// Shift+Tab as in a dialog; Enter for the focused push button or else "Ejecutar" while its page
// is shown; Esc for "Salir"; Ctrl+Tab and Ctrl+Shift+Tab to change the page from anywhere;
// selection by mouse and double-click in the lists, and the list box's own keys (arrows, Home,
// End, Page Up, Page Down), with type-ahead (teclado_de_lista.h) instead of its first-letter
// search; the lists scroll sideways when a line is wider than they are; the fixed size (no
// maximize box, border drags undone by the logic's size lock); minimizing; the close box;
// MessageBoxA without icon; GetOpenFileNameW, its path handed back in UTF-8.
// Does not support: accelerator keys (the captions have none), the themed page background of
// visual styles (the pages keep the dialog colour).

#include <windows.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "model/modelo_de_ventana.h"
#include "seam/eventos.h"
#include "window/disposicion.h"
#include "window/escala.h"

namespace pelorin::win32ui {

class VistaWin32 final : public Vista {
  struct Llave {
    explicit Llave() = default;
  };

 public:
  // The window with every control, not shown yet; null when Windows refuses to create it.
  static std::unique_ptr<VistaWin32> Crear(HINSTANCE instancia, ModeloDeVentana& modelo, Eventos& eventos,
                                           const Escala& escala);
  // The outer width and height, in twips, of a window whose client area the layout gives.
  static std::pair<int, int> TamanoExterior(const Escala& escala);

  VistaWin32(Llave, HINSTANCE instancia, ModeloDeVentana& modelo, Eventos& eventos, const Escala& escala);
  ~VistaWin32() override;
  VistaWin32(const VistaWin32&) = delete;
  VistaWin32& operator=(const VistaWin32&) = delete;

  // Runs the window's messages until it is closed.
  void Ejecutar();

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
  // The outer size, frame and caption included, as GetWindowRect measures it.
  int Ancho() const override;
  int Alto() const override;
  void EstablecerAncho(int twips) override;
  void EstablecerAlto(int twips) override;
  void Cerrar() override;
  void MostrarMensaje(std::string_view texto) override;
  void ProcesarEventos() override;
  void ElegirArchivo(const PeticionDeDialogo& peticion, RutaElegida& elegida) override;

 private:
  struct BorrarFuente {
    void operator()(HFONT fuente) const { DeleteObject(fuente); }
  };
  using Fuente = std::unique_ptr<std::remove_pointer_t<HFONT>, BorrarFuente>;

  static SIZE MarcoExterior(const Escala& escala);
  static LRESULT CALLBACK Procedimiento(HWND ventana, UINT mensaje, WPARAM w, LPARAM l);
  static LRESULT CALLBACK ProcedimientoDeLista(HWND lista, UINT mensaje, WPARAM w, LPARAM l);
  void TomarLosCaracteresDe(disposicion::Id lista);
  void CaracterEnLista(disposicion::Id lista, wchar_t caracter);
  LRESULT Mensaje(UINT mensaje, WPARAM w, LPARAM l);
  void CrearControles(HINSTANCE instancia);
  void RecortarLasPestanas();
  void Despachar(MSG& mensaje);

  void Orden(int id, int notificacion);
  void CasillaPulsada(disposicion::Id casilla);
  void List1Cambiada(bool doble_clic);
  void List2Cambiada();
  void PestanaElegida();
  void CambiarDePagina();
  void CierrePedido();
  LRESULT BotonPorDefecto() const;
  void Activada(bool activa);

  HWND Control(disposicion::Id id) const { return controles_[disposicion::Indice(id)]; }
  void Redimensionar(int ancho_px, int alto_px);

  ModeloDeVentana& modelo_;
  Eventos& eventos_;
  Escala escala_;
  HWND ventana_ = nullptr;
  std::array<HWND, disposicion::kDisposicion.size()> controles_{};
  Fuente fuente_;
  Fuente fuente_fija_;
  // By control, for the lists: the widest line in pixels, how far the list scrolls sideways; and
  // the list box's own window procedure, which gets every message but the characters typed.
  std::array<int, disposicion::kDisposicion.size()> ancho_de_lineas_{};
  std::array<WNDPROC, disposicion::kDisposicion.size()> procedimiento_de_lista_{};
  // The line being measured, kept so that a fill allocates it once.
  std::wstring linea_ancha_;
  // The first half of a character outside the Basic Multilingual Plane, typed as two WM_CHARs.
  wchar_t sustituto_alto_ = 0;
  bool redimension_pendiente_ = false;
  // The control that had the focus when the window lost it or the logic disabled every control.
  HWND foco_ = nullptr;
};

}  // namespace pelorin::win32ui
