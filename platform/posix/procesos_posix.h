#pragma once

// Process start on Linux: the command line is split into words by the shell-like rules of
// launch/palabras_posix.h (no shell ever runs, so nothing in it is expanded) and the program
// is started with posix_spawnp in a session of its own, with the standard descriptors only,
// default signal handling and nothing blocked. It is never left as Pelorin's zombie: while a
// ProcesosPosix exists, the kernel reaps every child of the process as it ends, so no exit status
// can be waited for.

#include <csignal>

#include "seam/procesos.h"

namespace pelorin {

class ProcesosPosix final : public Procesos {
 public:
  ProcesosPosix();
  ~ProcesosPosix() override;
  ProcesosPosix(const ProcesosPosix&) = delete;
  ProcesosPosix& operator=(const ProcesosPosix&) = delete;
  // False for an empty line, a quote left open, or a program that cannot be executed; each
  // says so on stderr, naming the command and the reason.
  bool Iniciar(std::string_view linea_de_comandos) override;

 private:
  struct sigaction sigchld_anterior_ {};
};

}  // namespace pelorin
