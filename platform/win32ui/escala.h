#pragma once

// Twips (1440 to the inch) and points (72 to the inch) in pixels of the system's dots per inch,
// rounded as MulDiv rounds.

#include <windows.h>

namespace pelorin::win32ui {

class Escala {
 public:
  Escala(int ppp_x, int ppp_y) : ppp_x_(ppp_x), ppp_y_(ppp_y) {}
  // LOGPIXELSX and LOGPIXELSY of the screen.
  static Escala DelSistema();

  int PixelesX(int twips) const { return MulDiv(twips, ppp_x_, 1440); }
  int PixelesY(int twips) const { return MulDiv(twips, ppp_y_, 1440); }
  int TwipsX(int pixeles) const { return MulDiv(pixeles, 1440, ppp_x_); }
  int TwipsY(int pixeles) const { return MulDiv(pixeles, 1440, ppp_y_); }
  // The height a font of that size is asked for: negative, so it is the character height.
  int AlturaDeFuente(double puntos) const { return -MulDiv(static_cast<int>(puntos * 100), ppp_y_, 7200); }

 private:
  int ppp_x_;
  int ppp_y_;
};

inline Escala Escala::DelSistema() {
  HDC pantalla = GetDC(nullptr);
  const Escala escala(GetDeviceCaps(pantalla, LOGPIXELSX), GetDeviceCaps(pantalla, LOGPIXELSY));
  ReleaseDC(nullptr, pantalla);
  return escala;
}

}  // namespace pelorin::win32ui
