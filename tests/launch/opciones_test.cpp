#include <gtest/gtest.h>

#include <string>

#include "fakes/pelorin_de_prueba.h"
#include "filetypes/txt_con_verbos.h"

namespace pelorin {
namespace {

using prueba::PelorinDePrueba;

// Each check box the program reads from the store, and where it reads it from.
struct Lectura {
  const char* nombre;
  const char* seccion;
  const char* clave;
  int por_defecto;
  Casilla& (*casilla)(ModeloDeVentana&);
};
const Lectura kLecturas[] = {
    {"chkNoMostrar", "General", "CargarAuto", 0, [](ModeloDeVentana& v) -> Casilla& { return v.chkNoMostrar; }},
    {"chkDescargar", "General", "Descargar", 1, [](ModeloDeVentana& v) -> Casilla& { return v.chkDescargar; }},
    {"chkExtAuto", "txt", "CargarAuto", 0, [](ModeloDeVentana& v) -> Casilla& { return v.chkExtAuto; }},
};

// The reads of start-up (general options) and of a programs load (the extension's box).
void Leer(PelorinDePrueba& banco) {
  banco.pelorin.CargarOpciones();
  banco.pelorin.EstablecerArchivo("C:\\a.txt");
  banco.pelorin.CargarProgramas();
}

TEST(Casillas, CualquierTextoGuardadoDaUnValorDeCasilla) {
  const std::pair<std::string, int> casos[] = {
      {"0", 0},    {"1", 1},     {"2", 2},        {" 1", 1},   {"1 y algo", 1},
      {"", 0},     {"abc", 0},   {"0.5", 0},      {"1.5", 2},  {"2.5", 2},
      {"-3", 1},   {"-0.4", 0},  {"99999999", 1}, {"3", 1},    {std::string(400, '9'), 1},
      {"-0.5", 0}, {"-0.51", 1}, {"0.51", 1},     {"1.49", 1}, {"2.51", 1},
  };
  for (const auto& lectura : kLecturas) {
    for (const auto& [guardado, esperado] : casos) {
      SCOPED_TRACE(std::string(lectura.nombre) + " <- \"" + guardado + "\"");
      PelorinDePrueba banco;
      prueba::Sembrar(banco.registro, prueba::TxtConVerbos());
      banco.ajustes.valores[{"Pelorin.ini", lectura.seccion, lectura.clave}] = guardado;
      Leer(banco);
      EXPECT_EQ(lectura.casilla(banco.ventana).Valor(), esperado);
    }
  }
}

TEST(Casillas, UnaClaveQueFaltaDaSuValorPorDefecto) {
  for (const auto& lectura : kLecturas) {
    SCOPED_TRACE(lectura.nombre);
    PelorinDePrueba banco;
    prueba::Sembrar(banco.registro, prueba::TxtConVerbos());
    lectura.casilla(banco.ventana).EstablecerValor(2);
    Leer(banco);
    EXPECT_EQ(lectura.casilla(banco.ventana).Valor(), lectura.por_defecto);
  }
}

TEST(Opciones, GuardarYCargarDevuelvenLasCasillas) {
  PelorinDePrueba banco;
  banco.ventana.chkNoMostrar.EstablecerValor(2);
  banco.ventana.chkDescargar.EstablecerValor(0);
  banco.pelorin.GuardarOpciones();
  EXPECT_EQ((banco.ajustes.valores[{"Pelorin.ini", "General", "CargarAuto"}]), "2");
  EXPECT_EQ((banco.ajustes.valores[{"Pelorin.ini", "General", "Descargar"}]), "0");

  banco.ventana.chkNoMostrar.EstablecerValor(0);
  banco.ventana.chkDescargar.EstablecerValor(1);
  banco.pelorin.CargarOpciones();
  EXPECT_EQ(banco.ventana.chkNoMostrar.Valor(), 2);
  EXPECT_EQ(banco.ventana.chkDescargar.Valor(), 0);
}

TEST(Opciones, AlCerrarSoloGuardaLaPrimeraInstancia) {
  for (const bool otra_instancia : {false, true}) {
    SCOPED_TRACE(otra_instancia ? "segunda instancia" : "primera instancia");
    PelorinDePrueba banco;
    banco.pelorin.bOtraInstancia = otra_instancia;
    banco.ventana.chkNoMostrar.EstablecerValor(1);
    banco.ventana.chkDescargar.EstablecerValor(1);
    banco.pelorin.Form_Unload();
    EXPECT_EQ(banco.ajustes.valores.size(), otra_instancia ? 0u : 2u);
  }
}

TEST(Opciones, LaExtensionGeneralCompartePorValorConLasOpciones) {
  PelorinDePrueba banco;
  prueba::Sembrar(banco.registro,
                  {{"HKCR\\.General", "generalfile"}, {"HKCR\\generalfile\\shell\\open\\command", "g %1"}});
  banco.ajustes.valores[{"Pelorin.ini", "General", "CargarAuto"}] = "1";
  banco.pelorin.CargarOpciones();
  banco.pelorin.EstablecerArchivo("C:\\informe.General");
  banco.pelorin.CargarProgramas();
  EXPECT_EQ(banco.ventana.chkNoMostrar.Valor(), 1);
  EXPECT_EQ(banco.ventana.chkExtAuto.Valor(), 1);

  // Storing the extension's choice changes the general option, and closing writes it back.
  banco.ventana.chkExtAuto.EstablecerValor(0);
  banco.pelorin.cmdGuardarSelec_Click();
  banco.pelorin.CargarOpciones();
  EXPECT_EQ(banco.ventana.chkNoMostrar.Valor(), 0);
  banco.ventana.chkNoMostrar.EstablecerValor(1);
  banco.pelorin.Form_Unload();
  banco.pelorin.CargarProgramas();
  EXPECT_EQ(banco.ventana.chkExtAuto.Valor(), 1);
}

}  // namespace
}  // namespace pelorin
