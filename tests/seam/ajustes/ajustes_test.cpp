/*
 * Checks the settings contract of Ajustes against the store that AlmacenNuevo supplies. Cases
 * write with Guardar and read with Leer, and some go under that interface, with the store's own
 * Leer and Poner, to look at or plant the raw type and bytes. Table rows each take a new store, so
 * a value from one row cannot satisfy the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "seam/ajustes/almacen_bajo_prueba.h"
#include "seam/registro.h"

namespace pelorin::prueba {
namespace {

using namespace std::string_literals;

// The path is below HKEY_CURRENT_USER; a section is a subkey of it, and each setting is a named
// value there.
const std::string kRutaDePrueba = "Software\\VB and VBA Program Settings\\" + std::string(kAplicacionDePrueba);

TEST(Ajustes, DevuelveElTextoTalCualSeGuardo) {
  const std::string casos[] = {
      "abc", "-3", "2.5", "99999999", "", "\"C:\\Prog\\a b.exe\" \"%1\"", "ñandú", std::string(2000, 'x')};
  for (const auto& valor : casos) {
    SCOPED_TRACE(valor.substr(0, 20));
    auto almacen = AlmacenNuevo();
    ASSERT_TRUE(almacen->ajustes().Guardar(kAplicacionDePrueba, "txt", "Programa", valor));
    // The default differs from every text in the table, so the empty one must come back as "" and
    // not as missing.
    EXPECT_EQ(almacen->ajustes().Leer(kAplicacionDePrueba, "txt", "Programa", "por defecto"), valor);
  }
}

TEST(Ajustes, LoQueFaltaDaElValorPorDefecto) {
  struct Caso {
    const char* nombre;
    const char* aplicacion;
    const char* seccion;
    const char* clave;
  };
  // Each row changes one part of the stored application, section and key, so a lookup that ignored
  // that part would return "a %1".
  const Caso casos[] = {
      {"otra aplicacion", "Otra.ini", "txt", "Programa"},
      {"otra seccion", kAplicacionDePrueba.data(), "doc", "Programa"},
      {"otra clave", kAplicacionDePrueba.data(), "txt", "CargarAuto"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    auto almacen = AlmacenNuevo();
    ASSERT_TRUE(almacen->ajustes().Guardar(kAplicacionDePrueba, "txt", "Programa", "a %1"));
    EXPECT_EQ(almacen->ajustes().Leer(caso.aplicacion, caso.seccion, caso.clave, "0"), "0");
  }
}

// As Windows stores a text set whole: with its NUL.
TEST(Ajustes, SeGuardaComoTextoEnLaRutaDeSiempre) {
  auto almacen = AlmacenNuevo();
  ASSERT_TRUE(almacen->ajustes().Guardar(kAplicacionDePrueba, "txt", "Programa", "notepad.exe %1"));
  // The s suffix keeps the written \0, so 15 bytes are compared: 14 of text and the NUL.
  EXPECT_EQ(almacen->Leer(kRutaDePrueba + "\\txt", "Programa"), (ValorCrudo{kRegSz, "notepad.exe %1\0"s}));
}

TEST(Ajustes, LaSeccionVaciaEsLaClaveDeLaAplicacion) {
  auto almacen = AlmacenNuevo();
  ASSERT_TRUE(almacen->ajustes().Guardar(kAplicacionDePrueba, "", "CargarAuto", "1"));
  EXPECT_EQ(almacen->ajustes().Leer(kAplicacionDePrueba, "", "CargarAuto", "0"), "1");
  // A value in the application's own key is not a fallback for its sections.
  EXPECT_EQ(almacen->ajustes().Leer(kAplicacionDePrueba, "txt", "CargarAuto", "0"), "0");
  EXPECT_EQ(almacen->Leer(kRutaDePrueba, "CargarAuto"), (ValorCrudo{kRegSz, "1\0"s}));
}

TEST(Ajustes, SeccionYClaveSinMirarMayusculas) {
  auto almacen = AlmacenNuevo();
  ASSERT_TRUE(almacen->ajustes().Guardar(kAplicacionDePrueba, "txt", "Programa", "a %1"));
  ASSERT_TRUE(almacen->ajustes().Guardar(kAplicacionDePrueba, "TXT", "PROGRAMA", "b %1"));
  // The third spelling must find the second text, so both writes went to one value.
  EXPECT_EQ(almacen->ajustes().Leer(kAplicacionDePrueba, "Txt", "programa", ""), "b %1");
}

TEST(Ajustes, UnValorQueNoEsTextoSeLeeComoQueFalta) {
  auto almacen = AlmacenNuevo();
  constexpr std::uint32_t kRegDword = 4;
  // The length is given because the bytes contain NULs; without it only the first would be kept.
  almacen->Poner(kRutaDePrueba + "\\txt", "CargarAuto", {kRegDword, std::string("\x01\0\0\0", 4)});
  EXPECT_EQ(almacen->ajustes().Leer(kAplicacionDePrueba, "txt", "CargarAuto", "0"), "0");
}

}  // namespace
}  // namespace pelorin::prueba
