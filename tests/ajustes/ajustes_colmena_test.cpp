#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/posix/ajustes_colmena.h"
#include "platform/posix/colmena.h"

namespace pelorin {
namespace {

std::string Contenido(const std::filesystem::path& ruta) {
  std::ifstream archivo(ruta, std::ios::binary);
  return {std::istreambuf_iterator<char>(archivo), {}};
}

// A file that is not a hive: settings read as their defaults, writes are refused, and the file
// is left as it was.
TEST(AjustesColmena, UnaColmenaRotaDaLosValoresPorDefectoYNoSeEscribe) {
  std::string plantilla = (std::filesystem::temp_directory_path() / "pelorin-rota-XXXXXX").string();
  const std::filesystem::path carpeta = mkdtemp(plantilla.data());
  const auto ruta = carpeta / "registro.db";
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
  EXPECT_EQ(Contenido(ruta), basura);
  std::filesystem::remove_all(carpeta);
}

}  // namespace
}  // namespace pelorin
