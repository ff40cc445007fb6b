#pragma once

#include <string_view>

#include "seam/ajustes.h"

// Where Pelorin keeps its options and remembered choices in the settings store, and how a
// check box's value is written there and read back.
namespace pelorin {

// A name, not a file: the store is addressed by it.
inline constexpr std::string_view kAplicacion = "Pelorin.ini";
// Shared with an extension named "General", whose choice and the general options are then the
// same values; stored settings rely on these names.
inline constexpr std::string_view kSeccionGeneral = "General";

// The check-box value a stored text stands for. Every check-box read goes through here.
int ValorDeCasilla(std::string_view guardado);

int LeerCasilla(Ajustes& ajustes, std::string_view seccion, std::string_view clave, std::string_view por_defecto);
// The value as decimal text; false when the store refused it.
bool GuardarCasilla(Ajustes& ajustes, std::string_view seccion, std::string_view clave, int valor);

}  // namespace pelorin
