#include "model/modelo_de_ventana.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "fakes/diario.h"
#include "fakes/eventos_que_anotan.h"

namespace pelorin {
namespace {

using prueba::EventosQueAnotan;

TEST(ListaDelModelo, List2SeOrdenaSinMirarMayusculas) {
  using Lineas = std::vector<std::string>;
  struct Caso {
    const char* nombre;
    Lineas llegada;
    Lineas orden;
  };
  const Caso casos[] = {
      {"en desorden",
       {".txt (txtfile)", ".BMP (Paint.Picture)", ".doc (Word.Document.8)", ".Zip (zip)"},
       {".BMP (Paint.Picture)", ".doc (Word.Document.8)", ".txt (txtfile)", ".Zip (zip)"}},
      {"el orden del registro: _ antes que las letras",
       {"._a (x)", "._b (x)", ".a (x)", ".b (x)", ".c (x)", ".z_ (x)", ".za (x)"},
       {".a (x)", ".b (x)", ".c (x)", ".za (x)", ".z_ (x)", "._a (x)", "._b (x)"}},
      {"hacia atrás y hacia delante", {"m", "c", "x", "a", "n", "b", "y"}, {"a", "b", "c", "m", "n", "x", "y"}},
      {"las iguales por orden de llegada", {"b", "A", "B", "a", "b"}, {"A", "a", "b", "B", "b"}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    ModeloDeVentana ventana;
    for (const auto& linea : caso.llegada) ventana.List2.Agregar(linea);
    EXPECT_EQ(ventana.List2.lineas(), caso.orden);
    for (int i = 0; i < ventana.List2.Cantidad(); ++i) EXPECT_EQ(ventana.List2.Linea(i), caso.orden[i]);
  }
}

// The lines live in shared blocks: one longer than a block, lines that end a block, an empty
// one, and a refill after clearing (over the same blocks) all read back whole.
TEST(ListaDelModelo, LasLineasSeLeenEnterasTrasLlenarYVolverALlenar) {
  std::vector<std::string> lineas = {std::string(200 * 1024, 'x'), "", "corta"};
  for (int i = 0; i < 3000; ++i) lineas.push_back(std::string(40 + i % 17, static_cast<char>('a' + i % 26)));
  ModeloDeVentana ventana;
  for (int vuelta = 0; vuelta < 2; ++vuelta) {
    SCOPED_TRACE(vuelta);
    ventana.List1.Limpiar();
    for (const auto& linea : lineas) ventana.List1.Agregar(linea);
    EXPECT_EQ(ventana.List1.lineas(), lineas);
    std::reverse(lineas.begin(), lineas.end());
  }
}

TEST(ListaDelModelo, List1GuardaElOrdenDeLlegada) {
  ModeloDeVentana ventana;
  for (const char* linea : {"print ()", "open ()"}) ventana.List1.Agregar(linea);
  EXPECT_EQ(ventana.List1.lineas(), (std::vector<std::string>{"print ()", "open ()"}));
}

TEST(ListaDelModelo, LaSeleccionSigueASuLineaYSeBorraAlLimpiar) {
  ModeloDeVentana ventana;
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

TEST(ModeloDeVentana, HabilitarControlesAlcanzaLosBotonesDeAsociacion) {
  ModeloDeVentana ventana;
  EXPECT_FALSE(ventana.cmdAsociar.habilitado());
  ventana.HabilitarControles(false);
  ventana.HabilitarControles(true);
  EXPECT_TRUE(ventana.cmdAsociar.habilitado());
  EXPECT_TRUE(ventana.cmdDesasociar.habilitado());
  EXPECT_TRUE(ventana.controles_habilitados());
}

// What a view saw reaches the logic by one rule for every toolkit.
TEST(ModeloDeVentana, LoQueElUsuarioHaceEnUnaVistaLlegaALaLogicaUnaVez) {
  using Lineas = std::vector<std::string>;
  ModeloDeVentana ventana;
  EventosQueAnotan eventos(ventana);
  for (const char* linea : {"a", "b"}) {
    ventana.List1.Agregar(linea);
    ventana.List2.Agregar(linea);
  }
  ventana.List1Elegida(1, false, eventos);
  EXPECT_EQ(ventana.List1.Seleccionado(), 1);
  ventana.List1Elegida(1, true, eventos);
  ventana.List2Elegida(0, eventos);
  ventana.List2Elegida(0, eventos);  // the same line again, as a repeated notification
  ventana.List2Elegida(-1, eventos);
  ventana.PestanaElegida(2, eventos);
  EXPECT_EQ(eventos.anotados, (Lineas{"List1_DblClick=1", "List2_Click=0", "TabStrip1_Click=2"}));
  EXPECT_EQ(ventana.List2.Seleccionado(), -1);

  for (const bool cerrada_por_la_logica : {false, true}) {
    SCOPED_TRACE(cerrada_por_la_logica ? "the closing steps close it" : "closed after them");
    ModeloDeVentana otra;
    prueba::Diario diario(otra);
    EventosQueAnotan suyos(otra);
    suyos.cerrar_al_descargar = cerrada_por_la_logica;
    otra.CierrePedido(suyos);
    EXPECT_TRUE(otra.Cerrada());
    EXPECT_EQ(suyos.anotados, Lineas{"Form_Unload"});
    EXPECT_EQ(std::count(diario.entradas().begin(), diario.entradas().end(), "Ventana.Cerrar"), 1);
  }
}

// A view that writes down what it is told.
class VistaQueAnota final : public Vista {
 public:
  void TextoCambiado(std::string_view texto) override { Anotar("Text1=" + std::string(texto)); }
  void ListaLimpiada(disposicion::Id) override { Anotar("Limpiar"); }
  void LineaAgregada(disposicion::Id lista, int posicion, std::string_view linea) override {
    Anotar(Nombre(lista) + "[" + std::to_string(posicion) + "]=" + std::string(linea));
  }
  void SeleccionCambiada(disposicion::Id lista, int indice) override {
    Anotar(Nombre(lista) + ".sel=" + std::to_string(indice));
  }
  void ValorCambiado(disposicion::Id casilla, int valor) override {
    Anotar(Nombre(casilla) + "=" + std::to_string(valor));
  }
  void BotonHabilitado(disposicion::Id boton, bool habilitado) override {
    Anotar(Nombre(boton) + "=" + std::to_string(habilitado));
  }
  void ControlesHabilitados(bool activar) override { Anotar("controles=" + std::to_string(activar)); }
  void PanelAlFrente(int panel) override { Anotar("panel=" + std::to_string(panel)); }
  void PestanaSeleccionada(int pestana) override { Anotar("pestana=" + std::to_string(pestana)); }
  void Mostrar(bool) override {}
  void Minimizar() override {}
  bool Minimizada() const override { return false; }
  int Ancho() const override { return 0; }
  int Alto() const override { return 0; }
  void EstablecerAncho(int) override {}
  void EstablecerAlto(int) override {}
  void Cerrar() override {}
  void MostrarMensaje(std::string_view) override {}
  void ProcesarEventos() override {}
  // Writes down what it was asked and answers with respuesta.
  void ElegirArchivo(const PeticionDeDialogo& peticion, RutaElegida& elegida) override {
    Anotar("dialogo=" + std::string(peticion.carpeta_inicial) + "|" + std::string(peticion.titulo) + "|" +
           std::string(peticion.filtro) + "|" + std::to_string(peticion.indice_filtro));
    if (respuesta) elegida.Recibir(*respuesta);
  }

  std::vector<std::string> anotado;
  std::optional<std::string> respuesta;

 private:
  static std::string Nombre(disposicion::Id control) { return disposicion::NombreDe(control); }
  void Anotar(std::string entrada) { anotado.push_back(std::move(entrada)); }
};

TEST(ModeloDeVentana, UnaVistaQueLlegaTardeRecibeTodoElEstado) {
  ModeloDeVentana ventana;
  ventana.Text1.EstablecerTexto("C:\\a.txt");
  ventana.List1.Agregar("open (x)");
  ventana.List1.Agregar("print (y)");
  ventana.List1.Seleccionar(1);
  ventana.chkDescargar.EstablecerValor(2);
  ventana.TabStrip1.Seleccionar(2);
  ventana.ContSolapa1.TraerAlFrente();
  ventana.cmdDesasociar.Habilitar(true);
  VistaQueAnota vista;
  ventana.Conectar(vista);
  EXPECT_EQ(vista.anotado,
            (std::vector<std::string>{"Text1=C:\\a.txt", "List1[0]=open (x)", "List1[1]=print (y)", "List1.sel=1",
                                      "List2.sel=-1", "chkExtAuto=0", "chkDescargar=2", "chkNoMostrar=0", "pestana=2",
                                      "panel=1", "controles=1", "cmdAsociar=0", "cmdDesasociar=1"}));
  vista.anotado.clear();
  ventana.List2.Agregar(".txt (txtfile)");
  EXPECT_EQ(vista.anotado, (std::vector<std::string>{"List2[0]=.txt (txtfile)"}));
}

// The open-file dialog crosses to a view as plain data, and the view's answer comes back as the
// dialog's result.
TEST(ModeloDeVentana, ElDialogoDeUnaVistaDevuelveLaRutaElegidaONada) {
  const std::optional<std::string> respuestas[] = {"C:\\otra\\b.txt", std::nullopt};
  for (const auto& respuesta : respuestas) {
    SCOPED_TRACE(respuesta.value_or("(cancelled)"));
    ModeloDeVentana ventana;
    VistaQueAnota vista;
    vista.respuesta = respuesta;
    ventana.Conectar(vista);
    vista.anotado.clear();
    const auto elegida = ventana.CommonDialog1.Mostrar({"C:\\docs", "Abrir", "Texto|*.txt|Todos|*.*", 2});
    EXPECT_EQ(elegida, respuesta);
    EXPECT_EQ(vista.anotado, std::vector<std::string>{"dialogo=C:\\docs|Abrir|Texto|*.txt|Todos|*.*|2"});
  }
}

// What a view in the window module reaches: the model through ModeloParaVista alone.
TEST(ModeloDeVentana, UnaVistaLeeLasLineasYDevuelveLoHechoPorElModeloParaVista) {
  ModeloDeVentana ventana;
  EventosQueAnotan eventos(ventana);
  for (const char* linea : {"b (x)", "A (y)"}) {
    ventana.List1.Agregar(linea);
    ventana.List2.Agregar(linea);
  }
  ModeloParaVista& modelo = ventana;
  EXPECT_EQ(modelo.CantidadDeLineas(disposicion::List1), 2);
  EXPECT_EQ(modelo.Linea(disposicion::List1, 0), "b (x)");
  EXPECT_EQ(modelo.Linea(disposicion::List2, 0), "A (y)");
  EXPECT_EQ(modelo.Linea(disposicion::List2, 2), "");
  EXPECT_EQ(modelo.Linea(disposicion::List2, -1), "");

  modelo.CaracterEnLista(disposicion::List2, "b", eventos);
  EXPECT_EQ(ventana.List2.Seleccionado(), 1);
  EXPECT_EQ(eventos.anotados, std::vector<std::string>{"List2_Click=1"});

  struct Caso {
    disposicion::Id casilla;
    std::vector<int> valores;  // chkExtAuto, chkDescargar, chkNoMostrar
  };
  const Caso casos[] = {{disposicion::chkExtAuto, {2, 0, 0}},
                        {disposicion::chkDescargar, {0, 2, 0}},
                        {disposicion::chkNoMostrar, {0, 0, 2}}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(static_cast<int>(caso.casilla));
    ModeloDeVentana otra;
    static_cast<ModeloParaVista&>(otra).CasillaCambiada(caso.casilla, 2);
    EXPECT_EQ((std::vector<int>{otra.chkExtAuto.Valor(), otra.chkDescargar.Valor(), otra.chkNoMostrar.Valor()}),
              caso.valores);
  }
}

}  // namespace
}  // namespace pelorin
