#pragma once

// The layout's scale (window/escala.h) at the dots per inch of the system's screen.

#include <windows.h>

#include "window/escala.h"

namespace pelorin::win32ui {

inline Escala EscalaDelSistema() {
  HDC pantalla = GetDC(nullptr);
  const Escala escala(GetDeviceCaps(pantalla, LOGPIXELSX), GetDeviceCaps(pantalla, LOGPIXELSY));
  ReleaseDC(nullptr, pantalla);
  return escala;
}

}  // namespace pelorin::win32ui
