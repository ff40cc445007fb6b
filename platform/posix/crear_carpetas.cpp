#include "platform/posix/crear_carpetas.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace pelorin {

bool CrearCarpetas(const std::filesystem::path& carpeta, std::string& error) {
  std::error_code ec;
  if (carpeta.empty() || std::filesystem::is_directory(carpeta, ec)) return true;
  if (!CrearCarpetas(carpeta.parent_path(), error)) return false;
  if (::mkdir(carpeta.c_str(), 0700) != 0 && errno != EEXIST) {
    error = "no se puede crear la carpeta " + carpeta.string() + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace pelorin
