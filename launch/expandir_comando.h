#pragma once

#include <string>
#include <string_view>

#include "seam/convencion.h"

namespace pelorin {

// Every occurrence of buscado replaced by nuevo, compared without regard to letter case; the
// search goes on after the inserted text, so it is never expanded again.
std::string Reemplazar(std::string_view texto, std::string_view buscado, std::string_view nuevo);

// The command with the file in place of %1 (the quoted form "%1" first, when present). The file
// always reaches the program as the one argument its %1 stands for: it is escaped for the place
// where that %1 stands, by the rules of the platform's command-line splitter.
std::string ExpandirComando(std::string_view comando, std::string_view archivo, Convencion convencion);

}  // namespace pelorin
