/*
 * Checks how PppDeXft picks the screen's dots per inch out of X resource text, one name and value
 * per line. The result is a whole positive number, or nullopt when the text gives no usable one,
 * so a caller can tell a missing setting from a real figure.
 */
#include "platform/fltk/ppp_de_xft.h"

#include <gtest/gtest.h>

namespace pelorin {
namespace {

TEST(PppDeXft, LaCifraDelRecursoXftDpi) {
  struct Caso {
    const char* nombre;
    const char* recursos;
    std::optional<int> ppp;
  };
  // Choosing the line comes before reading its value: Xft.dpi beats a wildcard in either order,
  // and the later of two equal names wins. If the chosen value is bad, as with grande, the result
  // is nullopt even though *dpi offers 144.
  const Caso casos[] = {
      {"como lo escribe xrdb", "Xft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n", 192},
      {"sin salto final ni tabulador", "Xft.dpi: 144", 144},
      {"blancos alrededor", "  Xft.dpi  :   120  \n", 120},
      {"con decimales se redondea", "Xft.dpi:\t96.5\n", 97},
      {"sin recursos", "", std::nullopt},
      {"sin Xft.dpi", "Xft.antialias:\t1\nXcursor.size:\t48\n", std::nullopt},
      {"otro programa", "XTerm.dpi:\t192\nXft.dpix:\t192\n", std::nullopt},
      {"un comentario", "! Xft.dpi: 192\n", std::nullopt},
      {"el comodin del programa", "Xft*dpi:\t144\n", 144},
      {"un comodin para todos", "*dpi:\t144\n", 144},
      {"el nombre propio gana al comodin, venga antes o despues", "Xft.dpi:\t192\n*dpi:\t144\n", 192},
      {"el comodin no gana al nombre propio", "*dpi:\t144\nXft.dpi:\t192\n", 192},
      {"de dos iguales, el ultimo", "Xft.dpi:\t144\nXft.dpi:\t192\n", 192},
      {"un valor que no es cifra no deja nada", "Xft.dpi:\tgrande\n", std::nullopt},
      {"ni deja paso al comodin", "*dpi:\t144\nXft.dpi:\tgrande\n", std::nullopt},
      {"texto tras la cifra", "Xft.dpi:\t192dpi\n", std::nullopt},
      {"vacio", "Xft.dpi:\n", std::nullopt},
      {"cero", "Xft.dpi:\t0\n", std::nullopt},
      {"negativo", "Xft.dpi:\t-96\n", std::nullopt},
      {"no es un numero", "Xft.dpi:\tnan\n", std::nullopt},
      {"mas de lo que cabe", "Xft.dpi:\t1e12\n", std::nullopt},
  };
  for (const auto& caso : casos) EXPECT_EQ(PppDeXft(caso.recursos), caso.ppp) << caso.nombre;
}

}  // namespace
}  // namespace pelorin
