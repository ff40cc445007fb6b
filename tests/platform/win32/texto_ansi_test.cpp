/*
 * Checks the conversion between UTF-8 and the ANSI code page in both directions. The expected
 * bytes hold only for page 1252, so under another page the tests are skipped.
 */
#include "platform/win32/texto_ansi.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace pelorin::win32 {
namespace {

// utf8 is the input of the first test and the expected result of the second; an ansi of nullopt
// means the text must be refused.
struct Caso {
  const char* nombre;
  std::string utf8;
  std::optional<std::string> ansi;
};

// Western European (1252) is what Wine gives a prefix under a C or English locale.
TEST(TextoAnsi, AAnsiEnLaPagina1252) {
  if (GetACP() != 1252) GTEST_SKIP() << "the ANSI code page is " << GetACP();
  const Caso casos[] = {
      {"vacio", "", ""},
      {"ascii", "notepad.exe %1", "notepad.exe %1"},
      {"acentos", "Canción Año", "Canci\xF3n A\xF1o"},
      {"euro fuera de latin-1", "€", "\x80"},
      {"nul interior", std::string("a\0b", 3), std::string("a\0b", 3)},
      {"sin caracter en la pagina", "中文", std::nullopt},
      {"sin parecido aproximado", "ł", std::nullopt},
      {"utf8 roto", "a\xC3", std::nullopt},
      {"sustituto suelto", "\xED\xA0\x80", std::nullopt},
  };
  for (const auto& caso : casos) EXPECT_EQ(AAnsi(caso.utf8), caso.ansi) << caso.nombre;
}

TEST(TextoAnsi, DesdeAnsiEnLaPagina1252) {
  if (GetACP() != 1252) GTEST_SKIP() << "the ANSI code page is " << GetACP();
  const Caso casos[] = {
      {"vacio", "", ""},
      {"ascii", "txtfile", "txtfile"},
      {"acentos", "Canción Año", "Canci\xF3n A\xF1o"},
      {"euro", "€", "\x80"},
  };
  // Every row of this table needs an ansi value, since it is read without a check.
  for (const auto& caso : casos) EXPECT_EQ(DesdeAnsi(*caso.ansi), caso.utf8) << caso.nombre;
}

}  // namespace
}  // namespace pelorin::win32
