#pragma once

// Window elements kept in memory. Tests drive the logic through them and read back what it did;
// the real program uses them for the start-up steps that run before any toolkit window exists.
// Every visible change is also written to a journal, so tests can check the order of effects
// (a status text shown before the controls are disabled, for example).

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "state/elementos.h"

namespace pelorin {

class Diario {
 public:
  void Anotar(std::string entrada) { entradas_.push_back(std::move(entrada)); }
  const std::vector<std::string>& entradas() const { return entradas_; }
  void Vaciar() { entradas_.clear(); }

 private:
  std::vector<std::string> entradas_;
};

class CuadroTextoEnMemoria final : public CuadroTexto {
 public:
  CuadroTextoEnMemoria(std::string nombre, Diario& diario) : nombre_(std::move(nombre)), diario_(diario) {}
  void EstablecerTexto(std::string_view texto) override;
  const std::string& texto() const { return texto_; }

 private:
  std::string nombre_;
  Diario& diario_;
  std::string texto_ = "Text1";
};

class ListaEnMemoria final : public Lista {
 public:
  ListaEnMemoria(std::string nombre, bool ordenada, Diario& diario)
      : nombre_(std::move(nombre)), ordenada_(ordenada), diario_(diario) {}
  void Limpiar() override;
  void Agregar(std::string_view linea) override;
  int Cantidad() const override { return static_cast<int>(lineas_.size()); }
  std::string Linea(int indice) const override;
  int Seleccionado() const override { return seleccionado_; }
  void Seleccionar(int indice) override;
  const std::vector<std::string>& lineas() const { return lineas_; }

 private:
  std::string nombre_;
  bool ordenada_;
  Diario& diario_;
  std::vector<std::string> lineas_;
  int seleccionado_ = -1;
};

class CasillaEnMemoria final : public Casilla {
 public:
  CasillaEnMemoria(std::string nombre, Diario& diario) : nombre_(std::move(nombre)), diario_(diario) {}
  int Valor() const override { return valor_; }
  void EstablecerValor(int valor) override;

 private:
  std::string nombre_;
  Diario& diario_;
  int valor_ = 0;
};

class BotonEnMemoria final : public Boton {
 public:
  BotonEnMemoria(std::string nombre, bool habilitado, Diario& diario)
      : nombre_(std::move(nombre)), diario_(diario), habilitado_(habilitado) {}
  void Habilitar(bool habilitado) override;
  bool habilitado() const { return habilitado_; }

 private:
  std::string nombre_;
  Diario& diario_;
  bool habilitado_;
};

class PanelEnMemoria final : public Panel {
 public:
  PanelEnMemoria(int indice, int& al_frente, Diario& diario) : indice_(indice), al_frente_(al_frente), diario_(diario) {}
  void TraerAlFrente() override;

 private:
  int indice_;
  int& al_frente_;
  Diario& diario_;
};

class PestanasEnMemoria final : public Pestanas {
 public:
  explicit PestanasEnMemoria(Diario& diario) : diario_(diario) {}
  int Seleccionada() const override { return seleccionada_; }
  void Seleccionar(int pestana) override;

 private:
  Diario& diario_;
  int seleccionada_ = 1;
};

class DialogoEnMemoria final : public DialogoAbrir {
 public:
  explicit DialogoEnMemoria(Diario& diario) : diario_(diario) {}
  std::optional<std::string> Mostrar(const PeticionDeArchivo& peticion) override;
  // The answers of the next uses, in order: a path, or nothing for a cancel. With none queued
  // the dialog is cancelled.
  void Responder(std::optional<std::string> respuesta) { respuestas_.push_back(std::move(respuesta)); }
  const std::vector<PeticionDeArchivo>& peticiones() const { return peticiones_; }

 private:
  Diario& diario_;
  std::deque<std::optional<std::string>> respuestas_;
  std::vector<PeticionDeArchivo> peticiones_;
};

// The whole window: every element, with its start state as the layout gives it.
class VentanaEnMemoria final : public Ventana {
 public:
  // A window whose client area is 5895 x 4590 twips gets this outer size from a typical frame.
  static constexpr int kAnchoExterior = 6015;
  static constexpr int kAltoExterior = 5085;

  VentanaEnMemoria();
  VentanaEnMemoria(const VentanaEnMemoria&) = delete;
  VentanaEnMemoria& operator=(const VentanaEnMemoria&) = delete;

  void Mostrar() override;
  void Minimizar() override;
  bool Minimizada() const override { return minimizada_; }
  int Ancho() const override { return ancho_; }
  int Alto() const override { return alto_; }
  void EstablecerAncho(int twips) override;
  void EstablecerAlto(int twips) override;
  void Cerrar() override;
  bool Cerrada() const override { return cerrada_; }
  void HabilitarControles(bool activar) override;
  void MostrarMensaje(std::string_view texto) override;
  void ProcesarEventos() override;

  Elementos elementos();

  // What a border drag does before the logic's size lock answers it.
  void Redimensionar(int ancho, int alto);

  bool mostrada() const { return mostrada_; }
  bool controles_habilitados() const { return controles_habilitados_; }
  int panel_al_frente() const { return panel_al_frente_; }
  const std::vector<std::string>& mensajes() const { return mensajes_; }

  Diario diario;
  CuadroTextoEnMemoria Text1{"Text1", diario};
  ListaEnMemoria List1{"List1", false, diario};
  ListaEnMemoria List2{"List2", true, diario};
  CasillaEnMemoria chkExtAuto{"chkExtAuto", diario};
  CasillaEnMemoria chkDescargar{"chkDescargar", diario};
  CasillaEnMemoria chkNoMostrar{"chkNoMostrar", diario};
  BotonEnMemoria cmdAsociar{"cmdAsociar", false, diario};
  BotonEnMemoria cmdDesasociar{"cmdDesasociar", false, diario};
  PanelEnMemoria ContSolapa0{0, panel_al_frente_, diario};
  PanelEnMemoria ContSolapa1{1, panel_al_frente_, diario};
  PestanasEnMemoria TabStrip1{diario};
  DialogoEnMemoria CommonDialog1{diario};

 private:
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
