#pragma once

// A toolkit window that mirrors the window model. The model's elements stay the state the
// logic reads; a view is told of every change, shows it, and hands the user's changes back to
// the model (modelo_para_vista.h). A view can attach at any moment, which is what lets the
// start-up run (and an auto-run launch end the program) before any toolkit window exists.
// Only virtual calls and plain data cross these two interfaces, since the Linux view is a module
// with a C++ runtime of its own.

#include <optional>
#include <string>
#include <string_view>

#include "seam/elementos.h"
#include "window/disposicion.h"

namespace pelorin {

// A PeticionDeArchivo (elementos.h) as plain data, for a view in another module.
struct PeticionDeDialogo {
  std::string_view carpeta_inicial;
  std::string_view titulo;
  std::string_view filtro;
  int indice_filtro;
};

// Where a view hands the path the user chose. The receiver copies it, so no text allocated on
// one side of the module boundary is freed on the other.
class RutaElegida {
 public:
  virtual void Recibir(std::string_view ruta) = 0;

 protected:
  ~RutaElegida() = default;
};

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
  // The open-file dialog: the chosen path goes to elegida, nothing when the user cancels or no
  // dialog can be shown.
  virtual void ElegirArchivo(const PeticionDeDialogo& peticion, RutaElegida& elegida) = 0;

  // The same, for the model's side: the path, or nothing.
  std::optional<std::string> ElegirArchivo(const PeticionDeArchivo& peticion) {
    struct Copia final : RutaElegida {
      void Recibir(std::string_view ruta) override { elegida.emplace(ruta); }
      std::optional<std::string> elegida;
    } copia;
    ElegirArchivo({peticion.carpeta_inicial, peticion.titulo, peticion.filtro, peticion.indice_filtro}, copia);
    return std::move(copia.elegida);
  }
};

}  // namespace pelorin
