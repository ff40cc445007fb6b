#include "state/texto.h"

#include <cctype>
#include <cstdint>

namespace pelorin {

namespace {

// Upper case of a two-byte UTF-8 letter whose upper case is also two bytes, or the code point
// itself. Covers Latin-1, Latin Extended-A, Greek and Cyrillic, the letters the Windows registry
// folds in the names users actually type.
char32_t MayusculaDeDosBytes(char32_t c) {
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  if (c == 0xFF) return 0x178;
  // Latin Extended-A pairs: upper case on the even code point in these runs...
  if ((c >= 0x100 && c <= 0x137 && c != 0x131) || (c >= 0x14A && c <= 0x177)) return c % 2 ? c - 1 : c;
  // ...and on the odd one in these.
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return c % 2 ? c : c - 1;
  if (c == 0x3C2) return 0x3A3;
  if (c == 0x3AC) return 0x386;
  if (c >= 0x3AD && c <= 0x3AF) return c - 0x25;
  if (c == 0x3CC) return 0x38C;
  if (c == 0x3CD || c == 0x3CE) return c - 0x3F;
  if (c >= 0x3B1 && c <= 0x3CB) return c - 0x20;
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;
  return c;
}

// The inverse of MayusculaDeDosBytes.
char32_t MinusculaDeDosBytes(char32_t c) {
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  if (c == 0x178) return 0xFF;
  if ((c >= 0x100 && c <= 0x137 && c != 0x130) || (c >= 0x14A && c <= 0x177)) return c % 2 ? c : c + 1;
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return c % 2 ? c + 1 : c;
  if (c == 0x386) return 0x3AC;
  if (c >= 0x388 && c <= 0x38A) return c + 0x25;
  if (c == 0x38C) return 0x3CC;
  if (c == 0x38E || c == 0x38F) return c + 0x3F;
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 0x20;
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  return c;
}

// Applies one letter mapping to ASCII and to the two-byte UTF-8 letters, in place.
template <typename Ascii, typename DosBytes>
std::string CambiarLetras(std::string_view texto, Ascii ascii, DosBytes dos_bytes) {
  std::string resultado(texto);
  for (std::size_t i = 0; i < resultado.size(); ++i) {
    const auto byte = static_cast<unsigned char>(resultado[i]);
    if (byte < 0x80) {
      resultado[i] = static_cast<char>(ascii(byte));
      continue;
    }
    const bool inicio_de_dos_bytes = (byte & 0xE0) == 0xC0;
    if (!inicio_de_dos_bytes || i + 1 >= resultado.size()) continue;
    const auto siguiente = static_cast<unsigned char>(resultado[i + 1]);
    if ((siguiente & 0xC0) != 0x80) continue;
    const char32_t c = dos_bytes((char32_t(byte & 0x1F) << 6) | (siguiente & 0x3F));
    resultado[i] = static_cast<char>(0xC0 | (c >> 6));
    resultado[i + 1] = static_cast<char>(0x80 | (c & 0x3F));
    ++i;
  }
  return resultado;
}

}  // namespace

// ASCII by its own table, not the C library's: that one follows the process's locale, and a
// window toolkit may set one in which a letter folds otherwise, or not at all.
std::string Mayusculas(std::string_view texto) {
  return CambiarLetras(
      texto, [](unsigned char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }, MayusculaDeDosBytes);
}

std::string Minusculas(std::string_view texto) {
  return CambiarLetras(
      texto, [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }, MinusculaDeDosBytes);
}

std::string OrdenDeRegistro(std::string_view nombre) { return Minusculas(Mayusculas(nombre)); }

bool IgualesSinMayusculas(std::string_view a, std::string_view b) {
  return a.size() == b.size() && Mayusculas(a) == Mayusculas(b);
}

std::size_t BuscarSinMayusculas(std::string_view texto, std::string_view buscado, std::size_t desde) {
  if (desde == 0) desde = 1;
  if (desde > texto.size() + 1) return 0;
  const auto posicion = Mayusculas(texto).find(Mayusculas(buscado), desde - 1);
  return posicion == std::string::npos ? 0 : posicion + 1;
}

double ValorNumerico(std::string_view texto) {
  std::size_t i = texto.find_first_not_of(' ');
  if (i == std::string_view::npos) return 0;
  double signo = 1;
  if (texto[i] == '+' || texto[i] == '-') {
    signo = texto[i] == '-' ? -1 : 1;
    ++i;
  }
  double valor = 0;
  for (; i < texto.size() && std::isdigit(static_cast<unsigned char>(texto[i])); ++i)
    valor = valor * 10 + (texto[i] - '0');
  if (i < texto.size() && texto[i] == '.') {
    double escala = 0.1;
    for (++i; i < texto.size() && std::isdigit(static_cast<unsigned char>(texto[i])); ++i, escala /= 10)
      valor += (texto[i] - '0') * escala;
  }
  return signo * valor;
}

}  // namespace pelorin
