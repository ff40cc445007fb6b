#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/escenario.h"
#include "registry/ayudantes.h"

// The own verb on a build's real registry, for file types whose names the registry takes apart
// or refuses.
namespace pelorin::prueba {
namespace {

// Keys under HKEY_CLASSES_ROOT down to the given depth, with their default values: what a
// refused Asociar or Desasociar must leave as it was. A key it created would stand among the
// top-level ones, since the type is a first-level name.
void Fotografiar(Registro& registro, Clave clave, const std::string& ruta, int profundidad,
                 std::vector<std::string>& foto) {
  for (const auto& nombre : NombresDeSubclaves(registro, clave)) {
    const std::string hija = ruta.empty() ? nombre : ruta + "\\" + nombre;
    foto.push_back(hija + "=" + LeerValorRegistro(registro, hija));
    Clave abierta = 0;
    if (profundidad == 0 || registro.RegOpenKeyA(clave, nombre, abierta) != kErrorSuccess) continue;
    const ClaveAbierta cerrar(registro, abierta);
    Fotografiar(registro, abierta, hija, profundidad - 1, foto);
  }
}

std::vector<std::string> Foto(Registro& registro) {
  std::vector<std::string> foto;
  Fotografiar(registro, kHkeyClassesRoot, "", 1, foto);
  return foto;
}

TEST(VerboPropio, UnTipoDeNombreDemasiadoLargoNoCambiaNada) {
  // Short enough to read whole (the value buffer holds 299 bytes), too long for a key name.
  const std::string tipo(280, 't');
  for (const bool asociar : {true, false}) {
    SCOPED_TRACE(asociar ? "Asociar" : "Desasociar");
    auto entorno = EntornoNuevo();
    entorno->Importar("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CLASSES_ROOT\\.largo]\r\n@=\"" + tipo +
                      "\"\r\n");
    const auto antes = Foto(entorno->registro());
    Corrida corrida(*entorno);
    corrida.pelorin.sExtension = "largo";
    asociar ? corrida.pelorin.cmdAsociar_Click() : corrida.pelorin.cmdDesasociar_Click();
    EXPECT_EQ(Foto(entorno->registro()), antes);
    EXPECT_TRUE(corrida.ventana.mensajes().empty());
  }
}

TEST(VerboPropio, UnTipoConBarraInvertidaEsUnaRutaAnidada) {
  auto entorno = EntornoNuevo();
  entorno->Importar("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CLASSES_ROOT\\.anidado]\r\n@=\"uno\\\\dos\"\r\n");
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
