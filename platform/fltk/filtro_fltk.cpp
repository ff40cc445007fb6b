#include "platform/fltk/filtro_fltk.h"

#include <vector>

namespace pelorin {

namespace {

std::vector<std::string_view> Partes(std::string_view filtro) {
  std::vector<std::string_view> partes;
  for (;;) {
    const auto barra = filtro.find('|');
    partes.push_back(filtro.substr(0, barra));
    if (barra == std::string_view::npos) return partes;
    filtro.remove_prefix(barra + 1);
  }
}

// A tab or line break would end the description early in FLTK's syntax.
std::string Descripcion(std::string_view texto) {
  std::string descripcion(texto);
  for (char& c : descripcion)
    if (c == '\t' || c == '\n') c = ' ';
  return descripcion;
}

// Wildcards keep their meaning, as in the Windows dialog; the characters only FLTK's matcher
// reads as syntax are quoted, so an extension such as ".a{1}" still matches itself. "*.*" means
// every file, also those whose name has no dot.
std::string Patron(std::string_view patron) {
  if (patron == "*.*") return "*";
  std::string fltk;
  for (const char c : patron) {
    if (std::string_view("[]{},\\").find(c) != std::string_view::npos) fltk += '\\';
    if (c != '\t' && c != '\n') fltk += c;
  }
  return fltk;
}

}  // namespace

std::string FiltroFltk(std::string_view filtro) {
  const auto partes = Partes(filtro);
  std::string fltk;
  // A description without its pattern is left out.
  for (std::size_t i = 0; i + 1 < partes.size(); i += 2) {
    if (!fltk.empty()) fltk += '\n';
    fltk += Descripcion(partes[i]) + '\t' + Patron(partes[i + 1]);
  }
  return fltk;
}

}  // namespace pelorin
