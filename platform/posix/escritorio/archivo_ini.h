#pragma once

// The key files of the desktop (desktop entries, mimeapps.list, mimeinfo.cache) read by the
// Desktop Entry rules: [Group] headers, Key=Value lines, # comments and blank lines. A line that
// is none of these is skipped with a warning on stderr, so one bad line never hides the rest.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelorin::escritorio {

struct EntradaIni {
  std::string grupo;
  std::string clave;  // as written, locale suffix included ("Name[es]")
  std::string valor;  // raw: escapes still in
};

std::vector<EntradaIni> LeerIni(std::string_view texto, std::string_view origen);
// The same lines handed over as views into texto, in order, without a copy of any.
using VisitarIni = std::function<void(std::string_view grupo, std::string_view clave, std::string_view valor)>;
void RecorrerIni(std::string_view texto, std::string_view origen, const VisitarIni& visitar);
// The whole file, or nothing when it cannot be read (a missing file is no warning).
std::optional<std::string> LeerArchivo(const std::filesystem::path& ruta);
// For a path that may name anything: whether it is a regular file, and its text when it is and
// can be read. Nothing else is ever waited on (a FIFO, a device).
struct ArchivoLeido {
  bool es_archivo = false;
  std::optional<std::string> texto;
};
ArchivoLeido LeerSiEsArchivo(const std::string& ruta);

// The string escapes \s \n \t \r \\ undone; any other backslash is kept.
std::string Desescapar(std::string_view valor);
// A list value split at the semicolons that \; does not escape, each item unescaped; empty items
// dropped.
std::vector<std::string> PartirLista(std::string_view valor);

void Avisar(std::string_view origen, std::string_view motivo);

}  // namespace pelorin::escritorio
