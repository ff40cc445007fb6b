#pragma once

// One entry of [Default Applications] (or of another group: [Added Associations]) read or changed
// in the text of a mimeapps.list, every other line, comment and order kept as it was.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "xdg/lista_de_mimeapps.h"

namespace pelorin::xdg {

// The raw value of tipo's entry, as written.
std::optional<std::string> LeerPredeterminada(std::string_view texto, std::string_view tipo,
                                              std::string_view grupo = kGrupoPredeterminadas);
// The types of the [Default Applications] entries, as written, in the file's order, each once.
std::vector<std::string> TiposPredeterminados(std::string_view texto);
// The text with tipo's entry set to valor (nothing: removed). The entry takes the place of the
// first one there was; other entries of the same type in that group go. A group the removal
// leaves empty goes as well.
std::string PonerPredeterminada(std::string_view texto, std::string_view tipo, const std::optional<std::string>& valor,
                                std::string_view grupo = kGrupoPredeterminadas);

}  // namespace pelorin::xdg
