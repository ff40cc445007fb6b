#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "helpers/carpeta_temporal.h"
#include "hive/colmena.h"
#include "platform/posix/ajustes_colmena.h"

namespace pelorin {
namespace {

using prueba::CarpetaTemporal;
using prueba::LeerBytes;

// A file that is not a hive: settings read as their defaults, writes are refused, and the file
// is left as it was.
TEST(AjustesColmena, UnaColmenaRotaDaLosValoresPorDefectoYNoSeEscribe) {
  CarpetaTemporal carpeta;
  const auto ruta = carpeta.ruta() / "registro.db";
  const std::string basura(4096, 'x');
  std::ofstream(ruta, std::ios::binary) << basura;
  {
    std::string error;
    auto colmena = Colmena::Abrir(ruta, error);
    EXPECT_FALSE(error.empty());
    AjustesColmena ajustes(*colmena);
    EXPECT_EQ(ajustes.Leer("Pelorin.ini", "General", "Descargar", "1"), "1");
    EXPECT_FALSE(ajustes.Guardar("Pelorin.ini", "General", "Descargar", "0"));
  }
  EXPECT_EQ(LeerBytes(ruta), basura);
}

// Closing stores the general options every time: while another process writes the hive, an
// unchanged option must not wait for it, and a changed one still waits and is refused.
TEST(AjustesColmena, UnValorSinCambiosNoEsperaAOtroEscritor) {
  CarpetaTemporal carpeta;
  const auto ruta = carpeta.ruta() / "registro.db";
  std::string error;
  auto nuestra = Colmena::Abrir(ruta, error, std::chrono::milliseconds(50));
  ASSERT_EQ(error, "");
  AjustesColmena ajustes(*nuestra);
  ASSERT_TRUE(ajustes.Guardar("Pelorin.ini", "General", "Descargar", "1"));
  auto otra = Colmena::Abrir(ruta, error);
  ASSERT_EQ(error, "");
  bool igual = false, distinto = true;
  ASSERT_EQ(otra->EnTransaccion([&] {
    igual = ajustes.Guardar("Pelorin.ini", "General", "Descargar", "1");
    distinto = ajustes.Guardar("Pelorin.ini", "General", "Descargar", "0");
    return true;
  }),
            0);
  EXPECT_TRUE(igual);
  EXPECT_FALSE(distinto);
  EXPECT_EQ(ajustes.Leer("Pelorin.ini", "General", "Descargar", "x"), "1");
}

// The program carries past a value the hive would not take, but the user is told: one line on
// stderr, the first time in a run, naming the hive and the reason, however many values fail.
TEST(AjustesColmena, UnValorQueNoSeGuardaSeDiceUnaVez) {
  CarpetaTemporal carpeta;
  const auto ruta = carpeta.ruta() / "registro.db";
  std::string error;
  auto nuestra = Colmena::Abrir(ruta, error, std::chrono::milliseconds(50));
  ASSERT_EQ(error, "");
  auto otra = Colmena::Abrir(ruta, error);
  ASSERT_EQ(error, "");
  AjustesColmena ajustes(*nuestra);
  std::string avisos;
  // Another process writing the hive for longer than the wait: Guardar Selección and the
  // closing steps fail alike.
  ASSERT_EQ(otra->EnTransaccion([&] {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ajustes.Guardar("Pelorin.ini", "txt", "CargarAuto", "1"));
    EXPECT_FALSE(ajustes.Guardar("Pelorin.ini", "txt", "Programa", "leer %1"));
    EXPECT_FALSE(ajustes.Guardar("Pelorin.ini", "General", "Descargar", "0"));
    avisos = testing::internal::GetCapturedStderr();
    return true;
  }),
            0);
  EXPECT_EQ(avisos, "pelorin: " + ruta.string() +
                        ": no se pueden guardar las opciones de Pelorin: otro proceso está escribiendo en la colmena "
                        "(estado 170); siguen como estaban\n");
  otra.reset();
  testing::internal::CaptureStderr();
  EXPECT_TRUE(ajustes.Guardar("Pelorin.ini", "General", "Descargar", "0"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace pelorin
