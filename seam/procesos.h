#pragma once

#include <string_view>

namespace pelorin {

// Starts programs from a command line, in a normal, focused window where the platform has windows.
class Procesos {
 public:
  virtual ~Procesos() = default;
  // True only when the program really started.
  virtual bool Iniciar(std::string_view linea_de_comandos) = 0;
};

}  // namespace pelorin
