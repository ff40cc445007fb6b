#pragma once

#include <string_view>

namespace pelorin {

// Appends the key names of a subkey path to partes: the text between backslashes, where an
// empty name (a doubled or trailing backslash) names no key, as the registry reads a path.
template <typename Partes>
void AnadirPartesDeRuta(std::string_view ruta, Partes& partes) {
  while (!ruta.empty()) {
    const auto fin = ruta.find('\\');
    if (fin != 0) partes.emplace_back(ruta.substr(0, fin));
    if (fin == std::string_view::npos) return;
    ruta.remove_prefix(fin + 1);
  }
}

}  // namespace pelorin
