#pragma once

// What Pelorin learns about itself on Linux: the command-line arguments, each whole as the kernel
// split them, its own path from /proc/self/exe, and whether another instance runs: an advisory
// flock on a lock file, held for the life of the process on a close-on-exec descriptor, so that a
// program Pelorin starts never inherits it (else every later run would count as a second one while
// that program stays open).
// Started by its second name (the link kNombreParaElegir the package installs beside it, which
// the desktop entry "Pelorin: elegir programa" runs), it skips the auto-run: the name, unlike a
// switch, is no file anyone could pass.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "seam/sistema.h"

namespace pelorin {

inline constexpr std::string_view kNombreParaElegir = "pelorin-elegir";

// $XDG_RUNTIME_DIR/pelorin.lock, or pelorin.lock in carpeta_de_respaldo when there is no runtime
// folder (the folder of Pelorin's own configuration).
std::filesystem::path RutaDelCandado(const std::filesystem::path& carpeta_de_respaldo);

class SistemaPosix final : public Sistema {
 public:
  // nombre: argv[0], the name Pelorin was started by.
  SistemaPosix(std::vector<std::string> argumentos, std::filesystem::path candado, std::string_view nombre = {});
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
  bool SaltarEjecucionAutomatica() const override { return saltar_; }

 private:
  std::vector<std::string> argumentos_;
  std::filesystem::path candado_;
  std::string ruta_propia_;
  int descriptor_ = -1;
  bool comprobado_ = false;
  bool otra_instancia_ = false;
  bool saltar_ = false;
};

}  // namespace pelorin
