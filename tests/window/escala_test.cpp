#include "window/escala.h"

#include <gtest/gtest.h>

namespace pelorin {
namespace {

// Row: dots per inch across and down, twips, pixels across and down.
struct Fila {
  int ppp_x, ppp_y, twips, x, y;
};

TEST(Escala, TwipsAPixelesAlMasCercanoYLaMitadHaciaFuera) {
  const Fila filas[] = {
      {96, 96, 5895, 393, 393},                              // the client area's width: 393 px at 96 dpi
      {96, 96, 7, 0, 0},                                     // 0.47 px
      {96, 96, 8, 1, 1},                                     // 0.53 px
      {120, 120, 6, 1, 1},                                   // half a pixel rounds up
      {120, 120, -6, -1, -1},                                // and away from zero below it
      {144, 144, 4590, 459, 459}, {96, 192, 1440, 96, 192},  // each axis at its own density
      {0, -5, 1440, 96, 96},                                 // a screen that reports nothing counts as 96
  };
  for (const Fila& f : filas) {
    SCOPED_TRACE(testing::Message() << f.ppp_x << "x" << f.ppp_y << " dpi, " << f.twips << " twips");
    const Escala escala(f.ppp_x, f.ppp_y);
    EXPECT_EQ(escala.PixelesX(f.twips), f.x);
    EXPECT_EQ(escala.PixelesY(f.twips), f.y);
  }
}

TEST(Escala, PixelesATwipsYPuntosAPixeles) {
  EXPECT_EQ(Escala(96, 96).TwipsX(393), 5895);
  EXPECT_EQ(Escala(120, 96).TwipsX(1), 12);
  EXPECT_EQ(Escala(120, 96).TwipsY(1), 15);
  // The dialog font of 8.25 points, by the vertical density.
  EXPECT_EQ(Escala(96, 96).PixelesDePuntos(8.25), 11);
  EXPECT_EQ(Escala(96, 120).PixelesDePuntos(8.25), 14);
  EXPECT_EQ(Escala(96, 144).PixelesDePuntos(8.25), 17);
}

}  // namespace
}  // namespace pelorin
