#pragma once

// The value types whose data is text. A registry keeps the data it is given, the NULs that end
// a text included: a reader gets back exactly what was stored, however many terminators that
// is, or none.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "seam/registro.h"

namespace pelorin {

inline constexpr std::uint32_t kRegExpandSz = 2;
inline constexpr std::uint32_t kRegMultiSz = 7;

// How many NULs end a text written whole: one ends a string, and a string list ends with an
// empty string after the last one. 0 for a type that is not text.
inline std::size_t TerminadoresDe(std::uint32_t tipo) {
  if (tipo == kRegSz || tipo == kRegExpandSz) return 1;
  return tipo == kRegMultiSz ? 2 : 0;
}

// A string as Windows stores one set whole: with its NUL.
inline std::string DatosDeTexto(std::string_view texto) { return std::string(texto) + '\0'; }

// The string a REG_SZ's data holds: up to its first NUL, or all of it when it has none.
inline std::string_view TextoDeDatos(std::string_view datos) { return datos.substr(0, datos.find('\0')); }

// The data without the terminators it ends with, up to those of its type: the text to show.
inline std::string_view SinTerminadores(std::uint32_t tipo, std::string_view datos) {
  for (std::size_t nul = TerminadoresDe(tipo); nul > 0 && datos.ends_with('\0'); --nul) datos.remove_suffix(1);
  return datos;
}

}  // namespace pelorin
