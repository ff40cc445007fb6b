#pragma once

// A desktop of the test's own: data and config folders in a temporary folder, filled with the
// files a case needs, and the XDG folders that point at them.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/posix/escritorio/carpetas_xdg.h"

namespace pelorin::prueba {

class CarpetaDeEscritorio {
 public:
  CarpetaDeEscritorio() {
    std::string plantilla = (std::filesystem::temp_directory_path() / "pelorin-escritorio-XXXXXX").string();
    if (::mkdtemp(plantilla.data()) == nullptr) throw std::runtime_error("mkdtemp");
    raiz_ = plantilla;
  }
  ~CarpetaDeEscritorio() {
    std::error_code ec;
    std::filesystem::permissions(raiz_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(raiz_, ec);
  }
  CarpetaDeEscritorio(const CarpetaDeEscritorio&) = delete;
  CarpetaDeEscritorio& operator=(const CarpetaDeEscritorio&) = delete;

  // ruta below the root: "usuario/..." is $XDG_DATA_HOME, "sistema/..." the one data folder,
  // "config/..." $XDG_CONFIG_HOME, "etc/..." the one config folder.
  std::filesystem::path Poner(const std::string& ruta, const std::string& texto) const {
    const auto archivo = raiz_ / ruta;
    std::filesystem::create_directories(archivo.parent_path());
    std::ofstream(archivo, std::ios::binary) << texto;
    return archivo;
  }
  std::string Leer(const std::string& ruta) const {
    std::ifstream archivo(raiz_ / ruta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(archivo), {});
  }
  const std::filesystem::path& raiz() const { return raiz_; }

  escritorio::CarpetasXdg Carpetas(std::vector<std::string> escritorios = {}) const {
    return {raiz_ / "usuario", {raiz_ / "sistema"}, raiz_ / "config", {raiz_ / "etc"}, std::move(escritorios)};
  }

 private:
  std::filesystem::path raiz_;
};

}  // namespace pelorin::prueba
