#pragma once

#include <span>
#include <string>
#include <string_view>

#include "seam/convencion.h"

namespace pelorin {

// Every occurrence of buscado replaced by nuevo, compared without regard to letter case; the
// search goes on after the inserted text, so it is never expanded again.
std::string Reemplazar(std::string_view texto, std::string_view buscado, std::string_view nuevo);

// The command with the file in place of %1 (the quoted form "%1" first, when present). The file
// always reaches the program as the one argument its %1 stands for: it is escaped for the place
// where that %1 stands, by the rules of the platform's command-line splitter.
// Under POSIX a %* (the quoted form "%*" first) stands for the files, so this is
// ExpandirComandoConLosArchivos with the one file.
std::string ExpandirComando(std::string_view comando, std::string_view archivo, Convencion convencion);

// POSIX: whether the command takes every file in one start, by the marker %*, which the
// desktop's list-taking entries (%F, %U) get. Windows commands keep %* as text.
bool TomaLosArchivos(std::string_view comando, Convencion convencion);

// POSIX: the command with the files, in order, where its %* stands (the quoted form "%*" first,
// its quotes consumed), each one argument: text joined to the marker goes with the first file
// before it and the last after it. A %1 there stands for the first file.
std::string ExpandirComandoConLosArchivos(std::string_view comando, std::span<const std::string_view> archivos);

}  // namespace pelorin
