#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "seam/registro.h"

namespace pelorin {

// The default value of HKEY_CLASSES_ROOT\subclave, read into a 300-byte buffer; a missing key,
// a missing, empty or too long value all read as the empty text. Never fails.
std::string LeerValorRegistro(Registro& registro, std::string_view subclave);

struct ResultadoEnumeracion {
  Estado estado;
  std::string nombre;
};

// One RegEnumKeyA call into a 300-space buffer; the status comes back unchanged.
ResultadoEnumeracion EnumerarClave(Registro& registro, Clave clave, std::uint32_t indice);

// The names EnumerarClave gives for index 0, 1, 2, ... up to the first 259, in that order; a
// failing index still gives its (possibly empty) name and the walk goes on. A registry that
// never answers 259 (a key deleted while it is listed) must not keep it going forever, so it
// stops after kFallosSeguidosMaximos failures in a row and leaves that run of failures out.
std::vector<std::string> NombresDeSubclaves(Registro& registro, Clave clave);
inline constexpr std::uint32_t kFallosSeguidosMaximos = 64;

}  // namespace pelorin
