// The FLTK list as the model drives it, on a real display: where a line arrives while the list
// is scrolled or has a selection, which no start-up or catalog load does (they fill an empty
// list), so the window cases never reach it.
#include "platform/fltk/lista_fltk.h"

#include <gtest/gtest.h>

#include <string>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include "model/modelo_de_ventana.h"

namespace pelorin {
namespace {

class ListaFltkTest : public ::testing::Test {
 protected:
  ListaFltkTest() {
    ventana_.end();
    lista_.Mostrar(modelo_, disposicion::List2);
    ventana_.show();
    ventana_.wait_for_expose();
    Fl::check();
  }

  // Into the sorted model, and told to the list as the window's view tells it.
  void Agregar(const std::string& linea) {
    modelo_.List2.Agregar(linea);
    for (int i = 0; i < modelo_.List2.Cantidad(); ++i)
      if (modelo_.List2.Linea(i) == linea) lista_.LineaInsertada(i);
    Fl::check();
  }
  void Llenar(int cantidad) {
    for (int i = 0; i < cantidad; ++i) Agregar("m" + std::to_string(100 + i));
  }
  int Alto() const { return fl_height(lista_.textfont(), lista_.textsize()); }
  std::string LineaSeleccionada() const { return modelo_.List2.Linea(lista_.Seleccionada()); }

  ModeloDeVentana modelo_;
  Fl_Window ventana_{300, 200};
  ListaFltk lista_{0, 0, 300, 200};
};

TEST_F(ListaFltkTest, UnaListaDesplazadaConservaSuLineaDeArribaYSuSeleccion) {
  Llenar(60);
  lista_.Seleccionar(50);
  Fl::check();
  const int antes = lista_.Desplazamiento();
  ASSERT_GT(antes, 0);
  Agregar("a");
  EXPECT_EQ(lista_.Desplazamiento(), antes + Alto());
  EXPECT_EQ(lista_.Seleccionada(), 51);
  EXPECT_EQ(LineaSeleccionada(), "m150");
  Agregar("z");
  EXPECT_EQ(lista_.Desplazamiento(), antes + Alto());
  EXPECT_EQ(LineaSeleccionada(), "m150");
}

TEST_F(ListaFltkTest, UnaListaQueMuestraSuPrincipioLoSigueMostrando) {
  Llenar(60);
  lista_.Seleccionar(2);
  Fl::check();
  ASSERT_EQ(lista_.Desplazamiento(), 0);
  Agregar("a");
  EXPECT_EQ(lista_.Desplazamiento(), 0);
  EXPECT_EQ(LineaSeleccionada(), "m102");
}

TEST_F(ListaFltkTest, LaUltimaLineaSeMuestraAbajoYBorrarVuelveAlPrincipio) {
  Llenar(60);
  lista_.Seleccionar(59);
  Fl::check();
  // The whole height inside the frame: the lines are too short for a horizontal bar.
  EXPECT_EQ(lista_.Desplazamiento(), 60 * Alto() - (lista_.h() - Fl::box_dh(FL_DOWN_BOX)));
  lista_.Seleccionar(60);
  EXPECT_EQ(lista_.Seleccionada(), -1);
  modelo_.List2.Limpiar();
  lista_.LineasBorradas();
  Fl::check();
  EXPECT_EQ(lista_.Desplazamiento(), 0);
  Llenar(3);
  EXPECT_EQ(lista_.Seleccionada(), -1);
}

}  // namespace
}  // namespace pelorin
