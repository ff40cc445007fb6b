#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "seam/procesos.h"

namespace pelorin::prueba {

// Records every command line it is asked to start; `fallar` makes every start fail, `fallan`
// the starts of those numbers (from 0).
class ProcesosFalsos final : public Procesos {
 public:
  bool Iniciar(std::string_view linea_de_comandos) override {
    const bool falla = fallar || std::find(fallan.begin(), fallan.end(), iniciados.size()) != fallan.end();
    iniciados.emplace_back(linea_de_comandos);
    return !falla;
  }

  std::vector<std::string> iniciados;
  bool fallar = false;
  std::vector<std::size_t> fallan;
};

}  // namespace pelorin::prueba
