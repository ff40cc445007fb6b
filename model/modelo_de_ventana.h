#pragma once

// Window elements kept in memory: the state the logic reads and writes, in tests and in the real
// program, where a toolkit view (seam/vista.h) mirrors them once a window is needed. Each element
// is made from its row of the layout table (window/disposicion.h), which gives its id, its kind
// and its start state.

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/bloques_de_texto.h"
#include "model/teclado_de_lista.h"
#include "seam/elementos.h"
#include "seam/modelo_para_vista.h"
#include "seam/vista.h"
#include "window/disposicion.h"

namespace pelorin {

// Told of every change the logic makes to the window, in the order made, before the view is:
// what a test's journal writes down to check the order of effects (a status text shown before
// the controls are disabled, for example). The program attaches none, and then each change
// costs the model one test of an empty pointer.
class Observador {
 public:
  virtual ~Observador() = default;
  virtual void TextoCambiado(disposicion::Id cuadro, std::string_view texto) = 0;
  virtual void ListaLimpiada(disposicion::Id lista) = 0;
  virtual void SeleccionCambiada(disposicion::Id lista, int indice) = 0;
  virtual void ValorCambiado(disposicion::Id casilla, int valor) = 0;
  virtual void BotonHabilitado(disposicion::Id boton, bool habilitado) = 0;
  virtual void PanelAlFrente(disposicion::Id panel) = 0;
  virtual void PestanaSeleccionada(disposicion::Id pestanas, int pestana) = 0;
  virtual void DialogoMostrado() = 0;
  virtual void VentanaMostrada() = 0;
  virtual void VentanaMinimizada() = 0;
  virtual void VentanaCerrada() = 0;
  virtual void ControlesHabilitados(bool activar) = 0;
  virtual void MensajeMostrado(std::string_view texto) = 0;
  virtual void EventosProcesados() = 0;
};

// What every element shares: the view and the observer, when they are attached.
struct Enlace {
  Vista* vista = nullptr;
  Observador* observador = nullptr;
};

class CuadroTextoDelModelo final : public CuadroTexto {
 public:
  // Holding its caption, as a text box made from a form starts.
  CuadroTextoDelModelo(disposicion::Id id, Enlace& enlace)
      : id_(id), enlace_(enlace), texto_(disposicion::PiezaDe(id).texto) {}
  void EstablecerTexto(std::string_view texto) override;
  const std::string& texto() const { return texto_; }

 private:
  disposicion::Id id_;
  Enlace& enlace_;
  std::string texto_;
};

class ListaDelModelo final : public Lista {
 public:
  ListaDelModelo(disposicion::Id id, Enlace& enlace)
      : id_(id), ordenada_(disposicion::PiezaDe(id).tipo == disposicion::Tipo::ListaOrdenada), enlace_(enlace) {}
  void Limpiar() override;
  void Agregar(std::string_view linea) override;
  int Cantidad() const override { return static_cast<int>(antes_.size() + despues_.size()); }
  std::string Linea(int indice) const override;
  // The line where the list keeps it, valid until the list next changes; empty past the end.
  std::string_view Texto(int indice) const;
  int Seleccionado() const override { return seleccionado_; }
  void Seleccionar(int indice) override;
  std::vector<std::string> lineas() const;
  disposicion::Id id() const { return id_; }
  // What the characters typed in the list have searched for.
  BusquedaAlTeclear busqueda;

 private:
  // Where a line goes in a sorted list: after every line equal to it without regard to case.
  std::size_t Posicion(std::string_view linea) const;
  std::string_view En(std::size_t indice) const;
  void MoverElHueco(std::size_t posicion);

  disposicion::Id id_;
  bool ordenada_;
  Enlace& enlace_;
  // The lines, split where the last one went in: antes_ in order, despues_ in reverse order.
  // The catalog's lines arrive as a few sorted runs (the registry lists "_" before the letters,
  // the list sorts it after them), so most land where the last one did and cost O(1), where one
  // array would move every line after them.
  std::vector<std::string_view> antes_;
  std::vector<std::string_view> despues_;
  BloquesDeTexto textos_;
  int seleccionado_ = -1;
};

class CasillaDelModelo final : public Casilla {
 public:
  CasillaDelModelo(disposicion::Id id, Enlace& enlace) : id_(id), enlace_(enlace) {}
  int Valor() const override { return valor_; }
  void EstablecerValor(int valor) override;
  disposicion::Id id() const { return id_; }

 private:
  disposicion::Id id_;
  Enlace& enlace_;
  int valor_ = 0;
};

class BotonDelModelo final : public Boton {
 public:
  BotonDelModelo(disposicion::Id id, Enlace& enlace) : id_(id), enlace_(enlace) {}
  void Habilitar(bool habilitado) override;
  bool habilitado() const { return habilitado_; }
  disposicion::Id id() const { return id_; }

 private:
  disposicion::Id id_;
  Enlace& enlace_;
  // Disabled until an extension is chosen in the catalog.
  bool habilitado_ = false;
};

class Eventos;
class ModeloDeVentana;

class PanelDelModelo final : public Panel {
 public:
  // indice: the page it is, from 0.
  PanelDelModelo(disposicion::Id id, int indice, ModeloDeVentana& ventana)
      : id_(id), indice_(indice), ventana_(ventana) {}
  void TraerAlFrente() override;

 private:
  disposicion::Id id_;
  int indice_;
  ModeloDeVentana& ventana_;
};

class PestanasDelModelo final : public Pestanas {
 public:
  PestanasDelModelo(disposicion::Id id, Enlace& enlace) : id_(id), enlace_(enlace) {}
  int Seleccionada() const override { return seleccionada_; }
  void Seleccionar(int pestana) override;

 private:
  disposicion::Id id_;
  Enlace& enlace_;
  int seleccionada_ = 1;
};

class DialogoDelModelo final : public DialogoAbrir {
 public:
  explicit DialogoDelModelo(ModeloDeVentana& ventana) : ventana_(ventana) {}
  std::optional<std::string> Mostrar(const PeticionDeArchivo& peticion) override;
  // Without a view, the answers of the next uses, in order: a path, or nothing for a cancel.
  // With none queued the dialog is cancelled.
  void Responder(std::optional<std::string> respuesta) { respuestas_.push_back(std::move(respuesta)); }
  const std::vector<PeticionDeArchivo>& peticiones() const { return peticiones_; }

 private:
  ModeloDeVentana& ventana_;
  std::deque<std::optional<std::string>> respuestas_;
  std::vector<PeticionDeArchivo> peticiones_;
};

// The whole window: every element, with its start state as the layout gives it.
class ModeloDeVentana final : public Ventana, public ModeloParaVista {
 public:
  // A window whose client area is 5895 x 4590 twips gets this outer size from a typical frame.
  static constexpr int kAnchoExterior = 6015;
  static constexpr int kAltoExterior = 5085;

  ModeloDeVentana();
  ModeloDeVentana(const ModeloDeVentana&) = delete;
  ModeloDeVentana& operator=(const ModeloDeVentana&) = delete;

  void Mostrar() override;
  void Minimizar() override;
  bool Minimizada() const override;
  int Ancho() const override;
  int Alto() const override;
  void EstablecerAncho(int twips) override;
  void EstablecerAlto(int twips) override;
  void Cerrar() override;
  bool Cerrada() const override { return cerrada_; }
  void HabilitarControles(bool activar) override;
  void MostrarMensaje(std::string_view texto) override;
  void ProcesarEventos() override;

  Elementos elementos();

  // Attaches the toolkit view, telling it the whole state; from then on it is told of every
  // change. Until one is attached,
  // abrir_vista is asked for one when something must reach the screen (showing the window, a
  // message, the open-file dialog); it answers null when no display can be had.
  void Conectar(Vista& vista);
  std::function<Vista*()> abrir_vista;
  Vista* vista() const { return enlace.vista; }
  // From now on the observer is told of every change.
  void Observar(Observador& observador) { enlace.observador = &observador; }

  // What a border drag does before the logic's size lock answers it.
  void Redimensionar(int ancho, int alto);

  int CantidadDeLineas(disposicion::Id lista) const override;
  std::string_view Linea(disposicion::Id lista, int indice) const override;

  // What a view saw the user do, told to the logic as the window's events are; one rule for
  // every toolkit. A single click in List1 only moves the selection: the logic hears of the
  // double-click. List2 tells the logic of each change to a real line, by mouse or keyboard,
  // once. A close asked for runs the closing steps, then closes the window unless they did.
  void List1Elegida(int linea, bool doble_clic, Eventos& eventos) override;
  void List2Elegida(int linea, Eventos& eventos) override;
  // The keyboard in a list (teclado_de_lista.h): a navigation key, for a toolkit whose list
  // does not move as a Windows list box does, with the whole lines the list shows; a character
  // typed, for type-ahead, at cuando (when the view tells it, now). The line reached is chosen as
  // a single click on it would choose it.
  void MovimientoEnLista(disposicion::Id lista, Movimiento tecla, int visibles, Eventos& eventos) override;
  void CaracterEnLista(disposicion::Id lista, std::string_view caracter, BusquedaAlTeclear::Instante cuando,
                       Eventos& eventos);
  void CaracterEnLista(disposicion::Id lista, std::string_view caracter, Eventos& eventos) override;
  void PestanaElegida(int pestana, Eventos& eventos) override;
  // A check box the user ticked or cleared.
  void CasillaCambiada(disposicion::Id casilla, int valor) override;
  void CierrePedido(Eventos& eventos) override;

  bool mostrada() const { return mostrada_; }
  bool controles_habilitados() const { return controles_habilitados_; }
  int panel_al_frente() const { return panel_al_frente_; }
  const std::vector<std::string>& mensajes() const { return mensajes_; }

  // The element a view names by its id.
  ListaDelModelo& ListaDe(disposicion::Id lista);
  const ListaDelModelo& ListaDe(disposicion::Id lista) const;
  CasillaDelModelo& CasillaDe(disposicion::Id casilla);

  Enlace enlace;
  CuadroTextoDelModelo Text1{disposicion::Text1, enlace};
  ListaDelModelo List1{disposicion::List1, enlace};
  ListaDelModelo List2{disposicion::List2, enlace};
  CasillaDelModelo chkExtAuto{disposicion::chkExtAuto, enlace};
  CasillaDelModelo chkDescargar{disposicion::chkDescargar, enlace};
  CasillaDelModelo chkNoMostrar{disposicion::chkNoMostrar, enlace};
  BotonDelModelo cmdAsociar{disposicion::cmdAsociar, enlace};
  BotonDelModelo cmdDesasociar{disposicion::cmdDesasociar, enlace};
  PanelDelModelo ContSolapa0{disposicion::ContSolapa0, 0, *this};
  PanelDelModelo ContSolapa1{disposicion::ContSolapa1, 1, *this};
  PestanasDelModelo TabStrip1{disposicion::TabStrip1, enlace};
  DialogoDelModelo CommonDialog1{*this};

 private:
  friend class PanelDelModelo;
  friend class DialogoDelModelo;
  // The view, asking abrir_vista for one when there is none yet.
  Vista* VistaAbierta();
  // The elements of each kind a view names by id.
  std::array<ListaDelModelo*, 2> Listas() { return {&List1, &List2}; }
  std::array<const ListaDelModelo*, 2> Listas() const { return {&List1, &List2}; }
  std::array<CasillaDelModelo*, 3> Casillas() { return {&chkExtAuto, &chkDescargar, &chkNoMostrar}; }
  std::array<BotonDelModelo*, 2> Botones() { return {&cmdAsociar, &cmdDesasociar}; }
  void LineaElegida(disposicion::Id lista, int linea, Eventos& eventos);

  int panel_al_frente_ = 0;
  bool mostrada_ = false;
  bool minimizada_ = false;
  bool cerrada_ = false;
  bool controles_habilitados_ = true;
  int ancho_ = kAnchoExterior;
  int alto_ = kAltoExterior;
  std::vector<std::string> mensajes_;
};

}  // namespace pelorin
