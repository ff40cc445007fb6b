#pragma once

// Process start on Windows: CreateProcessA with the whole command line, as the shell would
// start a registered command, in a normal window that takes the focus. The program finds its
// own arguments in that line by its runtime's rules, which ExpandirComando wrote it for.

#include "seam/procesos.h"

namespace pelorin::win32 {

class ProcesosWin32 final : public Procesos {
 public:
  // False when CreateProcessA fails, or when the line holds a character the ANSI code page
  // cannot carry (a stand-in would name another file) or a NUL (the line would be cut short).
  // Each failure is one line for a debugger (OutputDebugString) naming the command and the
  // reason, the system's for a failed CreateProcessA.
  bool Iniciar(std::string_view linea_de_comandos) override;
};

}  // namespace pelorin::win32
