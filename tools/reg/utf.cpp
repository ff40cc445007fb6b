#include "tools/reg/utf.h"

#include <cstdint>

namespace pelorin::reg {

namespace {

// Decodes the sequence at texto[i], advancing i past it; nullopt when it is malformed.
std::optional<char32_t> LeerUtf8(std::string_view texto, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(texto[k]); };
  const unsigned char primero = byte(i);
  if (primero < 0x80) {
    ++i;
    return primero;
  }
  std::size_t largo;
  char32_t c;
  char32_t minimo;
  if ((primero & 0xE0) == 0xC0) {
    largo = 2, c = primero & 0x1F, minimo = 0x80;
  } else if ((primero & 0xF0) == 0xE0) {
    largo = 3, c = primero & 0x0F, minimo = 0x800;
  } else if ((primero & 0xF8) == 0xF0) {
    largo = 4, c = primero & 0x07, minimo = 0x10000;
  } else {
    return std::nullopt;
  }
  if (i + largo > texto.size()) return std::nullopt;
  for (std::size_t k = 1; k < largo; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  if (c < minimo || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  i += largo;
  return c;
}

void EscribirUtf8(char32_t c, std::string& salida) {
  if (c < 0x80) {
    salida += static_cast<char>(c);
  } else if (c < 0x800) {
    salida += static_cast<char>(0xC0 | (c >> 6));
    salida += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    salida += static_cast<char>(0xE0 | (c >> 12));
    salida += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    salida += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    salida += static_cast<char>(0xF0 | (c >> 18));
    salida += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    salida += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    salida += static_cast<char>(0x80 | (c & 0x3F));
  }
}

void EscribirUnidad(std::uint16_t unidad, std::string& salida) {
  salida += static_cast<char>(unidad & 0xFF);
  salida += static_cast<char>(unidad >> 8);
}

}  // namespace

std::size_t PrimerByteNoUtf8(std::string_view texto) {
  for (std::size_t i = 0; i < texto.size();) {
    const std::size_t inicio = i;
    if (!LeerUtf8(texto, i)) return inicio;
  }
  return std::string_view::npos;
}

std::optional<std::string> Utf16leAUtf8(std::string_view bytes, std::size_t* valido_hasta) {
  std::string salida;
  const auto unidad = [&](std::size_t k) {
    return static_cast<char32_t>(static_cast<unsigned char>(bytes[k]) | static_cast<unsigned char>(bytes[k + 1]) << 8);
  };
  std::size_t i = 0;
  const auto fallar = [&]() -> std::optional<std::string> {
    if (valido_hasta) *valido_hasta = i;
    return std::nullopt;
  };
  for (; i + 1 < bytes.size();) {
    char32_t c = unidad(i);
    std::size_t largo = 2;
    if (c >= 0xDC00 && c <= 0xDFFF) return fallar();
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 3 >= bytes.size()) return fallar();
      const char32_t baja = unidad(i + 2);
      if (baja < 0xDC00 || baja > 0xDFFF) return fallar();
      c = 0x10000 + ((c - 0xD800) << 10) + (baja - 0xDC00);
      largo = 4;
    }
    EscribirUtf8(c, salida);
    i += largo;
  }
  if (i != bytes.size()) return fallar();
  return salida;
}

std::optional<std::string> Utf8AUtf16le(std::string_view texto) {
  std::string salida;
  for (std::size_t i = 0; i < texto.size();) {
    const auto c = LeerUtf8(texto, i);
    if (!c) return std::nullopt;
    if (*c < 0x10000) {
      EscribirUnidad(static_cast<std::uint16_t>(*c), salida);
    } else {
      const char32_t resto = *c - 0x10000;
      EscribirUnidad(static_cast<std::uint16_t>(0xD800 + (resto >> 10)), salida);
      EscribirUnidad(static_cast<std::uint16_t>(0xDC00 + (resto & 0x3FF)), salida);
    }
  }
  return salida;
}

}  // namespace pelorin::reg
