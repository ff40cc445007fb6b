#pragma once

// The key files of the desktop (desktop entries, mimeapps.list, mimeinfo.cache) read by the
// Desktop Entry rules: [Group] headers, Key=Value lines, # comments and blank lines. A line that
// is none of these is skipped with a warning on stderr, so one bad line never hides the rest.

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/posix/avisar.h"

namespace pelorin::xdg {

struct EntradaIni {
  std::string grupo;
  std::string clave;  // as written, locale suffix included ("Name[es]")
  std::string valor;  // raw: escapes still in
};

std::vector<EntradaIni> LeerIni(std::string_view texto, std::string_view origen);
// The same lines handed over as views into texto, in order, without a copy of any.
using VisitarIni = std::function<void(std::string_view grupo, std::string_view clave, std::string_view valor)>;
void RecorrerIni(std::string_view texto, std::string_view origen, const VisitarIni& visitar);
// The whole file, or nothing when it cannot be read or is no regular file: a FIFO or a device
// is never waited on (a missing file is no warning).
std::optional<std::string> LeerArchivo(const std::filesystem::path& ruta);

// The lines of a text one by one, each without its '\n' and a '\r' before that, numbered from 1.
class Lineas {
 public:
  explicit Lineas(std::string_view texto) : resto_(texto) {}
  // The next line; nothing after the last.
  std::optional<std::string_view> Siguiente() {
    if (resto_.empty()) return std::nullopt;
    const auto fin = resto_.find('\n');
    std::string_view linea = resto_.substr(0, fin);
    resto_.remove_prefix(fin == std::string_view::npos ? resto_.size() : fin + 1);
    if (!linea.empty() && linea.back() == '\r') linea.remove_suffix(1);
    ++numero_;
    return linea;
  }
  // The number of the line Siguiente gave last.
  std::size_t numero() const { return numero_; }

 private:
  std::string_view resto_;
  std::size_t numero_ = 0;
};

// A file's text in memory of its own, which reading it fills once (a std::string would be
// filled with zeros first): the large shared-mime-info files and mimeinfo.cache.
class Texto {
 public:
  Texto() = default;
  explicit Texto(std::string_view texto);  // a copy
  operator std::string_view() const { return {datos_.get(), tam_}; }
  // All that fd gives, or nothing when a read fails; datos is its fstat.
  static std::optional<Texto> Leer(int fd, const struct stat& datos);

 private:
  std::unique_ptr<char[]> datos_;
  std::size_t tam_ = 0;
};
// As LeerArchivo, for a path already spelled out, into a Texto.
std::optional<Texto> LeerTexto(const std::string& ruta);
// carpeta / nombre as std::filesystem::path spells it, without taking the folder apart into its
// names again: a separator between them unless carpeta is empty or ends in one, and nombre alone
// when it is absolute.
std::string EnCarpeta(const std::filesystem::path& carpeta, std::string_view nombre);
// For a path that may name anything: whether it is a regular file, and its text when it is and
// can be read. Nothing else is ever waited on (a FIFO, a device).
struct ArchivoLeido {
  bool es_archivo = false;
  std::optional<Texto> texto;
};
ArchivoLeido LeerSiEsArchivo(const std::string& ruta);

// Spaces and tabs off both ends, as the key files' rules trim groups, keys and values.
std::string_view RecortarEspacios(std::string_view texto);

// The string escapes \s \n \t \r \\ undone; any other backslash is kept.
std::string Desescapar(std::string_view valor);
// A list value split at the semicolons that \; does not escape, each item unescaped; empty items
// dropped.
std::vector<std::string> PartirLista(std::string_view valor);

}  // namespace pelorin::xdg
