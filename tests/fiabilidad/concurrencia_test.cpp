// Writers at the same moment on one hive: two Pelorin processes (separate instance locks, so
// neither is a second instance) store a choice each and close, while eight pelorin-reg imports
// of different keys run. Every write lands, and no writer reports the hive as busy or locked.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "fiabilidad/colmena_en_proceso.h"

namespace pelorin::prueba {
namespace {

constexpr int kImportaciones = 8;

constexpr std::string_view kTipos =
    "Windows Registry Editor Version 5.00\n\n"
    "[HKEY_CLASSES_ROOT\\.txt]\n@=\"txtfile\"\n"
    "[HKEY_CLASSES_ROOT\\txtfile\\shell\\open\\command]\n@=\"mousepad %1\"\n"
    "[HKEY_CLASSES_ROOT\\txtfile\\shell\\print\\command]\n@=\"lp %1\"\n"
    "[HKEY_CLASSES_ROOT\\.pdf]\n@=\"pdffile\"\n"
    "[HKEY_CLASSES_ROOT\\pdffile\\shell\\open\\command]\n@=\"mupdf %1\"\n";

std::string Importacion(int n) {
  std::string reg = "Windows Registry Editor Version 5.00\n";
  for (int i = 0; i < 50; ++i) {
    reg += "\n[HKEY_CLASSES_ROOT\\.c" + std::to_string(n) + "x" + std::to_string(i) + "]\n@=\"tipo" +
           std::to_string(n) + "\"\n";
  }
  return reg;
}

std::string Consultar(const Lugares& lugares, const std::filesystem::path& salida, const std::string& clave) {
  const ProcesoDeColmena consulta(lugares, {PELORIN_REG, "query", clave}, salida);
  EXPECT_EQ(consulta.Esperar(), 0) << clave << ": " << consulta.errores();
  return consulta.salida();
}

TEST(Concurrencia, DosPelorinYOchoImportacionesNoPierdenNada) {
  CarpetaTemporal carpeta;
  const Lugares comun{carpeta.ruta() / "config", carpeta.ruta() / "run0"};
  std::filesystem::create_directories(comun.ejecucion);
  ASSERT_EQ(
      ProcesoDeColmena(comun, {PELORIN_REG, "import", carpeta.Escribir("tipos.reg", kTipos)}, carpeta.ruta() / "s")
          .Esperar(),
      0);
  const auto senal = carpeta.ruta() / "ya";
  std::vector<std::unique_ptr<ProcesoDeColmena>> escritores;
  const std::pair<const char*, const char*> elecciones[] = {{"a.txt", "1"}, {"b.pdf", "0"}};
  for (int i = 0; i < 2; ++i) {
    const Lugares propio{comun.config, carpeta.ruta() / ("run" + std::to_string(i + 1))};
    std::filesystem::create_directories(propio.ejecucion);
    const auto archivo = carpeta.Escribir(elecciones[i].first, "x");
    escritores.push_back(std::make_unique<ProcesoDeColmena>(
        propio, std::vector<std::string>{PELORIN_CONDUCTOR, "guardar", archivo, elecciones[i].second, senal},
        carpeta.ruta() / ("pelorin" + std::to_string(i))));
  }
  std::vector<std::filesystem::path> regs;
  for (int n = 0; n < kImportaciones; ++n)
    regs.push_back(carpeta.Escribir("i" + std::to_string(n) + ".reg", Importacion(n)));
  for (int n = 0; n < kImportaciones; ++n) {
    escritores.push_back(std::make_unique<ProcesoDeColmena>(
        comun, std::vector<std::string>{PELORIN_REG, "import", regs[static_cast<std::size_t>(n)]},
        carpeta.ruta() / ("importar" + std::to_string(n))));
  }
  std::ofstream(senal) << "ya";
  for (const auto& escritor : escritores) {
    EXPECT_EQ(escritor->Esperar(), 0) << escritor->errores();
    EXPECT_EQ(escritor->errores(), "");
  }

  const std::string ajustes = "HKCU\\Software\\VB and VBA Program Settings\\Pelorin.ini\\";
  const auto txt = Consultar(comun, carpeta.ruta() / "q1", ajustes + "txt");
  EXPECT_NE(txt.find("Programa    REG_SZ    lp %1"), std::string::npos) << txt;
  EXPECT_NE(txt.find("CargarAuto    REG_SZ    1"), std::string::npos) << txt;
  const auto pdf = Consultar(comun, carpeta.ruta() / "q2", ajustes + "pdf");
  EXPECT_NE(pdf.find("Programa    REG_SZ    mupdf %1"), std::string::npos) << pdf;
  EXPECT_NE(pdf.find("CargarAuto    REG_SZ    1"), std::string::npos) << pdf;
  const auto general = Consultar(comun, carpeta.ruta() / "q3", ajustes + "General");
  EXPECT_NE(general.find("Descargar    REG_SZ    1"), std::string::npos) << general;
  const auto raiz = Consultar(comun, carpeta.ruta() / "q4", "HKCR");
  for (int n = 0; n < kImportaciones; ++n) {
    for (int i = 0; i < 50; ++i) {
      const std::string clave = "HKEY_CLASSES_ROOT\\.c" + std::to_string(n) + "x" + std::to_string(i) + "\n";
      EXPECT_NE(raiz.find(clave), std::string::npos) << clave;
    }
  }
}

}  // namespace
}  // namespace pelorin::prueba
