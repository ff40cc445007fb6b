// Asociar and Desasociar on file-type keys the user may read but not write, as HKEY_LOCAL_MACHINE
// is to a program that is not elevated: under Wine, through advapi32, with a key security that
// grants only reading and denies deleting. Both end silently; no refused write lands.

#include <windows.h>

#include <sddl.h>

#include <gtest/gtest.h>

#include <string>

#include "fakes/ajustes_falsos.h"
#include "fakes/procesos_falsos.h"
#include "fakes/sistema_falso.h"
#include "model/modelo_de_ventana.h"
#include "platform/win32/registro_win32.h"
#include "state/pelorin.h"

namespace pelorin::win32 {
namespace {

constexpr char kTipo[] = "Software\\Classes\\Pelorin.Denegado";
constexpr char kShell[] = "Software\\Classes\\Pelorin.Denegado\\shell";
constexpr char kVerbo[] = "Software\\Classes\\Pelorin.Denegado\\shell\\Ejecutar_con_Pelorin";
constexpr char kOrden[] = "Software\\Classes\\Pelorin.Denegado\\shell\\Ejecutar_con_Pelorin\\command";
constexpr char kOrdenVieja[] = "\"C:\\Viejo\\Pelorin.exe\" \"%1\"";

// Everyone may read the key (KR) and not delete it (SD); or do everything (KA). Protected:
// nothing inherited.
bool Permitir(const char* clave, const char* sddl) {
  HKEY abierta = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, clave, 0, WRITE_DAC, &abierta) != ERROR_SUCCESS) return false;
  PSECURITY_DESCRIPTOR seguridad = nullptr;
  bool bien = ConvertStringSecurityDescriptorToSecurityDescriptorA(sddl, SDDL_REVISION_1, &seguridad, nullptr) &&
              RegSetKeySecurity(abierta, DACL_SECURITY_INFORMATION, seguridad) == ERROR_SUCCESS;
  LocalFree(seguridad);
  RegCloseKey(abierta);
  return bien;
}

std::string Valor(const char* clave) {
  char valor[300] = "";
  LONG tam = sizeof valor;
  return RegQueryValueA(HKEY_LOCAL_MACHINE, clave, valor, &tam) == ERROR_SUCCESS ? valor : "<sin clave>";
}

class Denegado : public ::testing::Test {
 protected:
  void SetUp() override {
    Borrar();
    ASSERT_EQ(RegSetValueA(HKEY_LOCAL_MACHINE, "Software\\Classes\\.pelden", REG_SZ, "Pelorin.Denegado", 16),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueA(HKEY_LOCAL_MACHINE, kShell, REG_SZ, "Ejecutar_con_Pelorin", 20), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueA(HKEY_LOCAL_MACHINE, kVerbo, REG_SZ, "Ejecutar con Pelorin", 20), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueA(HKEY_LOCAL_MACHINE, kOrden, REG_SZ, kOrdenVieja, sizeof kOrdenVieja - 1), ERROR_SUCCESS);
    for (const char* clave : {kShell, kVerbo, kOrden})
      ASSERT_TRUE(Permitir(clave, "D:P(D;;SD;;;WD)(A;;KR;;;WD)")) << clave;
    // Wine keeps to the key's security, or this test would prove nothing.
    HKEY abierta = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kShell, 0, KEY_SET_VALUE, &abierta), ERROR_ACCESS_DENIED);
    sistema_.carpeta = "C:\\Nuevo";
    pelorin_.EstablecerArchivo("C:\\datos\\a.pelden");
  }
  void TearDown() override { Borrar(); }
  static void Borrar() {
    for (const char* clave : {kOrden, kVerbo, kShell}) Permitir(clave, "D:P(A;;KA;;;WD)");
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, kTipo);
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\Classes\\.pelden");
  }

  RegistroWin32 registro_;
  prueba::AjustesFalsos ajustes_;
  prueba::ProcesosFalsos procesos_;
  prueba::SistemaFalso sistema_;
  ModeloDeVentana ventana_;
  Pelorin pelorin_{Plataforma{registro_, ajustes_, procesos_, sistema_}, ventana_.elementos()};
};

// Wine refuses the writes but, unlike Windows, not the deletions: it does not check a key's
// delete right, so Desasociar still removes the own verb while the default verb stays.
TEST_F(Denegado, AsociarYDesasociarTerminanEnSilencio) {
  struct Caso {
    const char* nombre;
    void (Pelorin::*clic)();
    std::string verbo;
    std::string orden;
  };
  const Caso casos[] = {
      {"Asociar: nada cambia", &Pelorin::cmdAsociar_Click, "Ejecutar con Pelorin", kOrdenVieja},
      {"Desasociar: Wine borra, la escritura falla", &Pelorin::cmdDesasociar_Click, "<sin clave>", "<sin clave>"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    (pelorin_.*caso.clic)();
    EXPECT_EQ(Valor(kShell), "Ejecutar_con_Pelorin");
    EXPECT_EQ(Valor(kVerbo), caso.verbo);
    EXPECT_EQ(Valor(kOrden), caso.orden);
    EXPECT_TRUE(ventana_.mensajes().empty());
  }
}

}  // namespace
}  // namespace pelorin::win32
