#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/escenario.h"
#include "fakes/sistema_falso.h"
#include "launch/expandir_comando.h"
#include "registry/ayudantes.h"

// Asociar on the Linux hive, followed the way the desktop follows it: the type's default verb and
// its command are read back, expanded and started, and the Pelorin they start opens the file.
namespace pelorin::prueba {
namespace {

TEST(Asociacion, ElVerboPropioAbreElArchivoConPelorin) {
  auto entorno = EntornoNuevo();
  Sembrar(*entorno);
  const std::string archivo = CrearArchivo(*entorno);
  // The started Pelorin shows that it has the file by auto-running the remembered helper with
  // it; it needs no display for that, and its instance lock is its own.
  const std::string ayudante = "\"" + entorno->Ayudante() + "\" \"%1\"";
  ASSERT_TRUE(entorno->ajustes().Guardar("Pelorin.ini", "txt", "CargarAuto", "1"));
  ASSERT_TRUE(entorno->ajustes().Guardar("Pelorin.ini", "txt", "Programa", ayudante));
  unsetenv("DISPLAY");
  setenv("XDG_RUNTIME_DIR", entorno->Carpeta().c_str(), 1);

  const std::filesystem::path pelorin = PELORIN_EXE;
  SistemaFalso sistema(Convencion::Posix);
  sistema.carpeta = pelorin.parent_path();
  sistema.nombre = pelorin.filename();
  {
    Corrida corrida(*entorno, sistema);
    corrida.pelorin.sExtension = "txt";
    corrida.pelorin.cmdAsociar_Click();
  }
  entorno->Reabrir();

  Registro& registro = entorno->registro();
  const std::string tipo = LeerValorRegistro(registro, ".txt");
  const std::string verbo = LeerValorRegistro(registro, tipo + "\\shell");
  ASSERT_EQ(verbo, "Ejecutar_con_Pelorin");
  const std::string comando = LeerValorRegistro(registro, tipo + "\\shell\\" + verbo + "\\command");
  EXPECT_EQ(comando, "\"" + pelorin.string() + "\" \"%1\"");
  ASSERT_TRUE(entorno->procesos().Iniciar(ExpandirComando(comando, archivo, Convencion::Posix)));

  EXPECT_EQ(ArgumentosDelAyudante(*entorno), std::vector<std::string>{archivo});
}

}  // namespace
}  // namespace pelorin::prueba
