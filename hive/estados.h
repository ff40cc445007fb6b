#pragma once

#include <string>

#include "seam/registro.h"

namespace pelorin {

// Statuses only the hive gives, in their Win32 meaning.
inline constexpr Estado kErrorBusy = 170;               // another process holds the write lock
inline constexpr Estado kErrorRegistryCorrupt = 1015;   // the file is not a hive or is damaged
inline constexpr Estado kErrorRegistryIoFailed = 1016;  // the file cannot be read or written
inline constexpr Estado kErrorCancelled = 1223;         // EnTransaccion's body returned false

// What a status of the hive means, for a message: "la colmena está dañada (estado 1015)".
std::string DescribirEstado(Estado estado);

}  // namespace pelorin
