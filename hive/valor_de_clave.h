#pragma once

#include <cstdint>
#include <string>

#include "seam/registro.h"

namespace pelorin {

// A named value of a key; the empty name is the default value. Text types hold UTF-8 with the
// NULs they were given, terminators included (DatosDeTexto makes a string's); other types hold
// their raw bytes.
struct ValorDeClave {
  std::string nombre;
  std::uint32_t tipo = kRegSz;
  std::string datos;
};

}  // namespace pelorin
