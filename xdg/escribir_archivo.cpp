#include "xdg/escribir_archivo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/posix/crear_carpetas.h"

namespace pelorin::xdg {

namespace {

bool EscribirTodo(int fd, std::string_view texto) {
  while (!texto.empty()) {
    const ssize_t escritos = ::write(fd, texto.data(), texto.size());
    if (escritos < 0 && errno == EINTR) continue;
    if (escritos <= 0) return false;
    texto.remove_prefix(static_cast<std::size_t>(escritos));
  }
  return true;
}

}  // namespace

bool EscribirArchivo(const std::filesystem::path& ruta_pedida, std::string_view texto, unsigned modo,
                     std::string& error) {
  std::error_code ec;
  std::filesystem::path ruta = ruta_pedida;
  if (std::filesystem::is_symlink(std::filesystem::symlink_status(ruta_pedida, ec)))
    ruta = std::filesystem::weakly_canonical(ruta_pedida, ec);
  if (ec && ec != std::errc::no_such_file_or_directory) {
    error = "no se puede seguir el enlace " + ruta_pedida.string() + ": " + ec.message();
    return false;
  }
  if (!CrearCarpetas(ruta.parent_path(), error)) return false;
  struct stat antes {};
  if (::stat(ruta.c_str(), &antes) == 0) modo = antes.st_mode & 07777;
  std::string plantilla = (ruta.parent_path() / ("." + ruta.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkostemp(plantilla.data(), O_CLOEXEC);
  if (fd < 0) {
    error = "no se puede escribir en " + ruta.parent_path().string() + ": " + std::strerror(errno);
    return false;
  }
  const bool bien = ::fchmod(fd, modo) == 0 && EscribirTodo(fd, texto) && ::fsync(fd) == 0;
  const int errno_escritura = errno;
  if (::close(fd) != 0 || !bien || ::rename(plantilla.c_str(), ruta.c_str()) != 0) {
    error = "no se puede escribir " + ruta.string() + ": " + std::strerror(bien ? errno : errno_escritura);
    ::unlink(plantilla.c_str());
    return false;
  }
  return true;
}

}  // namespace pelorin::xdg
