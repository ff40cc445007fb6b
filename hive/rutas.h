#pragma once

// A subkey path as Wine's registry takes a narrow one: its length limits and its segments.

#include <cstddef>
#include <string_view>
#include <vector>

#include "seam/registro.h"

namespace pelorin::colmena {

// Wine's limits, in UTF-16 units: a narrow path is converted into a buffer of 261 units, so 261
// or more characters answer 234; the server refuses a name of more than 256 with 87.
inline constexpr std::size_t kRutaMaxima = 260;
inline constexpr std::size_t kNombreMaximo = 256;

// How many UTF-16 units the registry would see for a UTF-8 text.
std::size_t UnidadesUtf16(std::string_view texto);

// A NUL would cut the narrow text short (the Win32 build refuses it the same way): 87; a path
// too long for Wine's conversion buffer: 234.
Estado ComprobarRuta(std::string_view ruta);

// The non-empty segments of a subkey path; a leading backslash is refused with 161, as Windows
// does.
Estado Partir(std::string_view ruta, std::vector<std::string_view>& partes);

}  // namespace pelorin::colmena
