#pragma once

// How a list answers the keyboard, one rule for every view: the navigation keys as a Windows
// list box moves its selection, and type-ahead as a file manager's list searches.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "seam/elementos.h"
#include "seam/modelo_para_vista.h"

namespace pelorin {

// The line a navigation key selects in a list of cantidad lines that shows visibles whole lines;
// -1 for an empty list. With no line selected every key selects the first line, where a Windows
// list box keeps its caret then. A page moves by the lines shown less one, so the line at the
// edge stays in sight, and stops at the ends.
int LineaTrasMovimiento(Movimiento tecla, int seleccionada, int cantidad, int visibles);

// Whether a line starts with the typed text, without regard to case. A leading dot may be left
// out, so "txt" reaches ".txt (text/plain)" in the catalog.
bool EmpiezaPor(std::string_view linea, std::string_view tecleado);

// Type-ahead: characters typed at most kPausa apart make one text, searched for from the
// selection on, round to the top. While the text grows the selected line stays as long as it
// still starts with it ("tx" and then "txt" keep ".txt"). The first character after a pause, or
// one character typed again and again, moves on to the next line that starts with it, as a
// Windows list box does with first letters: "t", "t", "t" steps through the lines that start
// with t. With no line selected the search starts at the first line. A text no line starts with
// leaves the selection where it was.
class BusquedaAlTeclear {
 public:
  using Instante = std::chrono::steady_clock::time_point;
  static constexpr std::chrono::milliseconds kPausa{1000};

  // The line the text reaches with caracter (one whole UTF-8 character) typed at cuando;
  // nothing when no line matches.
  std::optional<int> Teclear(std::string_view caracter, Instante cuando, const Lista& lista);

 private:
  std::string tecleado_;
  std::optional<Instante> ultima_;
};

}  // namespace pelorin
