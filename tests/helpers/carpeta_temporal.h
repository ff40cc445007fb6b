#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/posix/colmena.h"

namespace pelorin::prueba {

// A folder of its own under the system's temporary folder, removed with everything in it.
class CarpetaTemporal {
 public:
  CarpetaTemporal() {
    std::string plantilla = (std::filesystem::temp_directory_path() / "pelorin-reg-XXXXXX").string();
    ruta_ = ::mkdtemp(plantilla.data());
  }
  ~CarpetaTemporal() { std::filesystem::remove_all(ruta_); }
  CarpetaTemporal(const CarpetaTemporal&) = delete;
  CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;

  const std::filesystem::path& ruta() const { return ruta_; }
  // Where the hive lives when XDG_CONFIG_HOME is this folder.
  std::filesystem::path Colmena() const { return ruta_ / "pelorin" / "registro.db"; }

  std::filesystem::path Escribir(std::string_view nombre, std::string_view contenido) const {
    const auto ruta = ruta_ / nombre;
    std::ofstream(ruta, std::ios::binary) << contenido;
    return ruta;
  }

 private:
  std::filesystem::path ruta_;
};

inline std::string LeerBytes(const std::filesystem::path& ruta) {
  std::ifstream archivo(ruta, std::ios::binary);
  return {std::istreambuf_iterator<char>(archivo), std::istreambuf_iterator<char>()};
}

}  // namespace pelorin::prueba
