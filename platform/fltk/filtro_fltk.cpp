#include "platform/fltk/filtro_fltk.h"

#include <vector>

#include "state/texto.h"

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

// The filter's reader in FLTK takes a backslash as the escape of the next character.
std::string ParaElLector(std::string_view texto) {
  std::string escapado;
  for (const char c : texto) {
    if (c == '\\') escapado += '\\';
    escapado += c;
  }
  return escapado;
}

// FLTK's choosers show a filter as its description with "(pattern)" after it, and read the
// pattern back from the first parenthesis of what they show: the description's own copy of the
// pattern ("Todos los archivos (*.*)", "(*.doc) Word.Document.8") is taken out, so the pattern
// reads once, and any other parenthesis is shown as a bracket. A tab or line break would end
// the description early.
std::string Descripcion(std::string_view texto, std::string_view patron) {
  std::string descripcion(texto);
  const std::string copia = "(" + std::string(patron) + ")";
  if (const auto donde = descripcion.find(copia); donde != std::string::npos)
    descripcion.replace(donde, copia.size(), " ");
  for (char& c : descripcion) {
    if (c == '(') c = '[';
    if (c == ')') c = ']';
    if (c == '\t' || c == '\n') c = ' ';
  }
  std::string limpia;
  for (const char c : RecortarBlancos(descripcion))
    if (c != ' ' || limpia.back() != ' ') limpia += c;
  return ParaElLector(limpia.empty() ? limpia : limpia + ' ');
}

// Wildcards keep their meaning, as in the Windows dialog; the characters only FLTK's matcher
// reads as syntax are quoted for it, so an extension such as ".a{1}" still matches itself. A
// parenthesis would end the pattern where the choosers look for it, so any one character
// stands for it. "*.*" means every file, also those whose name has no dot.
std::string Patron(std::string_view patron) {
  if (patron == "*.*") return "*";
  std::string fltk;
  for (const char c : patron) {
    if (std::string_view("[]{},\\").find(c) != std::string_view::npos) fltk += '\\';
    if (c == '(' || c == ')')
      fltk += '?';
    else if (c != '\t' && c != '\n')
      fltk += c;
  }
  return ParaElLector(fltk);
}

}  // namespace

std::string FiltroFltk(std::string_view filtro) {
  const auto partes = Partes(filtro);
  std::string fltk;
  // A description without its pattern is left out.
  for (std::size_t i = 0; i + 1 < partes.size(); i += 2) {
    if (!fltk.empty()) fltk += '\n';
    fltk += Descripcion(partes[i], partes[i + 1]) + '\t' + Patron(partes[i + 1]);
  }
  return fltk;
}

}  // namespace pelorin
