/*
 * Checks what SistemaWin32 reports about the running program against values taken directly from
 * Windows, and the removal of the program name from a command line against a table. The instance
 * test creates and destroys several objects in one process, so its result depends on their
 * lifetimes and on nothing else holding the same mutex.
 */
#include "platform/win32/sistema_win32.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/win32/texto_ansi.h"

namespace pelorin::win32 {
namespace {

// A name that begins with a quote ends at the next quote, even with text right after it; any other
// name ends at the first blank or tab. So p"q.exe x leaves x: its inner quote does not open a
// quoted part. Blanks before the tail go, those at its end stay.
TEST(ColaDeLaLinea, QuitaElNombreDelProgramaComoWindows) {
  struct Caso {
    const char* nombre;
    std::string linea;
    std::string cola;
  };
  const Caso casos[] = {
      {"nombre entre comillas", R"("C:\Program Files\Pelorin.exe" C:\a b.txt)", R"(C:\a b.txt)"},
      {"blancos y tabuladores tras el nombre", "\"p.exe\" \t  x", "x"},
      {"texto pegado a la comilla de cierre", "\"p.exe\"x y", "x y"},
      {"comilla sin cerrar", R"("C:\p q\Pelorin.exe x)", ""},
      {"solo el nombre entre comillas", R"("C:\p q\Pelorin.exe")", ""},
      {"nombre sin comillas", "Pelorin.exe /C", "/C"},
      {"nombre sin comillas hasta un tabulador", "Pelorin.exe\tC:\\a.txt", "C:\\a.txt"},
      {"la cola conserva comillas y blancos", R"(p.exe "C:\My Files\a.txt"  )", R"("C:\My Files\a.txt"  )"},
      {"una comilla dentro de un nombre sin comillas", "p\"q.exe x", "x"},
      {"linea vacia", "", ""},
  };
  for (const auto& caso : casos) EXPECT_EQ(ColaDeLaLinea(caso.linea), caso.cola) << caso.nombre;
}

TEST(SistemaWin32, CarpetaYNombreDelEjecutable) {
  char ruta[MAX_PATH];
  ASSERT_GT(GetModuleFileNameA(nullptr, ruta, MAX_PATH), 0u);
  const SistemaWin32 sistema;
  EXPECT_EQ(sistema.NombrePropio(), "pelorin_win32_tests.exe");
  EXPECT_NE(sistema.CarpetaPropia().back(), '\\');
  // Joining with one backslash must rebuild the whole path, so neither part may keep the
  // separator.
  EXPECT_EQ(sistema.CarpetaPropia() + "\\" + sistema.NombrePropio(), ruta);
  EXPECT_EQ(sistema.convencion(), Convencion::Windows);
}

// Explorer starts one instance per file, so the tail is never split, whatever blanks it holds.
TEST(SistemaWin32, LosArgumentosSonLaColaEntera) {
  const SistemaWin32 sistema;
  const auto argumentos = sistema.Argumentos();
  ASSERT_EQ(argumentos.size(), 1u);
  EXPECT_EQ(argumentos.front(), ColaDeLaLinea(DesdeAncho(GetCommandLineW())));
}

// The mutex lives as long as the instance that made it, and a second look gives the same answer.
TEST(SistemaWin32, OtraInstanciaMientrasLaPrimeraVive) {
  {
    SistemaWin32 primera;
    ASSERT_FALSE(primera.OtraInstancia());
    SistemaWin32 segunda;
    EXPECT_TRUE(segunda.OtraInstancia());
    EXPECT_TRUE(segunda.OtraInstancia());
    // The first instance must not take its own mutex for another's, even after segunda has looked.
    EXPECT_FALSE(primera.OtraInstancia());
  }
  // Both earlier objects are gone; a mutex handle left open by either would make this one report
  // another instance.
  SistemaWin32 despues;
  EXPECT_FALSE(despues.OtraInstancia());
}

}  // namespace
}  // namespace pelorin::win32
