#pragma once

// The desktop's file types as registry keys below HKEY_CLASSES_ROOT, in the shell's layout:
//   .ext                      default value: the MIME type
//   <type>\shell              default value: the default application's verb
//   <type>\shell\<id>         default value: the application's name (the id when it has no
//                             usable Name); <id> is its desktop id without ".desktop"
//   <type>\shell\<id>\command default value: its Exec as a command line
// A type has these keys when a glob or an association names it, even with no application, and
// is listed by its canonical name; its aliases open the same keys. Names compare without regard
// to case, as the registry's do.

#include <optional>
#include <string>
#include <vector>

#include "xdg/datos_xdg.h"

namespace pelorin::xdg {

using RutaDeClave = std::vector<std::string>;  // the names below HKEY_CLASSES_ROOT

class ClavesXdg {
 public:
  explicit ClavesXdg(DatosXdg& datos) : datos_(datos) {}

  bool Existe(const RutaDeClave& ruta);
  // The default value, nothing when the key has none or does not exist; whether it exists, in
  // existe.
  std::optional<std::string> Valor(const RutaDeClave& ruta, bool& existe);
  // The names of the direct subkeys, in no particular order.
  std::vector<std::string> Hijos(const RutaDeClave& ruta);
  // The Name of the application a verb key (<type>\shell\<id>) stands for; empty when the
  // desktop has no such verb or the application no usable Name.
  std::string NombreDelPrograma(const RutaDeClave& ruta);

 private:
  const Programa* Verbo(const RutaDeClave& ruta);

  DatosXdg& datos_;
};

}  // namespace pelorin::xdg
