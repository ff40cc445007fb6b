#pragma once

#include <string>
#include <string_view>

namespace pelorin {

// The per-user settings store: text values addressed by application, section and key.
class Ajustes {
 public:
  virtual ~Ajustes() = default;
  // The stored text, or por_defecto when the key is missing or cannot be read.
  virtual std::string Leer(std::string_view aplicacion, std::string_view seccion, std::string_view clave,
                           std::string_view por_defecto) = 0;
  // False when the value could not be stored.
  virtual bool Guardar(std::string_view aplicacion, std::string_view seccion, std::string_view clave,
                       std::string_view valor) = 0;
};

}  // namespace pelorin
