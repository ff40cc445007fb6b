#include "launch/palabras_posix.h"

namespace pelorin {

void LectorPosix::Leer(std::string_view texto) {
  for (const char c : texto) Leer(c);
}

void LectorPosix::Agregar(char c) {
  palabra_ += c;
  en_palabra_ = true;
}

void LectorPosix::Leer(char c) {
  switch (lugar_) {
    case Lugar::Fuera:
      if (c == ' ' || c == '\t') {
        if (en_palabra_) palabras_.push_back(std::move(palabra_));
        palabra_.clear();
        en_palabra_ = false;
        return;
      }
      if (c == '\\') lugar_ = Lugar::TrasBarra;
      else if (c == '\'') lugar_ = Lugar::EntreSimples;
      else if (c == '"') lugar_ = Lugar::EntreDobles;
      else palabra_ += c;
      en_palabra_ = true;
      return;
    case Lugar::TrasBarra:
      Agregar(c);
      lugar_ = Lugar::Fuera;
      return;
    case Lugar::EntreSimples:
      if (c == '\'') lugar_ = Lugar::Fuera;
      else Agregar(c);
      return;
    case Lugar::EntreDobles:
      if (c == '"') lugar_ = Lugar::Fuera;
      else if (c == '\\') lugar_ = Lugar::TrasBarraEntreDobles;
      else Agregar(c);
      return;
    case Lugar::TrasBarraEntreDobles:
      // As in a shell, a backslash inside double quotes quotes only these; before anything
      // else it is itself.
      if (c != '\\' && c != '"' && c != '$' && c != '`') Agregar('\\');
      Agregar(c);
      lugar_ = Lugar::EntreDobles;
      return;
  }
}

std::optional<std::vector<std::string>> LectorPosix::Terminar() && {
  if (lugar_ == Lugar::TrasBarra) Agregar('\\');
  else if (lugar_ != Lugar::Fuera) return std::nullopt;
  if (en_palabra_) palabras_.push_back(std::move(palabra_));
  return std::move(palabras_);
}

std::optional<std::vector<std::string>> SepararPalabrasPosix(std::string_view linea) {
  LectorPosix lector;
  lector.Leer(linea);
  return std::move(lector).Terminar();
}

namespace {

bool NecesitaComillas(std::string_view archivo) {
  return archivo.empty() || archivo.find_first_of(" \t'\"\\") != std::string_view::npos;
}

// Inside single quotes only a single quote needs care: close, an escaped quote, reopen.
void PonerEntreSimples(std::string& salida, std::string_view archivo) {
  for (const char c : archivo) {
    if (c == '\'') salida += "'\\''";
    else salida += c;
  }
}

}  // namespace

void PonerArchivoPosix(std::string& salida, std::string_view archivo) {
  LectorPosix lector;
  lector.Leer(salida);
  switch (lector.lugar()) {
    case LectorPosix::Lugar::TrasBarra:
      // That backslash only quoted the first character of the placeholder, which is gone.
      salida.pop_back();
      [[fallthrough]];
    case LectorPosix::Lugar::Fuera:
      if (!NecesitaComillas(archivo)) {
        salida += archivo;
        return;
      }
      salida += '\'';
      PonerEntreSimples(salida, archivo);
      salida += '\'';
      return;
    case LectorPosix::Lugar::EntreSimples:
      PonerEntreSimples(salida, archivo);
      return;
    case LectorPosix::Lugar::TrasBarraEntreDobles:
      // A lone backslash there stood for itself; doubled, it still does whatever follows.
      salida += '\\';
      [[fallthrough]];
    case LectorPosix::Lugar::EntreDobles:
      for (const char c : archivo) {
        if (c == '\\' || c == '"') salida += '\\';
        salida += c;
      }
      return;
  }
}

}  // namespace pelorin
