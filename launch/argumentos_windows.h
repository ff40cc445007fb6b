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
#include <vector>

namespace pelorin {

class LectorWindows {
 public:
  // Where the next character falls. TrasComillaEntreComillas: a double quote inside a quoted
  // part was just read; it closed the part unless another double quote comes next.
  enum class Lugar { Inicio, Programa, ProgramaEntreComillas, Fuera, EntreComillas, TrasComillaEntreComillas };

  void Leer(std::string_view texto);
  Lugar lugar() const { return lugar_; }
  std::vector<std::string> Terminar() &&;

 private:
  void Leer(char c);
  void LeerEnArgumento(char c);
  void Agregar(char c);
  void SoltarBarras();

  Lugar lugar_ = Lugar::Inicio;
  std::size_t barras_ = 0;
  bool en_palabra_ = false;
  std::string palabra_;
  std::vector<std::string> palabras_;
};

std::vector<std::string> SepararArgumentosWindows(std::string_view linea);

// Appends archivo to a command line already read up to salida, so that LectorWindows gives
// back exactly archivo there. siguiente is the command text that will follow it; the result is
// how many of its first characters archivo's quoting took over (a double quote that opened a
// quoted part right after it, which would otherwise read as a literal quote).
std::size_t PonerArchivoWindows(std::string& salida, std::string_view archivo, std::string_view siguiente);

}  // namespace pelorin
