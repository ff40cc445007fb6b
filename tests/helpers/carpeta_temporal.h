#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pelorin::prueba {

// A folder of its own under the system's temporary folder, removed with everything in it,
// whatever permissions a case left on what it made. nombre starts the folder's name, so that
// one a killed run left behind says whose it was.
class CarpetaTemporal {
 public:
  explicit CarpetaTemporal(std::string_view nombre = "pelorin-prueba") {
    std::string plantilla = (std::filesystem::temp_directory_path() / (std::string(nombre) + "-XXXXXX")).string();
    if (::mkdtemp(plantilla.data()) == nullptr) throw std::runtime_error("mkdtemp: " + plantilla);
    ruta_ = plantilla;
  }
  ~CarpetaTemporal() {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::permissions(ruta_, fs::perms::owner_all, fs::perm_options::add, ec);
    for (auto it = fs::recursive_directory_iterator(ruta_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(ruta_, ec);
  }
  CarpetaTemporal(const CarpetaTemporal&) = delete;
  CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;

  const std::filesystem::path& ruta() const { return ruta_; }
  std::filesystem::path operator/(std::string_view nombre) const { return ruta_ / nombre; }
  // Where the hive lives when XDG_CONFIG_HOME is this folder.
  std::filesystem::path Colmena() const { return ruta_ / "pelorin" / "registro.db"; }

  // Writes nombre (folders included) with contenido; a file that cannot be written throws, so a
  // fixture never goes on without the file it meant to make.
  std::filesystem::path Escribir(std::string_view nombre, std::string_view contenido) const {
    const auto ruta = ruta_ / nombre;
    std::filesystem::create_directories(ruta.parent_path());
    std::ofstream archivo(ruta, std::ios::binary);
    if (!(archivo << contenido).flush()) throw std::runtime_error("cannot write " + ruta.string());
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
