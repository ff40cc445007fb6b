#pragma once

// How the Linux build reads a command line: shell-like words with nothing expanded. Blanks and
// tabs separate words; single quotes, double quotes and a backslash quote. $HOME, *, ;, |,
// backticks and ~ are plain text inside their word and there are no operators, so a command
// line never does more than start the one program it names.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelorin {

class LectorPosix {
 public:
  // Where the next character falls.
  enum class Lugar { Fuera, TrasBarra, EntreSimples, EntreDobles, TrasBarraEntreDobles };

  void Leer(std::string_view texto);
  Lugar lugar() const { return lugar_; }
  // The words read; nothing when a quote is left open (a shell would refuse that line too).
  std::optional<std::vector<std::string>> Terminar() &&;

 private:
  void Leer(char c);
  void Agregar(char c);

  Lugar lugar_ = Lugar::Fuera;
  bool en_palabra_ = false;
  std::string palabra_;
  std::vector<std::string> palabras_;
};

std::optional<std::vector<std::string>> SepararPalabrasPosix(std::string_view linea);

// Appends archivo to a command line already read up to salida, so that LectorPosix gives back
// exactly archivo there, whether salida stands outside quotes or inside a quoted section.
void PonerArchivoPosix(std::string& salida, std::string_view archivo);

}  // namespace pelorin
