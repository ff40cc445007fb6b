#pragma once

// What Pelorin learns about itself on Linux: the command-line arguments, each whole as the kernel
// split them, its own path from /proc/self/exe, and whether another instance runs: an advisory
// flock on a lock file, held for the life of the process on a close-on-exec descriptor, so that a
// program Pelorin starts never inherits it (else every later run would count as a second one while
// that program stays open).

#include <filesystem>
#include <string>
#include <vector>

#include "seam/sistema.h"

namespace pelorin {

// $XDG_RUNTIME_DIR/pelorin.lock, or pelorin.lock in carpeta_de_respaldo when there is no runtime
// folder (the folder of Pelorin's own configuration).
std::filesystem::path RutaDelCandado(const std::filesystem::path& carpeta_de_respaldo);

class SistemaPosix final : public Sistema {
 public:
  SistemaPosix(std::vector<std::string> argumentos, std::filesystem::path candado);
  ~SistemaPosix() override;
  SistemaPosix(const SistemaPosix&) = delete;
  SistemaPosix& operator=(const SistemaPosix&) = delete;

  Convencion convencion() const override { return Convencion::Posix; }
  std::vector<std::string> Argumentos() const override { return argumentos_; }
  std::string CarpetaPropia() const override;
  std::string NombrePropio() const override;
  // Takes the lock on the first call and answers the same after. A lock file that cannot be
  // opened counts as no other instance: the options are then kept as by a first instance.
  bool OtraInstancia() override;

 private:
  std::vector<std::string> argumentos_;
  std::filesystem::path candado_;
  std::string ruta_propia_;
  int descriptor_ = -1;
  bool comprobado_ = false;
  bool otra_instancia_ = false;
};

}  // namespace pelorin
