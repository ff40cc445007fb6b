#include "tools/reg/rutas.h"

#include <gtest/gtest.h>

namespace pelorin::reg {
namespace {

TEST(AnalizarRuta, RaicesYSubclaves) {
  struct Caso {
    const char* texto;
    std::optional<RutaDeClave> esperado;
  };
  const Caso casos[] = {
      {"HKEY_CLASSES_ROOT\\.txt", RutaDeClave{kHkeyClassesRoot, ".txt"}},
      {"hkcr\\txtfile\\shell", RutaDeClave{kHkeyClassesRoot, "txtfile\\shell"}},
      {"HKCU", RutaDeClave{kHkeyCurrentUser, ""}},
      {"Hkey_Local_Machine\\Software", RutaDeClave{kHkeyLocalMachine, "Software"}},
      {"HKLM\\a/b c", RutaDeClave{kHkeyLocalMachine, "a/b c"}},
      {"", std::nullopt},
      {"HKU\\x", std::nullopt},
      {"HKCR2", std::nullopt},
      {"\\HKCR", std::nullopt},
      {"HKCR\\", std::nullopt},
      {"HKCR\\\\a", std::nullopt},
      {"HKCR\\a\\", std::nullopt},
  };
  for (const auto& caso : casos) {
    std::string error;
    EXPECT_EQ(AnalizarRuta(caso.texto, error), caso.esperado) << caso.texto;
    EXPECT_EQ(error.empty(), caso.esperado.has_value()) << caso.texto << ": " << error;
  }
}

TEST(EscribirRuta, NombreCompletoDeLaRaiz) {
  EXPECT_EQ(EscribirRuta({kHkeyClassesRoot, "a\\b"}), "HKEY_CLASSES_ROOT\\a\\b");
  EXPECT_EQ(EscribirRuta({kHkeyCurrentUser, ""}), "HKEY_CURRENT_USER");
}

}  // namespace
}  // namespace pelorin::reg
