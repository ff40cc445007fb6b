#pragma once

// A desktop entry's Exec turned into a command line for Pelorin's POSIX word splitter: the
// value is unquoted by the Desktop Entry rules first, then its field codes expanded, then each
// argument quoted again the way the splitter reads it. The file codes %f and %u become "%1", one
// argument (a local path is a valid URL argument for programs that take URLs); the list codes
// %F and %U, standing alone, become %*, every file one argument each (joined to other text, one
// file as %f); %i becomes --icon and the icon, %c the translated name, %k the entry's own path;
// the deprecated codes vanish; %% is a percent sign. An unknown code, an open quote, a literal %1
// or %* (which Pelorin would take for the files), a second file code, a file code between quotes
// with other text (a program such as sh -c would run the file's name as part of its script) or a
// NUL makes the entry unusable.

#include <optional>
#include <string>
#include <string_view>

namespace pelorin::xdg {

struct DatosDelExec {
  std::string nombre;  // Name, translated
  std::string icono;   // Icon, possibly empty
  std::string ruta;    // the desktop file
};

// exec: the Exec value with its string escapes already undone. On failure, motivo says why.
std::optional<std::string> ComandoDeExec(std::string_view exec, const DatosDelExec& datos, std::string& motivo);

}  // namespace pelorin::xdg
