#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "e2e/entorno.h"
#include "launch/expandir_comando.h"
#include "platform/headless/ventana_en_memoria.h"
#include "state/pelorin.h"

// Pelorin against a build's real registry, settings store and process start, with the
// in-memory window: the scenarios a user meets, from the seeded registry to the started program.
namespace pelorin::prueba {
namespace {

std::string Leer(const std::filesystem::path& ruta) {
  std::ifstream archivo(ruta, std::ios::binary);
  return {std::istreambuf_iterator<char>(archivo), {}};
}

// A path inside a quoted .reg string.
std::string EscaparReg(std::string_view texto) { return Reemplazar(Reemplazar(texto, "\\", "\\\\"), "\"", "\\\""); }

void Sembrar(Entorno& entorno) {
  std::string reg = Leer(entorno.RutaLocal(PELORIN_E2E_REG));
  reg = Reemplazar(reg, "@AYUDANTE@", EscaparReg(entorno.Ayudante()));
  reg = Reemplazar(reg, "@FALTA@", EscaparReg(entorno.ProgramaQueFalta()));
  entorno.Importar(reg);
}

// The current file: a txt file in a folder whose name has blanks, as the shell hands it over.
std::string CrearArchivo(Entorno& entorno) {
  const char separador = SeparadorDeCarpetas(entorno.sistema().convencion());
  const std::string carpeta = entorno.Carpeta() + separador + "Mis Documentos";
  std::filesystem::create_directories(carpeta);
  const std::string archivo = carpeta + separador + "informe de prueba.txt";
  std::ofstream(archivo) << "hola\n";
  return archivo;
}

// The arguments the helper was started with, once it has written them (it renames its file
// into place, so the file is whole when it appears); nothing when it never ran.
std::optional<std::vector<std::string>> ArgumentosDelAyudante(const Entorno& entorno) {
  const std::filesystem::path salida = entorno.SalidaDelAyudante();
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!std::filesystem::exists(salida)) {
    if (std::chrono::steady_clock::now() > limite) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::vector<std::string> argumentos;
  std::ifstream archivo(salida, std::ios::binary);
  for (std::string linea; std::getline(archivo, linea);) argumentos.push_back(linea);
  return argumentos;
}

// One run of the program over the environment's stores.
struct Corrida {
  explicit Corrida(Entorno& entorno)
      : pelorin(Plataforma{entorno.registro(), entorno.ajustes(), entorno.procesos(), entorno.sistema()},
                ventana.elementos()) {}
  VentanaEnMemoria ventana;
  Pelorin pelorin;
};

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
      {"un verbo sin orden avisa", 3, 1, false,
       {"No hay programa asociado para ejecutar con la extensión txt"}, Fin::SinCambios},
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
