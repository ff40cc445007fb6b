#include "platform/headless/ventana_en_memoria.h"

#include <gtest/gtest.h>

namespace pelorin {
namespace {

TEST(ListaEnMemoria, List2SeOrdenaSinMirarMayusculas) {
  VentanaEnMemoria ventana;
  for (const char* linea : {".txt (txtfile)", ".BMP (Paint.Picture)", ".doc (Word.Document.8)", ".Zip (zip)"})
    ventana.List2.Agregar(linea);
  EXPECT_EQ(ventana.List2.lineas(),
            (std::vector<std::string>{".BMP (Paint.Picture)", ".doc (Word.Document.8)", ".txt (txtfile)", ".Zip (zip)"}));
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
