#include "tools/reg/consulta.h"

#include <cstdio>

#include "tools/reg/rutas.h"

namespace pelorin::reg {

namespace {

std::string NombreDeTipo(std::uint32_t tipo) {
  switch (tipo) {
    case kRegNone:
      return "REG_NONE";
    case kRegSz:
      return "REG_SZ";
    case kRegExpandSz:
      return "REG_EXPAND_SZ";
    case kRegBinary:
      return "REG_BINARY";
    case kRegDword:
      return "REG_DWORD";
    case kRegMultiSz:
      return "REG_MULTI_SZ";
    case kRegQword:
      return "REG_QWORD";
    default: {
      char texto[16];
      std::snprintf(texto, sizeof texto, "0x%x", static_cast<unsigned>(tipo));
      return texto;
    }
  }
}

// Little-endian numbers in hex, a string up to its NUL, a string list with "\0" between its
// strings, anything else as hex bytes.
std::string Datos(const ValorReg& valor) {
  const bool numero =
      (valor.tipo == kRegDword && valor.datos.size() == 4) || (valor.tipo == kRegQword && valor.datos.size() == 8);
  if (numero) {
    unsigned long long n = 0;
    for (auto byte = valor.datos.rbegin(); byte != valor.datos.rend(); ++byte)
      n = n << 8 | static_cast<unsigned char>(*byte);
    char texto[24];
    std::snprintf(texto, sizeof texto, "0x%llx", n);
    return texto;
  }
  if (valor.tipo == kRegMultiSz) {
    std::string texto;
    for (const char c : SinTerminadores(valor.tipo, valor.datos))
      texto += c == '\0' ? std::string("\\0") : std::string(1, c);
    return texto;
  }
  if (EsTipoDeTexto(valor.tipo)) return std::string(TextoDeDatos(valor.datos));
  std::string texto;
  for (const char c : valor.datos) {
    char byte[4];
    std::snprintf(byte, sizeof byte, "%02X", static_cast<unsigned char>(c));
    texto += byte;
  }
  return texto;
}

}  // namespace

std::string EscribirConsulta(const RutaDeClave& ruta, const std::vector<ValorReg>& valores,
                             const std::vector<std::string>& subclaves) {
  const std::string nombre = EscribirRuta(ruta);
  std::string texto = nombre + "\n";
  for (const auto& valor : valores) {
    texto += "    " + (valor.nombre.empty() ? std::string("(Predeterminado)") : valor.nombre) + "    " +
             NombreDeTipo(valor.tipo) + "    " + Datos(valor) + "\n";
  }
  if (!subclaves.empty()) texto += "\n";
  for (const auto& subclave : subclaves) texto += nombre + "\\" + subclave + "\n";
  return texto;
}

}  // namespace pelorin::reg
