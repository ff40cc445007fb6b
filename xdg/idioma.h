#pragma once

// Which localized key of a desktop entry the user reads: from LC_ALL, LC_MESSAGES or LANG, in
// the Desktop Entry order lang_COUNTRY@MODIFIER, lang_COUNTRY, lang@MODIFIER, lang. The
// .ENCODING of the locale and of a key's suffix is not matched.

#include <string>
#include <string_view>
#include <vector>

#include "xdg/carpetas_xdg.h"

namespace pelorin::xdg {

struct Idioma {
  std::vector<std::string> preferidos;  // best first; the unlocalized key comes after them all

  static Idioma De(std::string_view locale);
  static Idioma DelEntorno(const LeerVariable& variable);
  // Where sufijo ("es_ES" of "Name[es_ES]", "" for "Name") ranks: 0 best; kNinguno when the
  // user's language does not read it.
  std::size_t Rango(std::string_view sufijo) const;
  static constexpr std::size_t kNinguno = static_cast<std::size_t>(-1);
};

}  // namespace pelorin::xdg
