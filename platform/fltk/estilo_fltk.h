#pragma once

// The look every window of the module shares: the screen's scale, and the fonts and colours
// chosen for it. The GUI tests draw texts with it to compare against what the window shows.

#include "window/escala.h"

namespace pelorin {

// The scale at the dots per inch of the open display.
Escala EscalaDeLaPantalla();

// Fonts and look for every window of the module, at the screen's scale.
void ElegirEstilo(const Escala& escala);

}  // namespace pelorin
