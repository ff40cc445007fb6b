#include <gtest/gtest.h>

#include <windows.h>

#include "seam/ajustes/almacen_bajo_prueba.h"

namespace pelorin::prueba {
namespace {

// A stand-in character would store another text, or file it under another section.
TEST(AjustesWin32, UnTextoQueLaPaginaAnsiNoTieneNoSeGuarda) {
  if (GetACP() == CP_UTF8) GTEST_SKIP() << "the ANSI code page is UTF-8: it holds every text";
  auto almacen = AlmacenNuevo();
  EXPECT_FALSE(almacen->ajustes().Guardar(kAplicacionDePrueba, "txt", "Programa", "Ωμέγα %1"));
  EXPECT_FALSE(almacen->ajustes().Guardar(kAplicacionDePrueba, "Ω", "Programa", "a %1"));
  EXPECT_EQ(almacen->ajustes().Leer(kAplicacionDePrueba, "txt", "Programa", "nada"), "nada");
}

}  // namespace
}  // namespace pelorin::prueba
