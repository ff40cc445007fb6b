#pragma once

// How the Linux build reads a command line: shell-like words with nothing expanded. Blanks and
// tabs separate words; single quotes, double quotes and a backslash quote. $HOME, *, ;, |,
// backticks and ~ are plain text inside their word and there are no operators, so a command
// line never does more than start the one program it names.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "launch/linea_leida.h"

namespace pelorin {

class LectorPosix {
 public:
  // Where the next character falls.
  enum class Lugar { Fuera, TrasBarra, EntreSimples, EntreDobles, TrasBarraEntreDobles };
  // Where the character after c falls, c having fallen at lugar.
  static Lugar Tras(Lugar lugar, char c);

  void Leer(std::string_view texto);
  // The words read; nothing when a quote is left open (a shell would refuse that line too).
  std::optional<std::vector<std::string>> Terminar() &&;

 private:
  void Leer(char c);
  void Agregar(char c);
  void CerrarPalabra();

  Lugar lugar_ = Lugar::Fuera;
  bool en_palabra_ = false;
  std::string palabra_;
  std::vector<std::string> palabras_;
};

std::optional<std::vector<std::string>> SepararPalabrasPosix(std::string_view linea);

// A command line that LectorPosix reads.
class LineaPosix : public LineaLeida<LectorPosix::Lugar, &LectorPosix::Tras> {
 public:
  // Appends archivo so that LectorPosix gives back exactly archivo there, whether the line
  // stands outside quotes or inside a quoted section.
  void PonerArchivo(std::string_view archivo);
  // Each file so, in order, with a word break between two: the quoted section they stand in is
  // closed and opened again around it.
  void PonerArchivos(std::span<const std::string_view> archivos);
};

}  // namespace pelorin
