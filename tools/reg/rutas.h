#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tools/reg/operaciones.h"

// Key paths as .reg files and the command line write them: a root, full or abbreviated in any
// letter case (HKEY_CLASSES_ROOT, HKCR, ...), then backslash-separated key names.
namespace pelorin::reg {

// nullopt with error set when the root is unknown or a key name is empty ("a\\b", a trailing
// backslash), since such a path names no key.
std::optional<RutaDeClave> AnalizarRuta(std::string_view texto, std::string& error);

std::string_view NombreDeRaiz(Clave raiz);
// The root's full name, then the subkey.
std::string EscribirRuta(const RutaDeClave& ruta);

}  // namespace pelorin::reg
