#pragma once

#include <string_view>

class Fl_Window;

namespace pelorin {

// A modal message box with the text, exactly as given, and one button: no icon, unlike
// fl_message. Centred over dueno when it is shown, else on the screen. Returns once dismissed
// (the button, Enter, Esc or the close box).
void MostrarMensajeFltk(std::string_view texto, Fl_Window* dueno);

}  // namespace pelorin
