#pragma once

#include <string_view>

#include "tools/reg/operaciones.h"

namespace pelorin::reg {

// Reads a whole .reg file (REGEDIT4 or "Windows Registry Editor Version 5.00"; UTF-16LE with
// its byte order mark or UTF-8) into the operations it asks for, in file order:
//   [KEY]          CrearClave          [-KEY]     BorrarArbol
//   "name"=DATA    PonerValor          @=DATA     PonerValor of the default value
//   "name"=-       BorrarValor         @=-        BorrarValor of the default value
// with DATA one of "text" (escapes \\ and \"; a REG_SZ with its NUL, as regedit stores it),
// dword:HHHHHHHH, hex:.. or hex(n):.. (bytes, continued on the next line after a trailing
// backslash; a text type's data as written, with as many terminators as it has, or none).
// Lines starting with ';' are comments.
Lectura LeerReg(std::string_view bytes);

}  // namespace pelorin::reg
