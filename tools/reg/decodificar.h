#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tools/reg/operaciones.h"

namespace pelorin::reg {

struct TextoDelArchivo {
  std::string texto;
  std::optional<ErrorDeLinea> error;
};

// The text of a .reg file as UTF-8, from UTF-16LE with its byte order mark or UTF-8 with or
// without one. Malformed text and NUL characters are errors on their line: a NUL cannot stand
// in a key or value name, and is how a UTF-16 file without its mark shows up.
TextoDelArchivo DecodificarArchivo(std::string_view bytes);

}  // namespace pelorin::reg
