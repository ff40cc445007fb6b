#include "platform/posix/sistema_posix.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace pelorin {

namespace {

std::string RutaPropia() {
  std::error_code error;
  const auto ruta = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : ruta.string();
}

}  // namespace

std::filesystem::path RutaDelCandado(const std::filesystem::path& carpeta_de_respaldo) {
  const char* ejecucion = std::getenv("XDG_RUNTIME_DIR");
  // The runtime folder must be absolute; a relative one would depend on where Pelorin started.
  if (ejecucion != nullptr && ejecucion[0] == '/') return std::filesystem::path(ejecucion) / "pelorin.lock";
  return carpeta_de_respaldo / "pelorin.lock";
}

SistemaPosix::SistemaPosix(std::vector<std::string> argumentos, std::filesystem::path candado, std::string_view nombre)
    : argumentos_(std::move(argumentos)),
      candado_(std::move(candado)),
      ruta_propia_(RutaPropia()),
      saltar_(nombre.substr(nombre.rfind('/') + 1) == kNombreParaElegir) {}

SistemaPosix::~SistemaPosix() {
  if (descriptor_ >= 0) close(descriptor_);
}

std::string SistemaPosix::CarpetaPropia() const {
  const auto barra = ruta_propia_.rfind('/');
  return barra == std::string::npos ? std::string() : ruta_propia_.substr(0, barra);
}

std::string SistemaPosix::NombrePropio() const {
  const auto barra = ruta_propia_.rfind('/');
  return barra == std::string::npos ? ruta_propia_ : ruta_propia_.substr(barra + 1);
}

bool SistemaPosix::OtraInstancia() {
  if (comprobado_) return otra_instancia_;
  comprobado_ = true;
  const int descriptor = open(candado_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (descriptor < 0) return false;
  int hecho;
  do {
    hecho = flock(descriptor, LOCK_EX | LOCK_NB);
  } while (hecho != 0 && errno == EINTR);
  if (hecho == 0) {
    descriptor_ = descriptor;
    return false;
  }
  otra_instancia_ = errno == EWOULDBLOCK;
  close(descriptor);
  return otra_instancia_;
}

}  // namespace pelorin
