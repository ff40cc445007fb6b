#include "launch/ajustes_de_pelorin.h"

#include <string>

#include "state/texto.h"

namespace pelorin {

// The text's leading number, rounded to the nearest integer with halves to the even neighbour
// (the rounding of the 16-bit conversion these values were always read with). A check box holds
// only 0, 1 and 2; any other number still counts as set wherever the program tests against 0,
// so it reads as 1 instead of failing:
//   "" and "abc" -> 0, "0.5" -> 0, "1.5" and "2.5" -> 2, "-3" -> 1, "99999999" -> 1.
// The rounding is written as the intervals that round to 0, 1 and 2, not with nearbyint: that
// one call alone would make every start load libm.
int ValorDeCasilla(std::string_view guardado) {
  const double numero = ValorNumerico(guardado);
  if (numero >= -0.5 && numero <= 0.5) return 0;
  if (numero >= 1.5 && numero <= 2.5) return 2;
  return 1;
}

int LeerCasilla(Ajustes& ajustes, std::string_view seccion, std::string_view clave, std::string_view por_defecto) {
  return ValorDeCasilla(ajustes.Leer(kAplicacion, seccion, clave, por_defecto));
}

bool GuardarCasilla(Ajustes& ajustes, std::string_view seccion, std::string_view clave, int valor) {
  return ajustes.Guardar(kAplicacion, seccion, clave, std::to_string(valor));
}

}  // namespace pelorin
