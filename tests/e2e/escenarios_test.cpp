#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/escenario.h"

// Pelorin against a build's real registry, settings store and process start, with the
// window model: the scenarios a user meets, from the seeded registry to the started program.
namespace pelorin::prueba {
namespace {

enum class Fin { SinCambios, Minimizada, Cerrada };

TEST(Escenarios, LanzarUnaLineaDeLaLista) {
  struct Caso {
    const char* nombre;
    int linea;
    int descargar;
    bool inicia;
    std::vector<std::string> mensajes;
    Fin fin;
  };
  const Caso casos[] = {
      {"%1 entre comillas: el archivo es un solo argumento", 0, 0, true, {}, Fin::Minimizada},
      {"%1 sin comillas: el archivo es un solo argumento", 1, 0, true, {}, Fin::Minimizada},
      {"Descargar marcada cierra y guarda las opciones", 0, 1, true, {}, Fin::Cerrada},
      {"un programa que falta falla en silencio", 2, 1, false, {}, Fin::SinCambios},
      {"un verbo sin orden avisa",
       3,
       1,
       false,
       {"No hay programa asociado para ejecutar con la extensión txt"},
       Fin::SinCambios},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    auto entorno = EntornoNuevo();
    Sembrar(*entorno);
    const std::string archivo = CrearArchivo(*entorno);
    {
      Corrida corrida(*entorno);
      corrida.pelorin.EstablecerArchivo(archivo);
      corrida.pelorin.CargarProgramas();
      ASSERT_EQ(corrida.ventana.List1.Cantidad(), 4);
      EXPECT_EQ(corrida.ventana.List1.Seleccionado(), 0);
      corrida.ventana.List1.Seleccionar(caso.linea);
      corrida.ventana.chkDescargar.EstablecerValor(caso.descargar);
      corrida.ventana.chkNoMostrar.EstablecerValor(2);

      corrida.pelorin.cmdExec_Click();

      EXPECT_EQ(corrida.ventana.mensajes(), caso.mensajes);
      EXPECT_EQ(corrida.ventana.Minimizada(), caso.fin == Fin::Minimizada);
      EXPECT_EQ(corrida.ventana.Cerrada(), caso.fin == Fin::Cerrada);
    }
    if (caso.inicia) {
      EXPECT_EQ(ArgumentosDelAyudante(*entorno), std::vector<std::string>{archivo});
    } else {
      EXPECT_FALSE(std::filesystem::exists(entorno->SalidaDelAyudante()));
    }
    // Closing stored the general options; nothing else does.
    entorno->Reabrir();
    const bool cerrada = caso.fin == Fin::Cerrada;
    EXPECT_EQ(entorno->ajustes().Leer("Pelorin.ini", "General", "Descargar", "nada"), cerrada ? "1" : "nada");
    EXPECT_EQ(entorno->ajustes().Leer("Pelorin.ini", "General", "CargarAuto", "nada"), cerrada ? "2" : "nada");
  }
}

TEST(Escenarios, UnaEleccionGuardadaSeLanzaEnLaSiguienteEjecucionSinMostrarNada) {
  auto entorno = EntornoNuevo();
  Sembrar(*entorno);
  const std::string archivo = CrearArchivo(*entorno);
  {
    Corrida primera(*entorno);
    primera.pelorin.EstablecerArchivo(archivo);
    primera.pelorin.CargarProgramas();
    primera.ventana.List1.Seleccionar(1);
    primera.ventana.chkExtAuto.EstablecerValor(1);
    primera.pelorin.cmdGuardarSelec_Click();
    primera.ventana.chkDescargar.EstablecerValor(1);
    primera.pelorin.Form_Unload();
  }
  entorno->Reabrir();

  Corrida segunda(*entorno);
  segunda.pelorin.CargarOpciones();
  segunda.pelorin.EstablecerArchivo(archivo);
  segunda.pelorin.CargarProgramas();
  EXPECT_EQ(segunda.ventana.List1.Seleccionado(), 1);
  EXPECT_EQ(segunda.ventana.chkExtAuto.Valor(), 1);
  segunda.pelorin.RecuperarSeleccion();

  EXPECT_EQ(ArgumentosDelAyudante(*entorno), std::vector<std::string>{archivo});
  EXPECT_TRUE(segunda.ventana.Cerrada());
  EXPECT_FALSE(segunda.ventana.mostrada());
}

}  // namespace
}  // namespace pelorin::prueba
