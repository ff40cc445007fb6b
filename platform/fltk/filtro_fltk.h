#pragma once

#include <string>
#include <string_view>

namespace pelorin {

// The open-file dialog's filter ("description|pattern|description|pattern...") in the syntax of
// FLTK's file choosers: one "description<TAB>pattern" per line, each a filter of its own, whose
// caption shows the pattern once, as the Windows dialog's does.
std::string FiltroFltk(std::string_view filtro);

}  // namespace pelorin
