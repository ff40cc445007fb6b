#include "tools/reg/leer_reg.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "tools/reg/decodificar.h"
#include "tools/reg/rutas.h"
#include "tools/reg/utf.h"

namespace pelorin::reg {

namespace {

constexpr std::string_view kCabecera5 = "Windows Registry Editor Version 5.00";
constexpr std::string_view kCabecera4 = "REGEDIT4";
constexpr std::string_view kBlancos = " \t";
// A carriage return inside a name would end the line for every other reader of the file, and
// no export could write the name back.
constexpr const char* kRetornoEnNombre = "retorno de carro en un nombre";

std::string_view QuitarBlancos(std::string_view texto) {
  const auto inicio = texto.find_first_not_of(kBlancos);
  if (inicio == std::string_view::npos) return {};
  return texto.substr(inicio, texto.find_last_not_of(kBlancos) - inicio + 1);
}

// What is left after a value or a section is only blanks or a comment.
bool SoloComentario(std::string_view resto) {
  resto = QuitarBlancos(resto);
  return resto.empty() || resto.front() == ';';
}

// Consumes prefijo (ASCII, any letter case) from the start of texto.
bool Consumir(std::string_view& texto, std::string_view prefijo) {
  if (texto.size() < prefijo.size()) return false;
  for (std::size_t i = 0; i < prefijo.size(); ++i) {
    const char c = texto[i];
    const char minuscula = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (minuscula != prefijo[i]) return false;
  }
  texto.remove_prefix(prefijo.size());
  return true;
}

int ValorHex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// 1 to max_cifras hexadecimal digits, nothing else.
std::optional<std::uint32_t> LeerNumeroHex(std::string_view texto, std::size_t max_cifras) {
  if (texto.empty() || texto.size() > max_cifras) return std::nullopt;
  std::uint32_t numero = 0;
  for (const char c : texto) {
    const int cifra = ValorHex(c);
    if (cifra < 0) return std::nullopt;
    numero = numero << 4 | static_cast<std::uint32_t>(cifra);
  }
  return numero;
}

std::vector<std::string_view> PartirLineas(std::string_view texto) {
  std::vector<std::string_view> lineas;
  for (;;) {
    const auto fin = texto.find('\n');
    std::string_view linea = texto.substr(0, fin);
    if (linea.ends_with('\r')) linea.remove_suffix(1);
    lineas.push_back(linea);
    if (fin == std::string_view::npos) return lineas;
    texto.remove_prefix(fin + 1);
  }
}

class Lector {
 public:
  explicit Lector(std::string_view texto) : lineas_(PartirLineas(texto)) {}

  Lectura Leer() {
    if (!LeerCabecera()) return Fallida();
    for (++actual_; actual_ < lineas_.size(); ++actual_) {
      const std::string_view linea = QuitarBlancos(lineas_[actual_]);
      if (linea.empty() || linea.front() == ';') continue;
      const bool bien = linea.front() == '['                           ? LeerSeccion(linea)
                        : linea.front() == '@' || linea.front() == '"' ? LeerValor(linea)
                                                                       : Fallar("línea no reconocida");
      if (!bien) return Fallida();
    }
    return {std::move(operaciones_), std::nullopt};
  }

 private:
  int Numero() const { return static_cast<int>(actual_) + 1; }

  bool Fallar(std::string mensaje) { return FallarEn(Numero(), std::move(mensaje)); }
  bool FallarEn(int linea, std::string mensaje) {
    error_ = {linea, std::move(mensaje)};
    return false;
  }
  Lectura Fallida() { return {{}, std::move(error_)}; }

  bool LeerCabecera() {
    const auto cabecera = lineas_[0].substr(0, lineas_[0].find_last_not_of(kBlancos) + 1);
    if (cabecera == kCabecera5) return true;
    if (cabecera == kCabecera4) {
      unicode_ = false;
      return true;
    }
    return Fallar("falta la cabecera «" + std::string(kCabecera5) + "» o «" + std::string(kCabecera4) + "»");
  }

  bool LeerSeccion(std::string_view linea) {
    const auto cierre = linea.rfind(']');
    if (cierre == std::string_view::npos) return Fallar("falta «]» al final del nombre de la clave");
    if (!SoloComentario(linea.substr(cierre + 1))) return Fallar("texto tras «]»");
    std::string_view nombre = linea.substr(1, cierre - 1);
    const bool borrar = nombre.starts_with('-');
    if (borrar) nombre.remove_prefix(1);
    std::string error;
    auto ruta = AnalizarRuta(nombre, error);
    if (!ruta) return Fallar(error);
    if (ruta->subclave.find('\r') != std::string::npos) return Fallar(kRetornoEnNombre);
    if (borrar && ruta->subclave.empty()) return Fallar("no se puede borrar una raíz entera");
    seccion_ = ruta;
    seccion_borrada_ = borrar;
    operaciones_.push_back({borrar ? Accion::BorrarArbol : Accion::CrearClave, std::move(*ruta), {}, Numero()});
    return true;
  }

  bool LeerValor(std::string_view linea) {
    if (!seccion_) return Fallar("valor antes de la primera clave");
    if (seccion_borrada_) return Fallar("valor bajo una clave que se borra");
    const int primera = Numero();
    ValorReg valor;
    if (linea.front() == '@') {
      linea.remove_prefix(1);
    } else if (!LeerEntreComillas(linea, valor.nombre)) {
      return false;
    } else if (valor.nombre.find('\r') != std::string::npos) {
      return Fallar(kRetornoEnNombre);
    }
    linea = QuitarBlancos(linea);
    if (!linea.starts_with('=')) return Fallar("falta «=» tras el nombre del valor");
    linea = QuitarBlancos(linea.substr(1));
    if (linea.starts_with('-') && SoloComentario(linea.substr(1))) {
      operaciones_.push_back({Accion::BorrarValor, *seccion_, std::move(valor), primera});
      return true;
    }
    if (!LeerDatos(linea, valor)) return false;
    operaciones_.push_back({Accion::PonerValor, *seccion_, std::move(valor), primera});
    return true;
  }

  // texto starts at the opening quote; on success it is left just past the closing one.
  bool LeerEntreComillas(std::string_view& texto, std::string& salida) {
    for (std::size_t i = 1; i < texto.size(); ++i) {
      if (texto[i] == '"') {
        texto.remove_prefix(i + 1);
        return true;
      }
      if (texto[i] != '\\') {
        salida += texto[i];
        continue;
      }
      if (++i == texto.size()) break;
      if (texto[i] != '\\' && texto[i] != '"') {
        return Fallar("secuencia de escape desconocida «\\" + std::string(1, texto[i]) +
                      "»; una barra invertida se escribe «\\\\»");
      }
      salida += texto[i];
    }
    return Fallar("falta la comilla de cierre");
  }

  bool LeerDatos(std::string_view datos, ValorReg& valor) {
    if (datos.starts_with('"')) {
      valor.tipo = kRegSz;
      std::string texto;
      if (!LeerEntreComillas(datos, texto)) return false;
      // A quoted string is stored as regedit stores it: with its NUL.
      valor.datos = DatosDeTexto(texto);
      return SoloComentario(datos) || Fallar("texto tras el valor");
    }
    if (Consumir(datos, "dword:")) {
      const auto fin = std::min(datos.find_first_of(" \t;"), datos.size());
      const auto numero = LeerNumeroHex(datos.substr(0, fin), 8);
      if (!numero || !SoloComentario(datos.substr(fin))) return Fallar("un dword lleva de 1 a 8 cifras hexadecimales");
      valor.tipo = kRegDword;
      for (int byte = 0; byte < 4; ++byte) valor.datos += static_cast<char>(*numero >> (8 * byte) & 0xFF);
      return true;
    }
    if (Consumir(datos, "hex:")) return LeerHex(datos, kRegBinary, valor);
    if (Consumir(datos, "hex(")) {
      const auto cierre = datos.find("):");
      const auto tipo = LeerNumeroHex(datos.substr(0, cierre), 8);
      if (cierre == std::string_view::npos || !tipo) return Fallar("tipo no válido en «hex(n):»; n es hexadecimal");
      return LeerHex(datos.substr(cierre + 2), *tipo, valor);
    }
    return Fallar("valor no reconocido; se esperaba \"texto\", dword:, hex: o hex(n):");
  }

  // The bytes of a hex value, which may go on over the next lines after a trailing backslash;
  // a continued line's text joins the previous one, as if written on one line.
  bool LeerHex(std::string_view datos, std::uint32_t tipo, ValorReg& valor) {
    const int primera = Numero();
    std::string junto;
    std::vector<std::pair<std::size_t, int>> inicios;  // where each line's text starts in junto
    for (;;) {
      datos = QuitarBlancos(datos.substr(0, datos.find(';')));
      const bool sigue = datos.ends_with('\\');
      if (sigue) datos.remove_suffix(1);
      inicios.emplace_back(junto.size(), Numero());
      junto += datos;
      if (!sigue) break;
      if (actual_ + 1 == lineas_.size()) return Fallar("el archivo termina en mitad de un valor hex");
      datos = lineas_[++actual_];
    }
    std::string bytes;
    if (!LeerBytes(junto, inicios, bytes)) return false;
    valor.tipo = tipo;
    if (!EsTipoDeTexto(tipo)) {
      valor.datos = std::move(bytes);
      return true;
    }
    std::optional<std::string> texto;
    if (unicode_) {
      texto = Utf16leAUtf8(bytes);
    } else if (EsUtf8(bytes)) {
      texto = std::move(bytes);
    }
    if (!texto) {
      return FallarEn(primera,
                      unicode_ ? "texto UTF-16LE mal formado en el valor" : "texto que no es UTF-8 válido en el valor");
    }
    valor.datos = std::move(*texto);
    return true;
  }

  bool LeerBytes(std::string_view junto, const std::vector<std::pair<std::size_t, int>>& inicios, std::string& bytes) {
    if (junto.empty()) return true;
    // A trailing comma, as left by the last continued line, ends the list.
    if (junto.ends_with(',')) junto.remove_suffix(1);
    for (std::size_t inicio = 0;;) {
      const auto coma = std::min(junto.find(',', inicio), junto.size());
      const std::string_view elemento = QuitarBlancos(junto.substr(inicio, coma - inicio));
      const auto byte = LeerNumeroHex(elemento, 2);
      if (!byte) {
        int linea = inicios.front().second;
        for (const auto& [desde, numero] : inicios) {
          if (desde <= inicio) linea = numero;
        }
        return FallarEn(linea, "byte hexadecimal no válido «" + std::string(elemento) + "»");
      }
      bytes += static_cast<char>(*byte);
      if (coma == junto.size()) return true;
      inicio = coma + 1;
    }
  }

  std::vector<std::string_view> lineas_;
  std::size_t actual_ = 0;
  // Version 5.00 files carry hex text values as UTF-16LE; REGEDIT4 ones as narrow text.
  bool unicode_ = true;
  std::optional<RutaDeClave> seccion_;
  bool seccion_borrada_ = false;
  std::vector<Operacion> operaciones_;
  ErrorDeLinea error_;
};

}  // namespace

Lectura LeerReg(std::string_view bytes) {
  auto texto = DecodificarArchivo(bytes);
  if (texto.error) return {{}, std::move(texto.error)};
  return Lector(texto.texto).Leer();
}

}  // namespace pelorin::reg
