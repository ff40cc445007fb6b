#pragma once

// Opening a hive file: created 0600 when missing; refused when another user owns it or others
// can write it, when it is not a hive or is of a newer schema; given its schema when empty.
// Everything is judged before anything could write to the file.

#include <chrono>
#include <filesystem>
#include <string>

#include "hive/arbol.h"

namespace pelorin::colmena {

// Opens ruta on the connection of arbol and finds the keys every registry has. solo_lectura
// tells whether the file takes writes; error says why the hive could not be used; aviso what
// the user must know of a hive that opened (writes in its log that cannot be read).
Estado AbrirColmena(const std::filesystem::path& ruta, std::chrono::milliseconds espera, Arbol& arbol,
                    bool& solo_lectura, std::string& error, std::string& aviso);

// Reads every page of the open hive (SQLite's quick_check); a damaged one is broken for good.
Estado ComprobarColmena(Conexion& conexion, const std::filesystem::path& ruta, std::string& error);

}  // namespace pelorin::colmena
