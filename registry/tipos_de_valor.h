#pragma once

// The value types whose data is text, and the one rule of how it is held: without the NULs
// that end it on Windows, which every reader adds back and every writer strips.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "registry/registro.h"

namespace pelorin {

inline constexpr std::uint32_t kRegExpandSz = 2;
inline constexpr std::uint32_t kRegMultiSz = 7;

// One NUL ends a string; a string list ends with an empty string after the last one. 0 for a
// type that is not text.
inline std::size_t TerminadoresDe(std::uint32_t tipo) {
  if (tipo == kRegSz || tipo == kRegExpandSz) return 1;
  return tipo == kRegMultiSz ? 2 : 0;
}

// The data as held: up to the terminators of its type, those it ends with, removed.
inline std::string_view SinTerminadores(std::uint32_t tipo, std::string_view datos) {
  for (std::size_t nul = TerminadoresDe(tipo); nul > 0 && datos.ends_with('\0'); --nul) datos.remove_suffix(1);
  return datos;
}

}  // namespace pelorin
