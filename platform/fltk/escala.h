#pragma once

#include <cmath>

namespace pelorin {

// Twips (1440 to the inch) and points (72 to the inch) in screen pixels.
class Escala {
 public:
  explicit Escala(double puntos_por_pulgada) : ppp_(puntos_por_pulgada) {}

  int Pixeles(int twips) const { return static_cast<int>(std::lround(twips * ppp_ / 1440.0)); }
  int Twips(int pixeles) const { return static_cast<int>(std::lround(pixeles * 1440.0 / ppp_)); }
  int PixelesDePuntos(double puntos) const { return static_cast<int>(std::lround(puntos * ppp_ / 72.0)); }

 private:
  double ppp_;
};

}  // namespace pelorin
