#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/win32ui/dialogo_abrir.h"
#include "platform/win32ui/texto_visible.h"
#include "window/escala.h"

namespace pelorin::win32ui {
namespace {

TEST(FiltroWin32, CadaParteAcabaEnNulYElTodoEnOtro) {
  using namespace std::string_literals;
  EXPECT_EQ(FiltroWin32("Todos los archivos (*.*)|*.*|(*.txt) txtfile|*.txt"),
            "Todos los archivos (*.*)\0*.*\0(*.txt) txtfile\0*.txt\0\0"s);
  EXPECT_EQ(FiltroWin32(""), "\0\0"s);
}

TEST(TextoVisible, LaPagina1252YLoQueNoCabeEnElla) {
  if (GetACP() != 1252) GTEST_SKIP() << "the ANSI code page is " << GetACP();
  EXPECT_EQ(TextoVisible("Selección"), "Selecci\xF3n");
  // One character the page lacks leaves the rest as it is, shown as ASCII.
  EXPECT_EQ(TextoVisible("a中b"), "a?b");
  EXPECT_EQ(TextoVisible(""), "");
}

// The layout's scale must round as the window's own MulDiv would, or a control lands a pixel off.
TEST(Escala, RedondeaComoMulDiv) {
  for (const int ppp : {72, 96, 120, 144, 168, 192}) {
    const Escala escala(ppp, ppp);
    for (int n = -3000; n <= 6000; ++n) {
      ASSERT_EQ(escala.PixelesX(n), MulDiv(n, ppp, 1440)) << n << " twips at " << ppp << " dpi";
      ASSERT_EQ(escala.TwipsY(n), MulDiv(n, 1440, ppp)) << n << " px at " << ppp << " dpi";
    }
  }
}

}  // namespace
}  // namespace pelorin::win32ui
