#pragma once

// The settings store of the Win32 build: the real registry, one REG_SZ value per key at
// HKEY_CURRENT_USER\Software\VB and VBA Program Settings\<application>\<section>, where Windows
// keeps them for this kind of program. Texts are converted between UTF-8 and the ANSI code
// page; one the code page cannot hold is not stored (a stand-in character would name another
// section or store other text) and reads as missing.

#include "seam/ajustes.h"

namespace pelorin::win32 {

class AjustesWin32 final : public Ajustes {
 public:
  std::string Leer(std::string_view aplicacion, std::string_view seccion, std::string_view clave,
                   std::string_view por_defecto) override;
  bool Guardar(std::string_view aplicacion, std::string_view seccion, std::string_view clave,
               std::string_view valor) override;
};

}  // namespace pelorin::win32
