#pragma once

// What Pelorin learns about itself on Windows: the command-line tail from GetCommandLineW, its
// own path from GetModuleFileNameW, whether another instance runs: a named mutex that already
// existed, held for the life of the process, and whether Shift is held as it starts.

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "seam/sistema.h"

namespace pelorin::win32 {

// The text after the program's name, found the way Windows finds that name: a quoted name ends at
// its closing quote (or the end of the line), an unquoted one at the first blank or tab; the
// blanks and tabs after it do not belong to the tail.
std::string_view ColaDeLaLinea(std::string_view linea);

class SistemaWin32 final : public Sistema {
 public:
  SistemaWin32();
  ~SistemaWin32() override;
  SistemaWin32(const SistemaWin32&) = delete;
  SistemaWin32& operator=(const SistemaWin32&) = delete;

  Convencion convencion() const override { return Convencion::Windows; }
  std::vector<std::string> Argumentos() const override;
  std::string CarpetaPropia() const override;
  std::string NombrePropio() const override;
  // Creates the mutex on the first call and answers the same after. A mutex that cannot be
  // created counts as no other instance: the options are then kept as by a first instance.
  bool OtraInstancia() override;
  bool SaltarEjecucionAutomatica() const override;

 private:
  std::string ruta_propia_;
  HANDLE mutex_ = nullptr;
  bool comprobado_ = false;
  bool otra_instancia_ = false;
};

}  // namespace pelorin::win32
