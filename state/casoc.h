#pragma once

#include <string>

namespace pelorin {

// One pair of texts. In the programs list Key is a verb and Exec its command line;
// in the catalog Key is an extension with its dot and Exec its file type.
struct cAsoc {
  std::string Key;
  std::string Exec;
  // What the programs list shows in Key's place, when not empty: the program's name, where the
  // registry knows one (a desktop entry's).
  std::string Nombre{};
};

// The line a list shows for an item: Key (or Nombre) + " (" + Exec + ")".
inline std::string LineaDeLista(const cAsoc& item) {
  return (item.Nombre.empty() ? item.Key : item.Nombre) + " (" + item.Exec + ")";
}

}  // namespace pelorin
