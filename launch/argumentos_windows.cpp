#include "launch/argumentos_windows.h"

#include <utility>

namespace pelorin {

namespace {

bool EsBlanco(char c) { return c == ' ' || c == '\t'; }

}  // namespace

void LectorWindows::Leer(std::string_view texto) {
  for (const char c : texto) Leer(c);
}

void LectorWindows::CerrarPalabra() {
  palabras_.push_back(std::move(palabra_));
  palabra_.clear();
  en_palabra_ = false;
}

LectorWindows::Posicion LectorWindows::Tras(Posicion posicion, char c) {
  switch (posicion.lugar) {
    case Lugar::Inicio:
      if (EsBlanco(c)) return posicion;
      [[fallthrough]];
    case Lugar::Programa:
      if (c == '"') return {Lugar::ProgramaEntreComillas};
      return {EsBlanco(c) ? Lugar::Fuera : Lugar::Programa};
    case Lugar::ProgramaEntreComillas:
      return {c == '"' ? Lugar::Programa : Lugar::ProgramaEntreComillas};
    case Lugar::TrasComillaEntreComillas:
      if (c == '"') return {Lugar::EntreComillas};
      posicion.lugar = Lugar::Fuera;
      [[fallthrough]];
    case Lugar::Fuera:
    case Lugar::EntreComillas:
      if (c == '\\') return {posicion.lugar, posicion.barras + 1};
      if (c != '"' || posicion.barras % 2 == 1) return {posicion.lugar};
      return {posicion.lugar == Lugar::Fuera ? Lugar::EntreComillas : Lugar::TrasComillaEntreComillas};
  }
  return posicion;
}

void LectorWindows::Leer(char c) {
  const Posicion antes = std::exchange(posicion_, Tras(posicion_, c));
  switch (antes.lugar) {
    case Lugar::Inicio:
      if (EsBlanco(c)) return;
      en_palabra_ = true;
      [[fallthrough]];
    case Lugar::Programa:
      if (EsBlanco(c))
        CerrarPalabra();
      else if (c != '"')
        palabra_ += c;
      return;
    case Lugar::ProgramaEntreComillas:
      if (c != '"') palabra_ += c;
      return;
    case Lugar::TrasComillaEntreComillas:
      if (c == '"') {
        // Two double quotes inside a quoted part give one.
        palabra_ += c;
        en_palabra_ = true;
        return;
      }
      [[fallthrough]];
    case Lugar::Fuera:
    case Lugar::EntreComillas:
      LeerEnArgumento(antes, c);
      return;
  }
}

void LectorWindows::LeerEnArgumento(Posicion antes, char c) {
  if (c == '\\') {
    en_palabra_ = true;
    return;
  }
  if (c == '"') {
    palabra_.append(antes.barras / 2, '\\');
    if (antes.barras % 2 == 1) palabra_ += c;
    en_palabra_ = true;
    return;
  }
  palabra_.append(antes.barras, '\\');
  if (posicion_.lugar == Lugar::Fuera && EsBlanco(c)) {
    if (en_palabra_) CerrarPalabra();
    return;
  }
  palabra_ += c;
  en_palabra_ = true;
}

std::vector<std::string> LectorWindows::Terminar() && {
  palabra_.append(posicion_.barras, '\\');
  if (en_palabra_) palabras_.push_back(std::move(palabra_));
  return std::move(palabras_);
}

std::vector<std::string> SepararArgumentosWindows(std::string_view linea) {
  LectorWindows lector;
  lector.Leer(linea);
  return std::move(lector).Terminar();
}

namespace {

std::size_t BarrasAlFinal(std::string_view texto) {
  const auto ultima = texto.find_last_not_of('\\');
  return ultima == std::string_view::npos ? texto.size() : texto.size() - ultima - 1;
}

// A double quote that opens or closes a quoted part: the backslashes just before it stand for
// themselves, so they are doubled.
void PonerComilla(std::string& salida) {
  salida.append(BarrasAlFinal(salida), '\\');
  salida += '"';
}

// The backslashes at the end of salida are doubled when the text that follows goes on with a
// double quote, which would otherwise take them as escapes.
void ProtegerBarrasFinales(std::string& salida, std::string_view siguiente) {
  const auto tras_barras = siguiente.find_first_not_of('\\');
  if (tras_barras != std::string_view::npos && siguiente[tras_barras] == '"')
    salida.append(BarrasAlFinal(salida), '\\');
}

// Inside a quoted part only a double quote needs an escape.
void PonerEntreComillas(std::string& salida, std::string_view archivo) {
  for (const char c : archivo) {
    if (c == '"') salida.append(BarrasAlFinal(salida) + 1, '\\');
    salida += c;
  }
}

// The quoted part that salida has just closed is opened again, so the file goes on inside it:
// a closing quote right before an opening one would read as a literal quote.
void ReabrirComillas(std::string& salida) {
  salida.pop_back();
  salida.resize(salida.size() - BarrasAlFinal(salida) / 2);
}

bool EnArgumentoNecesitaComillas(std::string_view archivo) {
  return archivo.empty() || archivo.find_first_of(" \t\"") != std::string_view::npos;
}

}  // namespace

std::size_t LineaWindows::PonerArchivo(std::string_view archivo, std::string_view siguiente) {
  using Lugar = LectorWindows::Lugar;
  std::size_t desde = texto_.size();
  std::size_t tomados = 0;
  switch (estado_.lugar) {
    case Lugar::Inicio:
    case Lugar::Programa:
      // A program name has no escapes, and a Windows file name holds no double quote: quotes
      // are only needed to keep its blanks.
      if (archivo.empty() || archivo.find_first_of(" \t") != std::string_view::npos) {
        texto_ += '"';
        texto_ += archivo;
        texto_ += '"';
      } else {
        texto_ += archivo;
      }
      break;
    case Lugar::ProgramaEntreComillas:
      texto_ += archivo;
      break;
    case Lugar::EntreComillas:
      PonerEntreComillas(texto_, archivo);
      ProtegerBarrasFinales(texto_, siguiente);
      break;
    case Lugar::Fuera:
    case Lugar::TrasComillaEntreComillas:
      if (!EnArgumentoNecesitaComillas(archivo)) {
        texto_ += archivo;
        ProtegerBarrasFinales(texto_, siguiente);
        break;
      }
      if (estado_.lugar == Lugar::Fuera) {
        PonerComilla(texto_);
      } else {
        ReabrirComillas(texto_);
        // Inside the quoted part again, the backslashes left at its end not yet read as anything.
        desde = texto_.size();
        estado_ = {Lugar::EntreComillas, BarrasAlFinal(texto_)};
      }
      PonerEntreComillas(texto_, archivo);
      if (siguiente.starts_with('"')) {
        // The quoted part the command opens next is joined instead of closed and reopened.
        ProtegerBarrasFinales(texto_, siguiente.substr(1));
        tomados = 1;
      } else {
        PonerComilla(texto_);
      }
      break;
  }
  LeerDesde(desde);
  return tomados;
}

}  // namespace pelorin
