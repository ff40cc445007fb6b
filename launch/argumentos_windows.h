#pragma once

// How a Windows program reads its command line: the argv rules of the Microsoft C runtime
// (those of CommandLineToArgvW). The program name is read by the simpler rule the runtime uses
// for it: quoted parts keep blanks, and nothing else is special. In the arguments, blanks and
// tabs separate; a double quote opens or closes a quoted part; inside one, two double quotes
// give one; 2n backslashes before a double quote give n and the quote still counts, 2n+1 give
// n and a literal quote; backslashes anywhere else are themselves.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "launch/linea_leida.h"

namespace pelorin {

class LectorWindows {
 public:
  // Where the next character falls. TrasComillaEntreComillas: a double quote inside a quoted
  // part was just read; it closed the part unless another double quote comes next.
  enum class Lugar { Inicio, Programa, ProgramaEntreComillas, Fuera, EntreComillas, TrasComillaEntreComillas };
  // The place, and the backslashes just read in an argument, whose meaning waits for what
  // follows them.
  struct Posicion {
    Lugar lugar = Lugar::Inicio;
    std::size_t barras = 0;
  };
  // Where the character after c falls, c having fallen at posicion.
  static Posicion Tras(Posicion posicion, char c);

  void Leer(std::string_view texto);
  std::vector<std::string> Terminar() &&;

 private:
  void Leer(char c);
  void LeerEnArgumento(Posicion antes, char c);
  void CerrarPalabra();

  Posicion posicion_;
  bool en_palabra_ = false;
  std::string palabra_;
  std::vector<std::string> palabras_;
};

std::vector<std::string> SepararArgumentosWindows(std::string_view linea);

// A command line that LectorWindows reads.
class LineaWindows : public LineaLeida<LectorWindows::Posicion, &LectorWindows::Tras> {
 public:
  // Appends archivo so that LectorWindows gives back exactly archivo there. siguiente is the
  // command text that will follow it; the result is how many of its first characters
  // archivo's quoting took over (a double quote that opened a quoted part right after it,
  // which would otherwise read as a literal quote).
  std::size_t PonerArchivo(std::string_view archivo, std::string_view siguiente);
};

}  // namespace pelorin
