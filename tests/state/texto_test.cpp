#include "state/texto.h"

#include <gtest/gtest.h>

namespace pelorin {
namespace {

TEST(RecortarBlancos, QuitaSoloEspacios) {
  EXPECT_EQ(RecortarBlancos("  a b  "), "a b");
  EXPECT_EQ(RecortarBlancos("   "), "");
  EXPECT_EQ(RecortarBlancos("\ta\t"), "\ta\t");
}

TEST(Mayusculas, CambiaUnCaracterPorOtroSinMoverPosiciones) {
  struct Caso {
    const char* texto;
    const char* esperado;
  };
  const Caso casos[] = {
      {"abc_z", "ABC_Z"}, {"canción", "CANCIÓN"}, {"ñandú ÿ", "ÑANDÚ Ÿ"}, {"łódź", "ŁÓDŹ"},
      {"ωσς", "ΩΣΣ"},     {"привет", "ПРИВЕТ"},   {"÷ ß ı €", "÷ ß ı €"},
  };
  for (const auto& caso : casos) {
    const std::string resultado = Mayusculas(caso.texto);
    EXPECT_EQ(resultado, caso.esperado) << caso.texto;
    EXPECT_EQ(resultado.size(), std::string_view(caso.texto).size()) << caso.texto;
  }
}

TEST(Mayusculas, UnByteSueltoNoSeToca) {
  EXPECT_EQ(Mayusculas("a\xC3"), "A\xC3");
  EXPECT_EQ(Mayusculas("\xC3z"), "\xC3Z");
}

TEST(Minusculas, DeshaceLasMayusculas) {
  for (const char* texto : {"canción", "ñandú ÿ", "łódź", "ωσ", "привет", "ß ı"})
    EXPECT_EQ(Minusculas(Mayusculas(texto)), texto) << texto;
}

TEST(OrdenDeRegistro, ElGuionBajoVaAntesDeLasLetras) {
  const char* en_orden[] = {"1", "[", "_x", "A", "a_", "ab", "b", "Z", "~", "Élan", "été", "ñandú"};
  for (std::size_t i = 1; i < std::size(en_orden); ++i)
    EXPECT_LT(OrdenDeRegistro(en_orden[i - 1]), OrdenDeRegistro(en_orden[i])) << en_orden[i];
  EXPECT_EQ(OrdenDeRegistro("Open"), OrdenDeRegistro("oPEN"));
}

TEST(BuscarSinMayusculas, PosicionDesdeUno) {
  EXPECT_EQ(BuscarSinMayusculas("abcABC", "bc"), 2u);
  EXPECT_EQ(BuscarSinMayusculas("abcABC", "BC", 3), 5u);
  EXPECT_EQ(BuscarSinMayusculas("abc", "x"), 0u);
  EXPECT_EQ(BuscarSinMayusculas("abc", "c", 4), 0u);
  EXPECT_EQ(BuscarSinMayusculas("Ejecutar_con_PELORIN", "ejecutar_con_pelorin"), 1u);
}

TEST(IgualesSinMayusculas, ComparaPorLaMismaRegla) {
  EXPECT_TRUE(IgualesSinMayusculas("Open", "oPEN"));
  EXPECT_TRUE(IgualesSinMayusculas("ÉXITO", "éxito"));
  EXPECT_FALSE(IgualesSinMayusculas("open", "opened"));
}

TEST(ValorNumerico, NumeroDelPrincipio) {
  struct Caso {
    const char* texto;
    double esperado;
  };
  const Caso casos[] = {
      {"1", 1},
      {"  2", 2},
      {"", 0},
      {"abc", 0},
      {"-3", -3},
      {"+4", 4},
      {"2.5", 2.5},
      {"12abc", 12},
      {"7z.exe %1", 7},
      {"0notepad", 0},
      {"99999999", 99999999},
      {".5", 0.5},
  };
  for (const auto& caso : casos) EXPECT_DOUBLE_EQ(ValorNumerico(caso.texto), caso.esperado) << caso.texto;
}

}  // namespace
}  // namespace pelorin
