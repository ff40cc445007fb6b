#pragma once

// The real registry: each call is advapi32's ANSI function of the same name. Names and texts
// are converted from UTF-8 to the ANSI code page on the way in and back on the way out, so a
// buffer size keeps the registry's meaning (ANSI bytes) while the buffer receives UTF-8.
// A text the ANSI code page cannot hold is refused (ERROR_NO_UNICODE_TRANSLATION) rather than
// sent with stand-in characters, and so is a text with a NUL inside (ERROR_INVALID_PARAMETER),
// which the registry would cut short: either would address another key or store other text.

#include "seam/registro.h"

namespace pelorin::win32 {

class RegistroWin32 final : public Registro {
 public:
  Estado RegOpenKeyA(Clave clave, std::string_view subclave, Clave& abierta) override;
  Estado RegCreateKeyA(Clave clave, std::string_view subclave, Clave& abierta) override;
  Estado RegCloseKey(Clave clave) override;
  Estado RegEnumKeyA(Clave clave, std::uint32_t indice, std::string& buffer, std::uint32_t tam) override;
  Estado RegQueryValueA(Clave clave, std::string_view subclave, std::string& buffer, std::int32_t& tam) override;
  Estado RegSetValueA(Clave clave, std::string_view subclave, std::uint32_t tipo, std::string_view texto,
                      std::uint32_t longitud) override;
  Estado RegDeleteKeyA(Clave clave, std::string_view subclave) override;
  // False for every text a call would refuse as above.
  bool AdmiteTexto(std::string_view texto) const override;
};

}  // namespace pelorin::win32
