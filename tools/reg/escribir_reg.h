#pragma once

#include <vector>

#include "tools/reg/operaciones.h"

namespace pelorin::reg {

// The keys, in the order given, as a "Windows Registry Editor Version 5.00" file in UTF-8 that
// LeerReg reads back into the same keys and values. Text that a quoted string cannot carry
// (line breaks, NULs) goes out as hex(1). Names and text values that are not well-formed UTF-8,
// and names with a line break or a NUL, cannot be written at all: an error says which.
Escritura EscribirReg(const std::vector<ClaveConValores>& claves);

}  // namespace pelorin::reg
