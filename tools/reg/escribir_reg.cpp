#include "tools/reg/escribir_reg.h"

#include <cstdio>

#include "tools/reg/rutas.h"
#include "tools/reg/utf.h"

namespace pelorin::reg {

namespace {

// Where regedit wraps a hex line: once it reaches this column, so no line passes 80 with its
// backslash. Wrapped alike, an export of what regedit wrote compares line for line with its file.
constexpr std::size_t kAnchoDeLinea = 77;

bool CabeEnUnaLinea(std::string_view texto) {
  return EsUtf8(texto) && texto.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

std::string EntreComillas(std::string_view texto) {
  std::string salida = "\"";
  for (const char c : texto) {
    if (c == '\\' || c == '"') salida += '\\';
    salida += c;
  }
  return salida + '"';
}

std::string Hex(std::uint32_t tipo, std::string_view bytes, std::size_t ya_escrito) {
  char prefijo[16];
  if (tipo == kRegBinary) {
    std::snprintf(prefijo, sizeof prefijo, "hex:");
  } else {
    std::snprintf(prefijo, sizeof prefijo, "hex(%x):", static_cast<unsigned>(tipo));
  }
  std::string salida = prefijo;
  std::size_t columna = ya_escrito + salida.size();
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    char byte[4];
    std::snprintf(byte, sizeof byte, "%02x", static_cast<unsigned char>(bytes[i]));
    salida += byte;
    columna += 2;
    if (i + 1 == bytes.size()) break;
    salida += ',';
    ++columna;
    if (columna >= kAnchoDeLinea) {
      salida += "\\\n  ";
      columna = 2;
    }
  }
  return salida;
}

// The data after "name"=, or nullopt when the text is not UTF-8. A quoted string stands for its
// text and one NUL, which is how regedit reads it back; any other text goes out as its bytes.
std::optional<std::string> Datos(const ValorReg& valor, std::size_t ya_escrito) {
  if (valor.tipo == kRegSz && valor.datos.ends_with('\0')) {
    const std::string_view texto = std::string_view(valor.datos).substr(0, valor.datos.size() - 1);
    if (CabeEnUnaLinea(texto)) return EntreComillas(texto);
  }
  if (valor.tipo == kRegDword && valor.datos.size() == 4) {
    std::uint32_t numero = 0;
    for (int byte = 3; byte >= 0; --byte) numero = numero << 8 | static_cast<unsigned char>(valor.datos[byte]);
    char texto[16];
    std::snprintf(texto, sizeof texto, "dword:%08x", static_cast<unsigned>(numero));
    return texto;
  }
  if (!EsTipoDeTexto(valor.tipo)) return Hex(valor.tipo, valor.datos, ya_escrito);
  const auto utf16 = Utf8AUtf16le(valor.datos);
  if (!utf16) return std::nullopt;
  return Hex(valor.tipo, *utf16, ya_escrito);
}

// What regedit writes and reads back as it was written: UTF-16LE after its byte order mark,
// lines ending in CR LF. The text has no CR of its own, since no name or quoted string holds one.
std::string ComoRegedit(std::string_view texto) {
  std::string lineas;
  for (const char c : texto) {
    if (c == '\n') lineas += '\r';
    lineas += c;
  }
  // The text was checked to be UTF-8 as it was written.
  return "\xFF\xFE" + *Utf8AUtf16le(lineas);
}

}  // namespace

Escritura EscribirReg(const std::vector<ClaveConValores>& claves, Codificacion codificacion) {
  std::string texto = "Windows Registry Editor Version 5.00\n";
  for (const auto& clave : claves) {
    const std::string ruta = EscribirRuta(clave.ruta);
    if (!CabeEnUnaLinea(ruta)) return {{}, "la clave «" + ruta + "» tiene un nombre que no se puede escribir"};
    texto += "\n[" + ruta + "]\n";
    for (const auto& valor : clave.valores) {
      const auto quien = [&] { return "el valor «" + valor.nombre + "» de la clave «" + ruta + "»"; };
      if (!CabeEnUnaLinea(valor.nombre)) return {{}, quien() + " tiene un nombre que no se puede escribir"};
      const std::string nombre = valor.nombre.empty() ? "@" : EntreComillas(valor.nombre);
      const auto datos = Datos(valor, nombre.size() + 1);
      if (!datos) return {{}, quien() + " no es texto UTF-8 válido"};
      texto += nombre + "=" + *datos + "\n";
    }
  }
  // Regedit ends its files with an empty line.
  texto += '\n';
  if (codificacion == Codificacion::Utf16le) return {ComoRegedit(texto), {}};
  return {std::move(texto), {}};
}

}  // namespace pelorin::reg
