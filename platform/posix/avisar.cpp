#include "platform/posix/avisar.h"

#include <cstdio>
#include <string>

namespace pelorin {

// Not through iostreams: their start-up, locale included, would cost every auto-run start about
// 90 k instructions for the messages of a failure.
void Avisar(std::string_view texto) {
  std::string linea = "pelorin: ";
  linea.append(texto).push_back('\n');
  std::fwrite(linea.data(), 1, linea.size(), stderr);
}

void Avisar(std::string_view origen, std::string_view motivo) {
  std::string texto(origen);
  texto.append(": ").append(motivo);
  Avisar(texto);
}

}  // namespace pelorin
