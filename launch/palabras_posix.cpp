#include "launch/palabras_posix.h"

#include <utility>

namespace pelorin {

void LectorPosix::Leer(std::string_view texto) {
  for (const char c : texto) Leer(c);
}

void LectorPosix::Agregar(char c) {
  palabra_ += c;
  en_palabra_ = true;
}

void LectorPosix::CerrarPalabra() {
  if (en_palabra_) palabras_.push_back(std::move(palabra_));
  palabra_.clear();
  en_palabra_ = false;
}

LectorPosix::Lugar LectorPosix::Tras(Lugar lugar, char c) {
  switch (lugar) {
    case Lugar::Fuera:
      if (c == '\\') return Lugar::TrasBarra;
      if (c == '\'') return Lugar::EntreSimples;
      if (c == '"') return Lugar::EntreDobles;
      return Lugar::Fuera;
    case Lugar::TrasBarra:
      return Lugar::Fuera;
    case Lugar::EntreSimples:
      return c == '\'' ? Lugar::Fuera : Lugar::EntreSimples;
    case Lugar::EntreDobles:
      if (c == '"') return Lugar::Fuera;
      return c == '\\' ? Lugar::TrasBarraEntreDobles : Lugar::EntreDobles;
    case Lugar::TrasBarraEntreDobles:
      return Lugar::EntreDobles;
  }
  return lugar;
}

void LectorPosix::Leer(char c) {
  const Lugar antes = std::exchange(lugar_, Tras(lugar_, c));
  switch (antes) {
    case Lugar::Fuera:
      if (c == ' ' || c == '\t') {
        CerrarPalabra();
        return;
      }
      // A quote or a backslash only changes the place, but it starts a word all the same.
      if (lugar_ == Lugar::Fuera) palabra_ += c;
      en_palabra_ = true;
      return;
    case Lugar::TrasBarra:
      Agregar(c);
      return;
    case Lugar::EntreSimples:
    case Lugar::EntreDobles:
      if (lugar_ == antes) Agregar(c);
      return;
    case Lugar::TrasBarraEntreDobles:
      // As in a shell, a backslash inside double quotes quotes only these; before anything
      // else it is itself.
      if (c != '\\' && c != '"' && c != '$' && c != '`') Agregar('\\');
      Agregar(c);
      return;
  }
}

std::optional<std::vector<std::string>> LectorPosix::Terminar() && {
  if (lugar_ == Lugar::TrasBarra)
    Agregar('\\');
  else if (lugar_ != Lugar::Fuera)
    return std::nullopt;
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
    if (c == '\'')
      salida += "'\\''";
    else
      salida += c;
  }
}

}  // namespace

void LineaPosix::PonerArchivo(std::string_view archivo) {
  using Lugar = LectorPosix::Lugar;
  if (estado_ == Lugar::TrasBarra) {
    // That backslash only quoted the first character of the placeholder, which is gone. A lone
    // backslash is read that way only outside quotes.
    texto_.pop_back();
    estado_ = Lugar::Fuera;
  }
  const std::size_t desde = texto_.size();
  switch (estado_) {
    case Lugar::TrasBarra:
    case Lugar::Fuera:
      if (!NecesitaComillas(archivo)) {
        texto_ += archivo;
        break;
      }
      texto_ += '\'';
      PonerEntreSimples(texto_, archivo);
      texto_ += '\'';
      break;
    case Lugar::EntreSimples:
      PonerEntreSimples(texto_, archivo);
      break;
    case Lugar::TrasBarraEntreDobles:
      // A lone backslash there stood for itself; doubled, it still does whatever follows.
      texto_ += '\\';
      [[fallthrough]];
    case Lugar::EntreDobles:
      for (const char c : archivo) {
        if (c == '\\' || c == '"') texto_ += '\\';
        texto_ += c;
      }
      break;
  }
  LeerDesde(desde);
}

void LineaPosix::PonerArchivos(std::span<const std::string_view> archivos) {
  using Lugar = LectorPosix::Lugar;
  for (std::size_t i = 0; i < archivos.size(); ++i) {
    // A file put in leaves the line outside quotes or inside the section it stood in.
    if (i > 0) Copiar(estado_ == Lugar::EntreSimples ? "' '" : estado_ == Lugar::EntreDobles ? "\" \"" : " ");
    PonerArchivo(archivos[i]);
  }
}

}  // namespace pelorin
