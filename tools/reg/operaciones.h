#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "registry/tipos_de_valor.h"
#include "seam/registro.h"

// What a .reg file says to do to a registry, and what an export writes out.
namespace pelorin::reg {

inline constexpr std::uint32_t kRegNone = 0;
inline constexpr std::uint32_t kRegBinary = 3;
inline constexpr std::uint32_t kRegDword = 4;
inline constexpr std::uint32_t kRegQword = 11;

// Whether a value of this type is text: held as UTF-8, its terminating NULs as they were.
inline bool EsTipoDeTexto(std::uint32_t tipo) { return TerminadoresDe(tipo) > 0; }

struct RutaDeClave {
  // Not an aggregate: g++ 12 at -O3 warns falsely on braced temporaries of one holding a string.
  RutaDeClave() = default;
  RutaDeClave(Clave raiz_, std::string subclave_) : raiz(raiz_), subclave(std::move(subclave_)) {}

  Clave raiz = kHkeyLocalMachine;
  // Backslash-separated names, none empty; the empty text is the root itself.
  std::string subclave;
  bool operator==(const RutaDeClave&) const = default;
};

// A named value; the empty name is the default value. Text types hold UTF-8 with the NULs the
// data has, terminators included ("a\0b\0\0" for a REG_MULTI_SZ of two strings written whole);
// other types, their raw bytes.
struct ValorReg {
  std::string nombre;
  std::uint32_t tipo = kRegSz;
  std::string datos;
  bool operator==(const ValorReg&) const = default;
};

enum class Accion { CrearClave, BorrarArbol, PonerValor, BorrarValor };

struct Operacion {
  Accion accion = Accion::CrearClave;
  RutaDeClave clave;
  // PonerValor: the value; BorrarValor: only its name counts.
  ValorReg valor;
  // The file line where the operation is written.
  int linea = 0;
  bool operator==(const Operacion&) const = default;
};

struct ErrorDeLinea {
  int linea = 0;
  std::string mensaje;
  bool operator==(const ErrorDeLinea&) const = default;
};

// The operations of a whole file, or the first thing wrong with it (then no operations at all,
// so nothing of a broken file is ever applied).
struct Lectura {
  std::vector<Operacion> operaciones;
  std::optional<ErrorDeLinea> error;
};

// One key of an exported tree with its values.
struct ClaveConValores {
  RutaDeClave ruta;
  std::vector<ValorReg> valores;
  bool operator==(const ClaveConValores&) const = default;
};

// An exported text, or why the tree cannot be written (then no text).
struct Escritura {
  std::string texto;
  std::string error;
};

}  // namespace pelorin::reg
