#pragma once

#include <string>
#include <vector>

#include "seam/convencion.h"

namespace pelorin {

// What the running program learns about itself from the operating system.
class Sistema {
 public:
  virtual ~Sistema() = default;
  virtual Convencion convencion() const = 0;
  // The command line after the program name, as the platform hands it over: on POSIX the
  // arguments the kernel split, each whole; on Windows the one raw tail, blanks and quotes kept
  // (Explorer starts one instance per file, and nothing splits the tail).
  virtual std::vector<std::string> Argumentos() const = 0;
  // Folder (without a trailing separator) and file name of the running executable.
  virtual std::string CarpetaPropia() const = 0;
  virtual std::string NombrePropio() const = 0;
  // Whether another instance was already running when this one started.
  virtual bool OtraInstancia() = 0;
  // Whether this start shows the chooser over a remembered auto-run choice, which stays as it
  // is: Shift held on Windows, Pelorin started by its second name on Linux.
  virtual bool SaltarEjecucionAutomatica() const = 0;
};

}  // namespace pelorin
