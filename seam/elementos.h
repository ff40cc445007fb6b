#pragma once

#include <optional>
#include <string>
#include <string_view>

// The window elements the logic reads and writes. Each toolkit implements them (platform/fltk,
// platform/win32ui) and model/ keeps them in memory, so the same logic runs in tests.
namespace pelorin {

class CuadroTexto {
 public:
  virtual ~CuadroTexto() = default;
  virtual void EstablecerTexto(std::string_view texto) = 0;
};

// A list of lines with single selection; -1 means no line is selected.
class Lista {
 public:
  virtual ~Lista() = default;
  virtual void Limpiar() = 0;
  virtual void Agregar(std::string_view linea) = 0;
  virtual int Cantidad() const = 0;
  virtual std::string Linea(int indice) const = 0;
  virtual int Seleccionado() const = 0;
  virtual void Seleccionar(int indice) = 0;
};

// 0 unchecked, 1 checked, 2 greyed.
class Casilla {
 public:
  virtual ~Casilla() = default;
  virtual int Valor() const = 0;
  virtual void EstablecerValor(int valor) = 0;
};

class Boton {
 public:
  virtual ~Boton() = default;
  virtual void Habilitar(bool habilitado) = 0;
};

class Panel {
 public:
  virtual ~Panel() = default;
  virtual void TraerAlFrente() = 0;
};

// Tabs are numbered from 1.
class Pestanas {
 public:
  virtual ~Pestanas() = default;
  virtual int Seleccionada() const = 0;
  virtual void Seleccionar(int pestana) = 0;
};

// The window itself. Sizes are outer sizes in twips.
class Ventana {
 public:
  virtual ~Ventana() = default;
  virtual void Mostrar() = 0;
  virtual void Minimizar() = 0;
  virtual bool Minimizada() const = 0;
  virtual int Ancho() const = 0;
  virtual int Alto() const = 0;
  virtual void EstablecerAncho(int twips) = 0;
  virtual void EstablecerAlto(int twips) = 0;
  // Closes the window for good; the closing steps have already run.
  virtual void Cerrar() = 0;
  virtual bool Cerrada() const = 0;
  // Every control at once; a control without an enabled state is skipped.
  virtual void HabilitarControles(bool activar) = 0;
  // Modal, one OK button, no icon.
  virtual void MostrarMensaje(std::string_view texto) = 0;
  // Lets pending window events (painting, input) run before the logic continues.
  virtual void ProcesarEventos() = 0;
};

// What the open-file dialog is asked to show. The filter is pairs of description and pattern
// separated by vertical bars; indice_filtro counts from 1.
struct PeticionDeArchivo {
  std::string carpeta_inicial;
  std::string titulo;
  std::string filtro;
  int indice_filtro = 1;
};

class DialogoAbrir {
 public:
  virtual ~DialogoAbrir() = default;
  // The chosen path, or nothing when the user cancelled or the dialog could not be shown.
  virtual std::optional<std::string> Mostrar(const PeticionDeArchivo& peticion) = 0;
};

// The elements of the one window, as the logic names them.
struct Elementos {
  CuadroTexto& Text1;
  Lista& List1;
  Lista& List2;
  Casilla& chkExtAuto;
  Casilla& chkDescargar;
  Casilla& chkNoMostrar;
  Boton& cmdAsociar;
  Boton& cmdDesasociar;
  Panel& ContSolapa0;
  Panel& ContSolapa1;
  Pestanas& TabStrip1;
  Ventana& ventana;
  DialogoAbrir& CommonDialog1;
};

}  // namespace pelorin
