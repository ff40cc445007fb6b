#include "launch/ajustes_de_pelorin.h"

#include <cmath>
#include <string>

#include "state/texto.h"

namespace pelorin {

// The text's leading number, rounded to the nearest integer with halves to the even neighbour
// (the rounding of the 16-bit conversion these values were always read with). A check box holds
// only 0, 1 and 2; any other number still counts as set wherever the program tests against 0,
// so it reads as 1 instead of failing:
//   "" and "abc" -> 0, "0.5" -> 0, "1.5" and "2.5" -> 2, "-3" -> 1, "99999999" -> 1.
int ValorDeCasilla(std::string_view guardado) {
  const double redondeado = std::nearbyint(ValorNumerico(guardado));
  if (redondeado == 0 || redondeado == 1 || redondeado == 2) return static_cast<int>(redondeado);
  return 1;
}

int LeerCasilla(Ajustes& ajustes, std::string_view seccion, std::string_view clave, std::string_view por_defecto) {
  return ValorDeCasilla(ajustes.Leer(kAplicacion, seccion, clave, por_defecto));
}

bool GuardarCasilla(Ajustes& ajustes, std::string_view seccion, std::string_view clave, int valor) {
  return ajustes.Guardar(kAplicacion, seccion, clave, std::to_string(valor));
}

}  // namespace pelorin
