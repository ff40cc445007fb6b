#include "platform/headless/ventana_en_memoria.h"

#include <gtest/gtest.h>

namespace pelorin {
namespace {

TEST(ListaEnMemoria, List2SeOrdenaSinMirarMayusculas) {
  using Lineas = std::vector<std::string>;
  struct Caso {
    const char* nombre;
    Lineas llegada;
    Lineas orden;
  };
  const Caso casos[] = {
      {"en desorden", {".txt (txtfile)", ".BMP (Paint.Picture)", ".doc (Word.Document.8)", ".Zip (zip)"},
       {".BMP (Paint.Picture)", ".doc (Word.Document.8)", ".txt (txtfile)", ".Zip (zip)"}},
      {"el orden del registro: _ antes que las letras",
       {"._a (x)", "._b (x)", ".a (x)", ".b (x)", ".c (x)", ".z_ (x)", ".za (x)"},
       {".a (x)", ".b (x)", ".c (x)", ".za (x)", ".z_ (x)", "._a (x)", "._b (x)"}},
      {"hacia atrás y hacia delante", {"m", "c", "x", "a", "n", "b", "y"}, {"a", "b", "c", "m", "n", "x", "y"}},
      {"las iguales por orden de llegada", {"b", "A", "B", "a", "b"}, {"A", "a", "b", "B", "b"}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    VentanaEnMemoria ventana;
    for (const auto& linea : caso.llegada) ventana.List2.Agregar(linea);
    EXPECT_EQ(ventana.List2.lineas(), caso.orden);
    for (int i = 0; i < ventana.List2.Cantidad(); ++i) EXPECT_EQ(ventana.List2.Linea(i), caso.orden[i]);
  }
}

TEST(ListaEnMemoria, List1GuardaElOrdenDeLlegada) {
  VentanaEnMemoria ventana;
  for (const char* linea : {"print ()", "open ()"}) ventana.List1.Agregar(linea);
  EXPECT_EQ(ventana.List1.lineas(), (std::vector<std::string>{"print ()", "open ()"}));
}

TEST(ListaEnMemoria, LaSeleccionSigueASuLineaYSeBorraAlLimpiar) {
  VentanaEnMemoria ventana;
  ventana.List2.Agregar("m");
  ventana.List2.Seleccionar(0);
  ventana.List2.Agregar("a");
  EXPECT_EQ(ventana.List2.Linea(ventana.List2.Seleccionado()), "m");
  ventana.List2.Seleccionar(5);
  EXPECT_EQ(ventana.List2.Seleccionado(), -1);
  ventana.List2.Seleccionar(1);
  ventana.List2.Limpiar();
  EXPECT_EQ(ventana.List2.Seleccionado(), -1);
  EXPECT_EQ(ventana.List2.Linea(0), "");
}

TEST(VentanaEnMemoria, HabilitarControlesAlcanzaLosBotonesDeAsociacion) {
  VentanaEnMemoria ventana;
  EXPECT_FALSE(ventana.cmdAsociar.habilitado());
  ventana.HabilitarControles(false);
  ventana.HabilitarControles(true);
  EXPECT_TRUE(ventana.cmdAsociar.habilitado());
  EXPECT_TRUE(ventana.cmdDesasociar.habilitado());
  EXPECT_TRUE(ventana.controles_habilitados());
}

}  // namespace
}  // namespace pelorin
