#pragma once

#include <vector>

#include "tools/reg/operaciones.h"

namespace pelorin::reg {

// How an export's bytes are written: as regedit writes a version 5.00 file (UTF-16LE with its
// byte order mark, CR LF line ends), which regedit and Windows read back exactly; or UTF-8
// without a mark and with LF line ends, which only this program reads as it was meant (regedit
// takes such a file for ANSI), for comparing exports as text.
enum class Codificacion { Utf16le, Utf8 };

// The keys, in the order given, as a "Windows Registry Editor Version 5.00" file that LeerReg
// reads back into the same keys and values, every byte of the data kept: a REG_SZ that is a
// one-line text and its NUL is written quoted, and any other text as its bytes, its terminators
// as they are (hex(1), hex(2), hex(7)). Names and text values that are not well-formed UTF-8,
// and names with a line break or a NUL, cannot be written at all: an error says which.
Escritura EscribirReg(const std::vector<ClaveConValores>& claves, Codificacion codificacion);

}  // namespace pelorin::reg
