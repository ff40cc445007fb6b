#pragma once

#include <string>
#include <vector>

#include "tools/reg/operaciones.h"

namespace pelorin::reg {

// A key as `pelorin-reg query` shows it, in the layout of Windows' reg query: the key's path,
// one indented line per value (name, type, data), then the full path of each direct subkey.
std::string EscribirConsulta(const RutaDeClave& ruta, const std::vector<ValorReg>& valores,
                             const std::vector<std::string>& subclaves);

}  // namespace pelorin::reg
