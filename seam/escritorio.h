#pragma once

#include <string_view>

namespace pelorin {

// Told after Asociar or Desasociar has written the registry, for a platform whose file manager
// does not read the registry (Linux): there the desktop's own data must change too for a double
// click to reach Pelorin. Windows reads the registry itself and has none.
class Escritorio {
 public:
  virtual ~Escritorio() = default;
  virtual void AsociacionCambiada(std::string_view tipo, bool asociado) = 0;
};

}  // namespace pelorin
