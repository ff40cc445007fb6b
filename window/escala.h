#pragma once

// Twips (1440 to the inch) and points (72 to the inch) in pixels of a screen's dots per inch,
// which each toolkit reads from its own screen. Rounded to the nearest pixel, a half away from
// zero, in 64 bits: Windows' MulDiv rounds so, and both views then put a control on the same
// pixel.

#include <cmath>
#include <cstdint>

namespace pelorin {

class Escala {
 public:
  // A screen that reports no dots per inch counts as 96, the common desktop's.
  constexpr Escala(int ppp_x, int ppp_y) : ppp_x_(ppp_x >= 1 ? ppp_x : 96), ppp_y_(ppp_y >= 1 ? ppp_y : 96) {}

  constexpr int PixelesX(int twips) const { return Redondear(twips, ppp_x_, 1440); }
  constexpr int PixelesY(int twips) const { return Redondear(twips, ppp_y_, 1440); }
  constexpr int TwipsX(int pixeles) const { return Redondear(pixeles, 1440, ppp_x_); }
  constexpr int TwipsY(int pixeles) const { return Redondear(pixeles, 1440, ppp_y_); }
  // A font's height in pixels, by hundredths of a point (8.25 points is a common dialog font).
  int PixelesDePuntos(double puntos) const {
    return Redondear(static_cast<int>(std::lround(puntos * 100)), ppp_y_, 7200);
  }

 private:
  static constexpr int Redondear(int n, int por, int entre) {
    const std::int64_t producto = static_cast<std::int64_t>(n) * por;
    const std::int64_t mitad = entre / 2;
    return static_cast<int>((producto < 0 ? producto - mitad : producto + mitad) / entre);
  }

  int ppp_x_;
  int ppp_y_;
};

}  // namespace pelorin
