#pragma once

// The window's two faces at a screen's scale: the dialog font of its controls and the fixed one
// of its lists. The GUI tests draw captions with the first, to compare with what the window shows.

#include <windows.h>

#include "window/escala.h"

namespace pelorin::win32ui {

HFONT CrearFuenteDeDialogo(const Escala& escala);
HFONT CrearFuenteFija(const Escala& escala);

}  // namespace pelorin::win32ui
