/*
 * Turns environment variables into a CarpetasXdg of data folders, configuration folders and
 * desktop names. CarpetasDelEntorno settles the home folder first, since both per-user defaults
 * hang from it, then fills each field through the reader it is given; the overload without
 * arguments reads the process environment. Folders are not checked for existence here.
 */
#include "xdg/carpetas_xdg.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace pelorin::xdg {

namespace {

// Empty pieces are dropped: "a::b:" gives "a" and "b", and empty text gives an empty list.
std::vector<std::string> Partir(std::string_view texto, char separador) {
  std::vector<std::string> partes;
  while (true) {
    const auto fin = texto.find(separador);
    if (fin != 0 && !texto.empty()) partes.emplace_back(texto.substr(0, fin));
    if (fin == std::string_view::npos) break;
    texto.remove_prefix(fin + 1);
  }
  return partes;
}

// A relative HOME counts as unset; the user's password entry is asked next.
std::filesystem::path Casa(const LeerVariable& variable) {
  if (const char* casa = variable("HOME"); casa != nullptr && *casa == '/') return casa;
  if (const passwd* usuario = ::getpwuid(::getuid()); usuario != nullptr && usuario->pw_dir != nullptr)
    return usuario->pw_dir;
  return "/";
}

std::filesystem::path Una(const LeerVariable& variable, const char* nombre, const std::filesystem::path& defecto) {
  const char* valor = variable(nombre);
  if (valor == nullptr || *valor != '/') return defecto;
  return valor;
}

std::vector<std::filesystem::path> Lista(const LeerVariable& variable, const char* nombre, std::string_view defecto) {
  const char* valor = variable(nombre);
  std::vector<std::filesystem::path> carpetas;
  // The default replaces only an unset or empty variable: one holding nothing but relative entries
  // gives an empty list. front() needs a non-empty piece, which Partir guarantees.
  for (const auto& parte : Partir(valor != nullptr && *valor != '\0' ? std::string_view(valor) : defecto, ':'))
    if (parte.front() == '/') carpetas.emplace_back(parte);
  return carpetas;
}

}  // namespace

std::vector<std::filesystem::path> CarpetasXdg::TodasLasDeDatos() const {
  std::vector<std::filesystem::path> todas{datos_del_usuario};
  todas.insert(todas.end(), datos.begin(), datos.end());
  return todas;
}

CarpetasXdg CarpetasDelEntorno(const LeerVariable& variable) {
  const auto casa = Casa(variable);
  CarpetasXdg carpetas;
  carpetas.datos_del_usuario = Una(variable, "XDG_DATA_HOME", casa / ".local/share");
  carpetas.datos = Lista(variable, "XDG_DATA_DIRS", "/usr/local/share/:/usr/share/");
  carpetas.config_del_usuario = Una(variable, "XDG_CONFIG_HOME", casa / ".config");
  carpetas.config = Lista(variable, "XDG_CONFIG_DIRS", "/etc/xdg");
  const char* escritorio = variable("XDG_CURRENT_DESKTOP");
  for (auto nombre : Partir(escritorio != nullptr ? escritorio : "", ':')) {
    // Folded by hand, so the locale has no say; DatosXdg builds file names from the result,
    // "GNOME" leading to "gnome-mimeapps.list".
    for (char& c : nombre)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    carpetas.escritorios.push_back(std::move(nombre));
  }
  return carpetas;
}

CarpetasXdg CarpetasDelEntorno() {
  return CarpetasDelEntorno([](const char* nombre) { return std::getenv(nombre); });
}

}  // namespace pelorin::xdg
