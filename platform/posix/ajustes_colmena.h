#pragma once

// The settings store of the Linux build, in the hive: one REG_SZ value per key, named after it,
// at HKEY_CURRENT_USER\Software\VB and VBA Program Settings\<application>\<section>. Sections
// and keys compare without regard to case, as the hive's names do. The program carries past a
// value the hive does not take (read only, busy past its wait, disk full), as Windows' settings
// calls let it; the first time in a run, the store says so on stderr, naming the hive and why.

#include "hive/colmena.h"
#include "seam/ajustes.h"

namespace pelorin {

class AjustesColmena final : public Ajustes {
 public:
  explicit AjustesColmena(Colmena& colmena) : colmena_(colmena) {}

  std::string Leer(std::string_view aplicacion, std::string_view seccion, std::string_view clave,
                   std::string_view por_defecto) override;
  bool Guardar(std::string_view aplicacion, std::string_view seccion, std::string_view clave,
               std::string_view valor) override;

 private:
  Colmena& colmena_;
  bool avisado_ = false;
};

}  // namespace pelorin
