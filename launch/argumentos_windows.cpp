#include "launch/argumentos_windows.h"

namespace pelorin {

namespace {

bool EsBlanco(char c) { return c == ' ' || c == '\t'; }

}  // namespace

void LectorWindows::Leer(std::string_view texto) {
  for (const char c : texto) Leer(c);
}

void LectorWindows::Agregar(char c) {
  SoltarBarras();
  palabra_ += c;
  en_palabra_ = true;
}

void LectorWindows::SoltarBarras() {
  palabra_.append(barras_, '\\');
  barras_ = 0;
}

void LectorWindows::Leer(char c) {
  switch (lugar_) {
    case Lugar::Inicio:
      if (EsBlanco(c)) return;
      lugar_ = Lugar::Programa;
      en_palabra_ = true;
      [[fallthrough]];
    case Lugar::Programa:
      if (c == '"') {
        lugar_ = Lugar::ProgramaEntreComillas;
      } else if (EsBlanco(c)) {
        palabras_.push_back(std::move(palabra_));
        palabra_.clear();
        en_palabra_ = false;
        lugar_ = Lugar::Fuera;
      } else {
        palabra_ += c;
      }
      return;
    case Lugar::ProgramaEntreComillas:
      if (c == '"') lugar_ = Lugar::Programa;
      else palabra_ += c;
      return;
    case Lugar::TrasComillaEntreComillas:
      if (c == '"') {
        Agregar(c);
        lugar_ = Lugar::EntreComillas;
        return;
      }
      lugar_ = Lugar::Fuera;
      [[fallthrough]];
    case Lugar::Fuera:
    case Lugar::EntreComillas:
      LeerEnArgumento(c);
      return;
  }
}

void LectorWindows::LeerEnArgumento(char c) {
  if (c == '\\') {
    ++barras_;
    en_palabra_ = true;
    return;
  }
  if (c == '"') {
    const bool literal = barras_ % 2 == 1;
    palabra_.append(barras_ / 2, '\\');
    barras_ = 0;
    en_palabra_ = true;
    if (literal) palabra_ += c;
    else lugar_ = lugar_ == Lugar::Fuera ? Lugar::EntreComillas : Lugar::TrasComillaEntreComillas;
    return;
  }
  if (lugar_ == Lugar::Fuera && EsBlanco(c)) {
    SoltarBarras();
    if (en_palabra_) palabras_.push_back(std::move(palabra_));
    palabra_.clear();
    en_palabra_ = false;
    return;
  }
  Agregar(c);
}

std::vector<std::string> LectorWindows::Terminar() && {
  SoltarBarras();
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
  if (tras_barras != std::string_view::npos && siguiente[tras_barras] == '"') salida.append(BarrasAlFinal(salida), '\\');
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

std::size_t PonerArchivoWindows(std::string& salida, std::string_view archivo, std::string_view siguiente) {
  LectorWindows lector;
  lector.Leer(salida);
  switch (lector.lugar()) {
    case LectorWindows::Lugar::Inicio:
    case LectorWindows::Lugar::Programa:
      // A program name has no escapes, and a Windows file name holds no double quote: quotes
      // are only needed to keep its blanks.
      if (archivo.empty() || archivo.find_first_of(" \t") != std::string_view::npos) {
        salida += '"';
        salida += archivo;
        salida += '"';
      } else {
        salida += archivo;
      }
      return 0;
    case LectorWindows::Lugar::ProgramaEntreComillas:
      salida += archivo;
      return 0;
    case LectorWindows::Lugar::EntreComillas:
      PonerEntreComillas(salida, archivo);
      ProtegerBarrasFinales(salida, siguiente);
      return 0;
    case LectorWindows::Lugar::Fuera:
    case LectorWindows::Lugar::TrasComillaEntreComillas:
      break;
  }
  if (!EnArgumentoNecesitaComillas(archivo)) {
    salida += archivo;
    ProtegerBarrasFinales(salida, siguiente);
    return 0;
  }
  if (lector.lugar() == LectorWindows::Lugar::TrasComillaEntreComillas) ReabrirComillas(salida);
  else PonerComilla(salida);
  PonerEntreComillas(salida, archivo);
  if (siguiente.starts_with('"')) {
    // The quoted part the command opens next is joined instead of closed and reopened.
    ProtegerBarrasFinales(salida, siguiente.substr(1));
    return 1;
  }
  PonerComilla(salida);
  return 0;
}

}  // namespace pelorin
