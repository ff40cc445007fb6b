#include "xdg/idioma.h"

namespace pelorin::xdg {

namespace {

// A locale or a key's suffix without its .ENCODING, which no match looks at.
std::string SinCodificacion(std::string_view locale) {
  const auto punto = locale.find('.');
  if (punto == std::string_view::npos) return std::string(locale);
  const auto arroba = locale.find('@', punto);
  return std::string(locale.substr(0, punto)) +
         std::string(arroba == std::string_view::npos ? std::string_view{} : locale.substr(arroba));
}

}  // namespace

Idioma Idioma::De(std::string_view dado) {
  Idioma idioma;
  const std::string sin_codificacion = SinCodificacion(dado);
  std::string_view locale = sin_codificacion;
  std::string_view modificador;
  if (const auto arroba = locale.find('@'); arroba != std::string_view::npos) {
    modificador = locale.substr(arroba);
    locale = locale.substr(0, arroba);
  }
  // C.UTF-8 is the C locale too: untranslated.
  if (locale.empty() || locale == "C" || locale == "POSIX") return idioma;
  const auto guion = locale.find('_');
  const std::string lengua(locale.substr(0, guion));
  if (lengua.empty()) return idioma;
  const std::string pais = guion == std::string_view::npos ? std::string{} : std::string(locale.substr(guion));
  const std::string mod(modificador);
  if (!pais.empty() && !mod.empty()) idioma.preferidos.push_back(lengua + pais + mod);
  if (!pais.empty()) idioma.preferidos.push_back(lengua + pais);
  if (!mod.empty()) idioma.preferidos.push_back(lengua + mod);
  idioma.preferidos.push_back(lengua);
  return idioma;
}

Idioma Idioma::DelEntorno(const LeerVariable& variable) {
  for (const char* nombre : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* valor = variable(nombre); valor != nullptr && *valor != '\0') return De(valor);
  return {};
}

std::size_t Idioma::Rango(std::string_view sufijo) const {
  if (sufijo.empty()) return preferidos.size();
  // Few keys carry an encoding: only they are copied.
  std::string sin_codificacion;
  if (sufijo.find('.') != std::string_view::npos) {
    sin_codificacion = SinCodificacion(sufijo);
    sufijo = sin_codificacion;
  }
  for (std::size_t i = 0; i < preferidos.size(); ++i)
    if (preferidos[i] == sufijo) return i;
  return kNinguno;
}

}  // namespace pelorin::xdg
