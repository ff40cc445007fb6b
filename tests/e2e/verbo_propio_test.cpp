#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/escenario.h"
#include "registry/ayudantes.h"

// The own verb on a build's real registry, for file types whose names the registry takes apart
// or refuses.
namespace pelorin::prueba {
namespace {

TEST(VerboPropio, UnTipoDeNombreDemasiadoLargoNoCambiaNada) {
  // Short enough to read whole (the value buffer holds 299 bytes), too long for a key name. The
  // type is the first name of the path Asociar writes, so anything written would be under it.
  const std::string tipo(280, 't');
  for (const bool asociar : {true, false}) {
    SCOPED_TRACE(asociar ? "Asociar" : "Desasociar");
    auto entorno = EntornoNuevo();
    entorno->Importar("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CLASSES_ROOT\\.largo]\r\n@=\"" + tipo +
                      "\"\r\n");
    Corrida corrida(*entorno);
    corrida.pelorin.sExtension = "largo";
    asociar ? corrida.pelorin.cmdAsociar_Click() : corrida.pelorin.cmdDesasociar_Click();
    auto& registro = entorno->registro();
    for (const auto& nombre : NombresDeSubclaves(registro, kHkeyClassesRoot))
      EXPECT_FALSE(nombre.starts_with("ttt")) << nombre.size() << " characters";
    EXPECT_EQ(LeerValorRegistro(registro, ".largo"), tipo);
    EXPECT_TRUE(corrida.ventana.mensajes().empty());
  }
}

TEST(VerboPropio, UnTipoConBarraInvertidaEsUnaRutaAnidada) {
  auto entorno = EntornoNuevo();
  entorno->Importar(
      "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CLASSES_ROOT\\.anidado]\r\n@=\"uno\\\\dos\"\r\n");
  Corrida corrida(*entorno);
  corrida.pelorin.sExtension = "anidado";
  corrida.pelorin.cmdAsociar_Click();
  auto& registro = entorno->registro();
  EXPECT_EQ(LeerValorRegistro(registro, "uno\\dos\\shell"), "Ejecutar_con_Pelorin");
  EXPECT_EQ(LeerValorRegistro(registro, "uno\\dos\\shell\\Ejecutar_con_Pelorin"), "Ejecutar con Pelorin");
  EXPECT_NE(LeerValorRegistro(registro, "uno\\dos\\shell\\Ejecutar_con_Pelorin\\command"), "");

  corrida.pelorin.cmdDesasociar_Click();
  Clave clave = 0;
  EXPECT_EQ(registro.RegOpenKeyA(kHkeyClassesRoot, "uno\\dos\\shell\\Ejecutar_con_Pelorin", clave), kErrorFileNotFound);
  EXPECT_EQ(LeerValorRegistro(registro, "uno\\dos\\shell"), "open");
}

}  // namespace
}  // namespace pelorin::prueba
