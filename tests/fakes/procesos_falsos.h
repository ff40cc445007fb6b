#pragma once

#include <string>
#include <vector>

#include "seam/procesos.h"

namespace pelorin::prueba {

// Records every command line it is asked to start; `fallar` makes every start fail.
class ProcesosFalsos final : public Procesos {
 public:
  bool Iniciar(std::string_view linea_de_comandos) override {
    iniciados.emplace_back(linea_de_comandos);
    return !fallar;
  }

  std::vector<std::string> iniciados;
  bool fallar = false;
};

}  // namespace pelorin::prueba
