#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text rules shared by the whole program. Text is UTF-8. Positions count from 1 and 0 means
// "not found", as in the rest of the program's logic.
namespace pelorin {

// Removes leading and trailing spaces; only the space character counts as a blank. Inline, for
// the window module, which links none of the core.
inline std::string_view RecortarBlancos(std::string_view texto) {
  const auto inicio = texto.find_first_not_of(' ');
  if (inicio == std::string_view::npos) return {};
  const auto fin = texto.find_last_not_of(' ');
  return texto.substr(inicio, fin - inicio + 1);
}

// Upper case, one character for one and byte length kept, so a position in the upper-cased text
// is the same position in the text itself. Folds ASCII and the two-byte Latin, Greek and Cyrillic
// letters the way the Windows registry does.
std::string Mayusculas(std::string_view texto);
// Lower case by the same table, read the other way.
std::string Minusculas(std::string_view texto);

// The order in which the registry lists subkeys: by the lower case of the folded name, as
// Wine's registry does (so "_x" comes before "A").
std::string OrdenDeRegistro(std::string_view nombre);

// Comparison and search without regard to letter case, by the folding of Mayusculas.
bool IgualesSinMayusculas(std::string_view a, std::string_view b);
std::size_t BuscarSinMayusculas(std::string_view texto, std::string_view buscado, std::size_t desde = 1);
inline bool ContieneSinMayusculas(std::string_view texto, std::string_view buscado) {
  return BuscarSinMayusculas(texto, buscado) != 0;
}

// The decimal number at the start of a text, leading spaces skipped, 0 when there is none.
// An optional sign and a fractional part are read; anything after the number is ignored.
double ValorNumerico(std::string_view texto);

}  // namespace pelorin
