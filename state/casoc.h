#pragma once

#include <string>

namespace pelorin {

// One pair of texts. In the programs list Key is a verb and Exec its command line;
// in the catalog Key is an extension with its dot and Exec its file type.
struct cAsoc {
  std::string Key;
  std::string Exec;
};

// The line a list shows for an item: Key + " (" + Exec + ")".
inline std::string LineaDeLista(const cAsoc& item) { return item.Key + " (" + item.Exec + ")"; }

}  // namespace pelorin
