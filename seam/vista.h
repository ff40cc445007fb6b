#pragma once

// A toolkit window that mirrors the in-memory window. The in-memory elements stay the state the
// logic reads; a view is told of every change, shows it, and hands the user's changes back
// through the elements' own setters. A view can attach at any moment, which is what lets the
// start-up run (and an auto-run launch end the program) before any toolkit window exists.

#include <optional>
#include <string>
#include <string_view>

#include "seam/elementos.h"
#include "window/disposicion.h"

namespace pelorin {

// A control is named by its id in the layout table.
class Vista {
 public:
  virtual ~Vista() = default;

  virtual void TextoCambiado(std::string_view texto) = 0;
  virtual void ListaLimpiada(disposicion::Id lista) = 0;
  virtual void LineaAgregada(disposicion::Id lista, int posicion, std::string_view linea) = 0;
  virtual void SeleccionCambiada(disposicion::Id lista, int indice) = 0;
  virtual void ValorCambiado(disposicion::Id casilla, int valor) = 0;
  virtual void BotonHabilitado(disposicion::Id boton, bool habilitado) = 0;
  virtual void ControlesHabilitados(bool activar) = 0;
  virtual void PanelAlFrente(int panel) = 0;
  virtual void PestanaSeleccionada(int pestana) = 0;

  virtual void Mostrar(bool minimizada) = 0;
  virtual void Minimizar() = 0;
  virtual bool Minimizada() const = 0;
  virtual int Ancho() const = 0;
  virtual int Alto() const = 0;
  virtual void EstablecerAncho(int twips) = 0;
  virtual void EstablecerAlto(int twips) = 0;
  virtual void Cerrar() = 0;
  virtual void MostrarMensaje(std::string_view texto) = 0;
  virtual void ProcesarEventos() = 0;
  virtual std::optional<std::string> ElegirArchivo(const PeticionDeArchivo& peticion) = 0;
};

}  // namespace pelorin
