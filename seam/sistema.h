#pragma once

#include <string>

#include "seam/convencion.h"

namespace pelorin {

// What the running program learns about itself from the operating system.
class Sistema {
 public:
  virtual ~Sistema() = default;
  virtual Convencion convencion() const = 0;
  // The raw command-line tail: everything after the program name, blanks and quotes kept.
  virtual std::string LineaDeComandos() const = 0;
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
