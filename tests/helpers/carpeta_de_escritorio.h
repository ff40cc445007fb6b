#pragma once

// A desktop of the test's own: data and config folders in a temporary folder, filled with the
// files a case needs, and the XDG folders that point at them.

#include <filesystem>
#include <fstream>
#include <string>

#include "helpers/carpeta_temporal.h"
#include "xdg/carpetas_xdg.h"

namespace pelorin::prueba {

// A program's desktop entry; resto is its lines after Type.
inline std::string Entrada(const std::string& resto) { return "[Desktop Entry]\nType=Application\n" + resto; }

class CarpetaDeEscritorio {
 public:
  // ruta below the root: "usuario/..." is $XDG_DATA_HOME, "sistema/..." the one data folder,
  // "config/..." $XDG_CONFIG_HOME, "etc/..." the one config folder.
  std::filesystem::path Poner(const std::string& ruta, const std::string& texto) const {
    const auto archivo = raiz_ / ruta;
    std::filesystem::create_directories(archivo.parent_path());
    std::ofstream(archivo, std::ios::binary) << texto;
    return archivo;
  }
  std::string Leer(const std::string& ruta) const { return LeerBytes(raiz_ / ruta); }
  const std::filesystem::path& raiz() const { return raiz_.ruta(); }

  xdg::CarpetasXdg Carpetas(std::vector<std::string> escritorios = {}) const {
    return {raiz_ / "usuario", {raiz_ / "sistema"}, raiz_ / "config", {raiz_ / "etc"}, std::move(escritorios)};
  }

 private:
  CarpetaTemporal raiz_{"pelorin-escritorio"};
};

}  // namespace pelorin::prueba
