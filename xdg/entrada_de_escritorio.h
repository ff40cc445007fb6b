#pragma once

// One desktop entry (a .desktop file) as far as Pelorin needs it. Hidden=true deletes the id, as
// if the file were not there; an entry that is no Application, has no Exec, or whose TryExec is
// not an executable on disk or in $PATH is left out in silence, as the desktop leaves it out; a
// file that does not start with its [Desktop Entry] group, or whose Exec cannot be turned into a
// command, is left out with a warning. NoDisplay does not matter: such entries still open their
// types. A Terminal=true program is started in x-terminal-emulator.

#include <optional>
#include <string>
#include <vector>

#include "xdg/archivo_ini.h"
#include "xdg/idioma.h"

namespace pelorin::xdg {

struct EntradaDeEscritorio {
  std::string id;         // "org.example.App.desktop"
  bool oculta = false;    // Hidden=true
  bool usable = false;    // an application Pelorin can start
  std::string nombre;     // Name in the user's language; empty when it has none a list can show
  std::string comando;    // for Pelorin's splitter, with "%1" for the file (%* for a list)
  std::string mime_type;  // MimeType as written: only a folder without a cache asks it

  // MimeType's types.
  std::vector<std::string> Tipos() const;
};

// texto: the file's, nothing when it could not be read.
EntradaDeEscritorio LeerEntrada(const std::string& ruta, const std::optional<Texto>& texto, std::string id,
                                const Idioma& idioma);

// Whether programa names an executable file: an absolute path as it is, a bare name in $PATH.
bool EsEjecutable(std::string_view programa);

}  // namespace pelorin::xdg
