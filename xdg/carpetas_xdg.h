#pragma once

// Where the desktop keeps its data, by the XDG Base Directory rules: each variable, when unset,
// empty or not absolute, takes its default, and relative entries of a list are skipped.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace pelorin::xdg {

struct CarpetasXdg {
  std::filesystem::path datos_del_usuario;    // $XDG_DATA_HOME
  std::vector<std::filesystem::path> datos;   // $XDG_DATA_DIRS
  std::filesystem::path config_del_usuario;   // $XDG_CONFIG_HOME
  std::vector<std::filesystem::path> config;  // $XDG_CONFIG_DIRS
  std::vector<std::string> escritorios;       // $XDG_CURRENT_DESKTOP, lower-cased

  // The data folders, the user's first: the order in which a name found first wins.
  std::vector<std::filesystem::path> TodasLasDeDatos() const;
};

using LeerVariable = std::function<const char*(const char*)>;
CarpetasXdg CarpetasDelEntorno(const LeerVariable& variable);
CarpetasXdg CarpetasDelEntorno();

}  // namespace pelorin::xdg
