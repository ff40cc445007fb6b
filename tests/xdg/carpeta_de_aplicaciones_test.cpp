// The desktop entries of one applications folder, walked when it has no mimeinfo.cache.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "helpers/carpeta_de_escritorio.h"
#include "helpers/como_otro_usuario.h"
#include "xdg/carpeta_de_aplicaciones.h"

namespace pelorin::prueba {
namespace {

// A folder without mimeinfo.cache is listed whole, past a subfolder its user may not open.
TEST(CarpetaDeAplicaciones, UnaSubcarpetaQueNoSePuedeAbrirNoCortaLaLista) {
  CarpetaDeEscritorio d;
  constexpr int kEntradas = 30;
  for (int i = 0; i < kEntradas; ++i) {
    if (i == kEntradas / 2) std::filesystem::create_directories(d.raiz() / "usuario/applications/privado");
    d.Poner("usuario/applications/e" + std::to_string(i) + ".desktop", Entrada("Name=E\nExec=e %f\n"));
  }
  d.Poner("usuario/applications/privado/oculta.desktop", Entrada("Name=O\nExec=o %f\n"));
  const auto carpeta = d.raiz() / "usuario/applications";
  const std::string informe = ComoOtroUsuario(d.raiz(), [&] {
    if (::chmod((carpeta / "privado").c_str(), 0) != 0) return std::string("chmod");
    xdg::CarpetaDeAplicaciones aplicaciones(carpeta);
    const auto& todas = aplicaciones.Todas();
    return todas.size() == kEntradas ? std::string()
                                     : std::to_string(todas.size()) + " entradas de " + std::to_string(kEntradas);
  });
  if (informe == "sin usuario") GTEST_SKIP() << "no hay otro usuario";
  EXPECT_EQ(informe, "");
}

}  // namespace
}  // namespace pelorin::prueba
