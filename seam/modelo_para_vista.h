#pragma once

// The window model as a toolkit view reaches it: what the view reads (the lists' lines) and
// what the user did, handed back. With Vista (vista.h) and Eventos (eventos.h) it is the whole
// boundary between the pelorin executable and the window module, which binds no symbol of the
// executable: only virtual calls with plain data cross it, and nothing returned owns memory of
// the other side.

#include <string_view>

#include "seam/vista.h"
#include "window/disposicion.h"

namespace pelorin {

class Eventos;

// The navigation keys of a list (model/teclado_de_lista.h says how a list answers them).
enum class Movimiento { Arriba, Abajo, Inicio, Fin, PaginaArriba, PaginaAbajo };

class ModeloParaVista {
 public:
  virtual int CantidadDeLineas(disposicion::Id lista) const = 0;
  // The model's own text, valid until the list next changes; empty past the last line.
  virtual std::string_view Linea(disposicion::Id lista, int indice) const = 0;

  // What the user did, told to the logic through eventos by the model's one rule for every
  // toolkit (model/modelo_de_ventana.h).
  virtual void List1Elegida(int linea, bool doble_clic, Eventos& eventos) = 0;
  virtual void List2Elegida(int linea, Eventos& eventos) = 0;
  virtual void MovimientoEnLista(disposicion::Id lista, Movimiento tecla, int visibles, Eventos& eventos) = 0;
  // One whole UTF-8 character, typed now.
  virtual void CaracterEnLista(disposicion::Id lista, std::string_view caracter, Eventos& eventos) = 0;
  virtual void PestanaElegida(int pestana, Eventos& eventos) = 0;
  virtual void CasillaCambiada(disposicion::Id casilla, int valor) = 0;
  virtual void CierrePedido(Eventos& eventos) = 0;

 protected:
  // A view never owns the model.
  ~ModeloParaVista() = default;
};

}  // namespace pelorin
