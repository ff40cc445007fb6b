#include "model/teclado_de_lista.h"

#include <algorithm>

#include "state/texto.h"

namespace pelorin {

namespace {

bool EmpiezaSinPunto(std::string_view linea, std::string_view tecleado) {
  return linea.size() >= tecleado.size() && IgualesSinMayusculas(linea.substr(0, tecleado.size()), tecleado);
}

// Whether texto is caracter typed once or more, in either case.
bool Repetido(std::string_view texto, std::string_view caracter) {
  if (caracter.empty() || texto.size() % caracter.size() != 0) return false;
  for (std::size_t i = 0; i < texto.size(); i += caracter.size()) {
    if (!IgualesSinMayusculas(texto.substr(i, caracter.size()), caracter)) return false;
  }
  return true;
}

}  // namespace

int LineaTrasMovimiento(Movimiento tecla, int seleccionada, int cantidad, int visibles) {
  if (cantidad <= 0) return -1;
  if (seleccionada < 0 || seleccionada >= cantidad) return 0;
  const int pagina = std::max(visibles - 1, 1);
  int destino = seleccionada;
  switch (tecla) {
    case Movimiento::Arriba:
      destino = seleccionada - 1;
      break;
    case Movimiento::Abajo:
      destino = seleccionada + 1;
      break;
    case Movimiento::Inicio:
      destino = 0;
      break;
    case Movimiento::Fin:
      destino = cantidad - 1;
      break;
    case Movimiento::PaginaArriba:
      destino = seleccionada - pagina;
      break;
    case Movimiento::PaginaAbajo:
      destino = seleccionada + pagina;
      break;
  }
  return std::clamp(destino, 0, cantidad - 1);
}

bool EmpiezaPor(std::string_view linea, std::string_view tecleado) {
  return EmpiezaSinPunto(linea, tecleado) || (linea.starts_with('.') && EmpiezaSinPunto(linea.substr(1), tecleado));
}

std::optional<int> BusquedaAlTeclear::Teclear(std::string_view caracter, Instante cuando, const Lista& lista) {
  if (!ultima_ || cuando - *ultima_ > kPausa) tecleado_.clear();
  ultima_ = cuando;
  tecleado_ += caracter;
  const int cantidad = lista.Cantidad();
  const int actual = lista.Seleccionado();
  const bool una_letra = Repetido(tecleado_, caracter);
  const std::string_view buscado = una_letra ? caracter : std::string_view(tecleado_);
  const int desde = actual < 0 || actual >= cantidad ? 0 : una_letra ? actual + 1 : actual;
  for (int paso = 0; paso < cantidad; ++paso) {
    const int linea = (desde + paso) % cantidad;
    if (EmpiezaPor(lista.Linea(linea), buscado)) return linea;
  }
  return std::nullopt;
}

}  // namespace pelorin
