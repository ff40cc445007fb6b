/*
 * Pins down how a list answers the keyboard, from the bare rules up to the window model.
 * LineaTrasMovimiento and EmpiezaPor are checked as plain functions, then BusquedaAlTeclear as a
 * search that keeps the typed text between keys, and last ModeloDeVentana, which applies keys to a
 * list and reports changes of List2. Instants are passed in by the caller, so the one-second pause
 * is tested without waiting.
 */
#include "model/teclado_de_lista.h"

#include <gtest/gtest.h>

#include <vector>

#include "fakes/eventos_que_anotan.h"
#include "model/modelo_de_ventana.h"

namespace pelorin {
namespace {

using std::chrono::milliseconds;

// What the Windows list box does under Wine with 75 lines, 10 of them shown.
TEST(TecladoDeLista, LasTeclasDeMovimientoVanComoEnUnaListaDeWindows) {
  struct Caso {
    const char* nombre;
    Movimiento tecla;
    int seleccionada;
    int esperada;
  };
  const Caso casos[] = {
      {"Abajo sin selección: la primera", Movimiento::Abajo, -1, 0},
      {"Fin sin selección: también la primera", Movimiento::Fin, -1, 0},
      {"Página abajo sin selección: la primera", Movimiento::PaginaAbajo, -1, 0},
      {"Arriba sin selección: la primera", Movimiento::Arriba, -1, 0},
      {"Abajo", Movimiento::Abajo, 3, 4},
      {"Arriba", Movimiento::Arriba, 3, 2},
      {"Arriba en la primera se queda", Movimiento::Arriba, 0, 0},
      {"Abajo en la última se queda", Movimiento::Abajo, 74, 74},
      {"Inicio", Movimiento::Inicio, 40, 0},
      {"Fin", Movimiento::Fin, 40, 74},
      {"Página abajo: las visibles menos una", Movimiento::PaginaAbajo, 0, 9},
      {"Página abajo otra vez", Movimiento::PaginaAbajo, 9, 18},
      {"Página arriba", Movimiento::PaginaArriba, 18, 9},
      {"Página arriba desde la última", Movimiento::PaginaArriba, 74, 65},
      {"Página abajo se para en la última", Movimiento::PaginaAbajo, 70, 74},
      {"Página arriba se para en la primera", Movimiento::PaginaArriba, 5, 0},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    EXPECT_EQ(LineaTrasMovimiento(caso.tecla, caso.seleccionada, 75, 10), caso.esperada);
  }
  EXPECT_EQ(LineaTrasMovimiento(Movimiento::Abajo, -1, 0, 10), -1) << "an empty list";
  // One shown line less one would make a page of 0 and a dead key, so the step is at least 1: 2
  // goes to 3.
  EXPECT_EQ(LineaTrasMovimiento(Movimiento::PaginaAbajo, 2, 75, 1), 3) << "one line shown still moves";
}

TEST(TecladoDeLista, UnaLineaEmpiezaPorLoTecleadoConOSinSuPunto) {
  struct Caso {
    const char* linea;
    const char* tecleado;
    bool empieza;
  };
  // The dot is optional just once and just in the line: ..bak without its first dot is .bak, which
  // .b begins, while .op finds no dot in open. Case is ignored beyond ASCII too, as ñan against
  // Ñandú shows.
  const Caso casos[] = {
      {".txt (text/plain)", "txt", true}, {".txt (text/plain)", "TXT", true}, {".txt (text/plain)", ".tx", true},
      {".txt (text/plain)", "xt", false}, {".txt (text/plain)", "t.", false}, {"open (x)", "OP", true},
      {"open (x)", ".op", false},         {"..bak (x)", ".b", true},          {"ab", "abc", false},
      {"Ñandú (x)", "ñan", true},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(std::string(caso.linea) + " / " + caso.tecleado);
    EXPECT_EQ(EmpiezaPor(caso.linea, caso.tecleado), caso.empieza);
  }
}

TEST(TecladoDeLista, LaBusquedaAlTeclearSigueLoQueSeEscribe) {
  // The expected selections are positions in this order, from .bat at 0 to .xml at 5.
  const std::vector<std::string> catalogo = {".bat (batfile)",    ".tar (x)", ".tex (x)",
                                             ".txt (text/plain)", ".TXZ (x)", ".xml (x)"};
  struct Tecla {
    const char* caracter;
    int ms;
    int seleccion;  // after the key
  };
  struct Caso {
    const char* nombre;
    int seleccion_inicial;
    std::vector<Tecla> teclas;
  };
  // A first letter looks from the line after the selection and wraps, so t from 3 gives 4. Longer
  // text tries the selected line first: te reaches 2 and tex stays there. The same letter repeated
  // steps on instead of searching for tt. At 1000 ms x still joins t and finds .txt (3); at 1001
  // it stands alone and finds .xml (5).
  const Caso casos[] = {
      {"un texto que crece llega a .txt", -1, {{"t", 0, 1}, {"x", 300, 3}, {"t", 600, 3}}},
      {"en mayúsculas", -1, {{"T", 0, 1}, {"X", 100, 3}}},
      {"con el punto escrito", -1, {{".", 0, 0}, {"x", 100, 5}}},
      {"un texto que crece guarda la línea que aún empieza así", 4, {{"t", 0, 1}, {"e", 100, 2}, {"x", 200, 2}}},
      {"una letra repetida recorre sus líneas y da la vuelta",
       -1,
       {{"t", 0, 1}, {"t", 100, 2}, {"T", 200, 3}, {"t", 300, 4}, {"t", 400, 1}}},
      {"la primera letra tras la pausa sigue desde la siguiente", 3, {{"t", 0, 4}}},
      {"un segundo justo aún es la misma búsqueda", -1, {{"t", 0, 1}, {"x", 1000, 3}}},
      {"pasado el segundo se busca de nuevo", -1, {{"t", 0, 1}, {"x", 1001, 5}}},
      {"lo que no empieza ninguna línea deja la selección", 3, {{"q", 0, 3}, {"x", 100, 3}, {"b", 1500, 0}}},
      {"da la vuelta hasta arriba", 5, {{"b", 0, 0}}},
      {"crece sin coincidir y vuelve a coincidir tras la pausa", 0, {{"t", 0, 1}, {"q", 100, 1}, {"x", 1500, 5}}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    ModeloDeVentana ventana;
    for (const auto& linea : catalogo) ventana.List1.Agregar(linea);
    ventana.List1.Seleccionar(caso.seleccion_inicial);
    BusquedaAlTeclear busqueda;
    const BusquedaAlTeclear::Instante cero{};
    for (const auto& tecla : caso.teclas) {
      // The hit has to be selected before the next key, because the search starts from the list's
      // current selection; nullopt leaves that selection as it was.
      if (const auto linea = busqueda.Teclear(tecla.caracter, cero + milliseconds(tecla.ms), ventana.List1))
        ventana.List1.Seleccionar(*linea);
      EXPECT_EQ(ventana.List1.Seleccionado(), tecla.seleccion) << "after " << tecla.caracter << " at " << tecla.ms;
    }
  }

  ModeloDeVentana vacia;
  EXPECT_EQ(BusquedaAlTeclear().Teclear("t", {}, vacia.List1), std::nullopt) << "an empty list";
  ModeloDeVentana acentos;
  BusquedaAlTeclear busqueda;
  for (const char* linea : {"nada (x)", "ñu (x)", "Ñandú (x)"}) acentos.List1.Agregar(linea);
  EXPECT_EQ(busqueda.Teclear("Ñ", {}, acentos.List1), 1);
  acentos.List1.Seleccionar(1);
  // The text is now Ña, which ñu at 1 no longer fits, so the search moves on to Ñandú at 2.
  EXPECT_EQ(busqueda.Teclear("a", BusquedaAlTeclear::Instante{} + milliseconds(100), acentos.List1), 2);
}

// A key that moves the selection is a click on the line it reaches: List2 tells the logic once
// per change, List1 tells it nothing.
TEST(TecladoDeLista, CadaCambioPorTecladoEsUnClicYNadaMas) {
  using Lineas = std::vector<std::string>;
  ModeloDeVentana ventana;
  prueba::EventosQueAnotan eventos(ventana);
  for (const char* linea : {".bat (b)", ".tar (t)", ".txt (t)"}) {
    ventana.List1.Agregar(linea);
    ventana.List2.Agregar(linea);
  }
  const BusquedaAlTeclear::Instante cero{};
  ventana.MovimientoEnLista(disposicion::List2, Movimiento::Abajo, 10, eventos);
  ventana.MovimientoEnLista(disposicion::List2, Movimiento::Fin, 10, eventos);
  ventana.MovimientoEnLista(disposicion::List2, Movimiento::Fin, 10, eventos);
  ventana.CaracterEnLista(disposicion::List2, "b", cero, eventos);
  ventana.CaracterEnLista(disposicion::List2, "q", cero + milliseconds(100), eventos);
  ventana.CaracterEnLista(disposicion::List2, "t", cero + milliseconds(2000), eventos);
  // Six keys give four clicks: Abajo reaches 0, Fin 2, the second Fin changes nothing, b reaches
  // 0, bq matches nothing, and t, 1900 ms later, starts afresh and reaches 1.
  EXPECT_EQ(eventos.anotados, (Lineas{"List2_Click=0", "List2_Click=2", "List2_Click=0", "List2_Click=1"}));

  eventos.anotados.clear();
  ventana.MovimientoEnLista(disposicion::List1, Movimiento::PaginaAbajo, 10, eventos);
  EXPECT_EQ(ventana.List1.Seleccionado(), 0);
  // Joined to the "t" just typed in List2, "x" would reach .txt.
  ventana.CaracterEnLista(disposicion::List1, "x", cero + milliseconds(2100), eventos);
  EXPECT_EQ(ventana.List1.Seleccionado(), 0) << "each list has a search of its own";
  // Coming 1900 ms after the x, t starts a new search and reaches .tar at 1; Fin then goes on to
  // 2.
  ventana.CaracterEnLista(disposicion::List1, "t", cero + milliseconds(4000), eventos);
  ventana.MovimientoEnLista(disposicion::List1, Movimiento::Fin, 10, eventos);
  EXPECT_EQ(ventana.List1.Seleccionado(), 2);
  EXPECT_EQ(eventos.anotados, Lineas{});
  EXPECT_EQ(ventana.List2.Seleccionado(), 1);
}

}  // namespace
}  // namespace pelorin
