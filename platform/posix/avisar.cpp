#include "platform/posix/avisar.h"

#include <cstdio>
#include <string>

namespace pelorin {

// Not through iostreams: their start-up, locale included, would cost every auto-run start about
// 90 k instructions for the messages of a failure.
void Avisar(std::string_view texto) {
  std::string linea = "pelorin: ";
  // A file name may hold a line break or a terminal's escape: shown as escapes, the warning
  // stays one line and cannot rewrite the terminal.
  for (const char c : texto) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7f) {
      linea.push_back(c);
    } else if (c == '\n') {
      linea.append("\\n");
    } else if (c == '\t') {
      linea.append("\\t");
    } else {
      constexpr char kCifras[] = "0123456789abcdef";
      linea.append("\\x").push_back(kCifras[byte >> 4]);
      linea.push_back(kCifras[byte & 0xf]);
    }
  }
  linea.push_back('\n');
  std::fwrite(linea.data(), 1, linea.size(), stderr);
}

void Avisar(std::string_view origen, std::string_view motivo) {
  std::string texto(origen);
  texto.append(": ").append(motivo);
  Avisar(texto);
}

}  // namespace pelorin
