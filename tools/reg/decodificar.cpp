#include "tools/reg/decodificar.h"

#include <algorithm>

#include "tools/reg/utf.h"

namespace pelorin::reg {

namespace {

constexpr std::string_view kMarcaUtf8 = "\xEF\xBB\xBF";
constexpr std::string_view kMarcaUtf16le = "\xFF\xFE";
constexpr std::string_view kMarcaUtf16be = "\xFE\xFF";

int LineaDe(std::string_view texto, std::size_t posicion) {
  return 1 + static_cast<int>(std::count(texto.begin(), texto.begin() + posicion, '\n'));
}

TextoDelArchivo Fallo(int linea, std::string mensaje) { return {{}, ErrorDeLinea{linea, std::move(mensaje)}}; }

}  // namespace

TextoDelArchivo DecodificarArchivo(std::string_view bytes) {
  std::string texto;
  if (bytes.starts_with(kMarcaUtf16le)) {
    std::size_t valido = 0;
    auto decodificado = Utf16leAUtf8(bytes.substr(kMarcaUtf16le.size()), &valido);
    if (!decodificado) {
      // The line of the fault is the line of the text that decoded before it.
      const auto previo = Utf16leAUtf8(bytes.substr(kMarcaUtf16le.size(), valido));
      return Fallo(LineaDe(*previo, previo->size()), "texto UTF-16LE mal formado");
    }
    texto = std::move(*decodificado);
  } else if (bytes.starts_with(kMarcaUtf16be)) {
    return Fallo(1, "UTF-16 big-endian no admitido; guarde el archivo como UTF-16LE o UTF-8");
  } else {
    if (bytes.starts_with(kMarcaUtf8)) bytes.remove_prefix(kMarcaUtf8.size());
    const auto malo = PrimerByteNoUtf8(bytes);
    if (malo != std::string_view::npos) return Fallo(LineaDe(bytes, malo), "texto que no es UTF-8 válido");
    texto = bytes;
  }
  const auto nul = texto.find('\0');
  if (nul != std::string::npos) {
    return Fallo(LineaDe(texto, nul), "carácter NUL en el texto (¿UTF-16 sin marca de orden de bytes?)");
  }
  return {std::move(texto), std::nullopt};
}

}  // namespace pelorin::reg
