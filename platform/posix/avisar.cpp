#include "platform/posix/avisar.h"

#include <cstdio>
#include <string>

namespace pelorin {

// Not through iostreams: their start-up, locale included, would cost every start of pelorin.
void Avisar(std::string_view origen, std::string_view motivo) {
  std::string linea = "pelorin: ";
  linea.append(origen).append(": ").append(motivo).push_back('\n');
  std::fwrite(linea.data(), 1, linea.size(), stderr);
}

}  // namespace pelorin
