// SIGKILL at a random moment of a write, again and again: afterwards the hive is whole
// (integrity_check says ok) and holds exactly the state before or after the transaction that
// was cut short, never a part of it. PELORIN_CHOQUES sets how many kills each test makes (20 by
// default; a long run by hand: PELORIN_CHOQUES=200 or more).

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "fiabilidad/colmena_en_proceso.h"

namespace pelorin::prueba {
namespace {

int Choques() {
  const char* texto = std::getenv("PELORIN_CHOQUES");
  return texto != nullptr && std::atoi(texto) > 0 ? std::atoi(texto) : 20;
}

// What the big import finds: a type it changes and a tree it deletes.
constexpr std::string_view kSemilla =
    "Windows Registry Editor Version 5.00\n\n"
    "[HKEY_CLASSES_ROOT\\.txt]\n@=\"txtfile\"\n\n"
    "[HKEY_CLASSES_ROOT\\txtfile\\shell\\open\\command]\n@=\"mousepad \\\"%1\\\"\"\n\n"
    "[HKEY_CLASSES_ROOT\\viejo\\shell\\open\\command]\n@=\"viejo %1\"\n\n"
    "[HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\Pelorin.ini\\General]\n\"Descargar\"=\"1\"\n";

// A few thousand file types in one transaction: long enough for a kill to land inside it.
std::string ImportacionGrande() {
  std::string reg =
      "Windows Registry Editor Version 5.00\n\n[-HKEY_CLASSES_ROOT\\viejo]\n\n"
      "[HKEY_CLASSES_ROOT\\.txt]\n@=\"textoplano\"\n";
  for (int i = 0; i < 3000; ++i) {
    const std::string n = std::to_string(i);
    reg += "\n[HKEY_CLASSES_ROOT\\.ext" + n + "]\n@=\"tipo" + n + "\"\n\n[HKEY_CLASSES_ROOT\\tipo" + n +
           "\\shell\\open\\command]\n@=\"programa" + n + " \\\"%1\\\"\"\n";
  }
  return reg;
}

// An export with the values of the two general options taken out of their section, so what is
// left must not change at all.
std::string SinLasOpciones(const std::string& exportado) {
  const std::string seccion = "[HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\Pelorin.ini\\General]\n";
  const auto inicio = exportado.find(seccion);
  if (inicio == std::string::npos) return exportado;
  const auto desde = inicio + seccion.size();
  const auto hasta = std::min(exportado.find("\n[", desde), exportado.size());
  std::string resto;
  std::istringstream lineas(exportado.substr(desde, hasta - desde));
  for (std::string linea; std::getline(lineas, linea);)
    if (!linea.starts_with("\"CargarAuto\"=") && !linea.starts_with("\"Descargar\"=")) resto += linea + "\n";
  return exportado.substr(0, desde) + resto + exportado.substr(hasta);
}

class Choque : public ::testing::Test {
 protected:
  Lugares Nuevos(const std::string& nombre) {
    Lugares lugares{carpeta_.ruta() / nombre / "config", carpeta_.ruta() / nombre / "run"};
    std::filesystem::create_directories(lugares.config / "pelorin");
    std::filesystem::create_directories(lugares.ejecucion);
    return lugares;
  }
  std::filesystem::path Salida(const std::string& nombre) { return carpeta_.ruta() / nombre; }
  void Importar(const Lugares& lugares, const std::filesystem::path& reg) {
    ASSERT_EQ(ProcesoDeColmena(lugares, {PELORIN_REG, "import", reg}, Salida("importar")).Esperar(), 0);
  }
  // A hive as the seed leaves it, copied into each run.
  Lugares Sembrada(const std::string& nombre) {
    const auto lugares = Nuevos(nombre);
    std::filesystem::copy_file(semilla_.colmena(), lugares.colmena());
    return lugares;
  }

  void SetUp() override {
    semilla_ = Nuevos("semilla");
    Importar(semilla_, carpeta_.Escribir("semilla.reg", kSemilla));
    // pelorin-reg closed the hive, which folds its log into the file and empties it: the file
    // alone is the hive.
    ASSERT_EQ(std::filesystem::file_size(semilla_.colmena().string() + "-wal"), 0u);
    antes_ = Exportar(semilla_, Salida("antes"));
    ASSERT_FALSE(antes_.empty());
  }

  CarpetaTemporal carpeta_;
  Lugares semilla_;
  std::string antes_;
  std::mt19937 azar_{std::random_device{}()};
};

TEST_F(Choque, UnaImportacionMatadaDejaLaColmenaAntesODespues) {
  const auto grande = carpeta_.Escribir("grande.reg", ImportacionGrande());
  // The kills' window comes from the middle of a few whole imports: one alone may be much
  // quicker or slower than most.
  std::array<std::chrono::steady_clock::duration, 3> duraciones{};
  std::string despues;
  for (std::size_t i = 0; i < duraciones.size(); ++i) {
    SCOPED_TRACE("importación entera " + std::to_string(i));
    const auto completa = Sembrada("completa" + std::to_string(i));
    const auto inicio = std::chrono::steady_clock::now();
    Importar(completa, grande);
    duraciones[i] = std::chrono::steady_clock::now() - inicio;
    const std::string exportado = Exportar(completa, Salida("despues"));
    ASSERT_TRUE(despues.empty() || exportado == despues) << "otra importación entera dejó otra colmena";
    despues = exportado;
  }
  ASSERT_NE(despues, antes_);
  std::ranges::sort(duraciones);
  const auto duracion = duraciones[duraciones.size() / 2];

  // From before the process starts reading to past its commit.
  std::uniform_int_distribution<long> espera(
      0, std::chrono::duration_cast<std::chrono::microseconds>(duracion).count() * 3 / 2);
  int quedo_antes = 0, quedo_despues = 0;
  for (int i = 0; i < Choques(); ++i) {
    SCOPED_TRACE("muerte " + std::to_string(i));
    const auto lugares = Sembrada("corrida" + std::to_string(i));
    const ProcesoDeColmena importar(lugares, {PELORIN_REG, "import", grande}, Salida("importar"));
    std::this_thread::sleep_for(std::chrono::microseconds(espera(azar_)));
    importar.Matar();
    importar.Esperar();
    ASSERT_EQ(Integridad(lugares.colmena()), "ok");
    const std::string ahora = Exportar(lugares, Salida("ahora"));
    ASSERT_TRUE(ahora == antes_ || ahora == despues) << "la colmena quedó a medias";
    ++(ahora == antes_ ? quedo_antes : quedo_despues);
    std::filesystem::remove_all(lugares.config.parent_path());
  }
  std::cout << "[ choques  ] pelorin-reg import: " << Choques() << " muertes, " << quedo_antes << " antes, "
            << quedo_despues << " después\n";
}

// The options a closing window stores, one committed write each, cut short by a kill: each
// holds a value the program wrote, and nothing else in the hive changed.
TEST_F(Choque, UnCierreMatadoGuardaCadaOpcionEnteraONoLaGuarda) {
  const std::string general = "HKCU\\Software\\VB and VBA Program Settings\\Pelorin.ini\\General";
  std::uniform_int_distribution<int> espera(0, 300);
  for (int i = 0; i < Choques(); ++i) {
    SCOPED_TRACE("muerte " + std::to_string(i));
    const auto lugares = Sembrada("cierre" + std::to_string(i));
    const ProcesoDeColmena conductor(lugares, {PELORIN_CONDUCTOR, "cerrar-sin-fin"}, Salida("conductor"));
    std::this_thread::sleep_for(std::chrono::milliseconds(espera(azar_)));
    conductor.Matar();
    conductor.Esperar();
    ASSERT_EQ(Integridad(lugares.colmena()), "ok");
    const ProcesoDeColmena consulta(lugares, {PELORIN_REG, "query", general}, Salida("consulta"));
    ASSERT_EQ(consulta.Esperar(), 0) << consulta.errores();
    const std::string opciones = consulta.salida();
    for (const std::string clave : {"CargarAuto", "Descargar"}) {
      const auto linea = opciones.find("    " + clave + "    REG_SZ    ");
      if (linea == std::string::npos) {
        EXPECT_EQ(clave, "CargarAuto") << "Descargar estaba sembrado y no puede desaparecer";
        continue;
      }
      const std::string valor = opciones.substr(opciones.find("REG_SZ    ", linea) + 10, 2);
      EXPECT_TRUE(valor == "0\n" || valor == "1\n" || valor == "2\n") << opciones;
    }
    EXPECT_EQ(SinLasOpciones(Exportar(lugares, Salida("ahora"))), SinLasOpciones(antes_));
    std::filesystem::remove_all(lugares.config.parent_path());
  }
  std::cout << "[ choques  ] cierre guardando las opciones: " << Choques() << " muertes\n";
}

}  // namespace
}  // namespace pelorin::prueba
