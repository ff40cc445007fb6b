/*
 * Backs the Ajustes cases with the registry calls of advapi32. AjustesWin32 writes the settings,
 * while Leer and Poner open keys of HKEY_CURRENT_USER directly. All stores share the one key
 * kClaveDePrueba, so two alive at once would erase each other's values.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "platform/win32/ajustes_win32.h"
#include "seam/ajustes/almacen_bajo_prueba.h"

namespace pelorin::prueba {
namespace {

const std::string kClaveDePrueba = "Software\\VB and VBA Program Settings\\" + std::string(kAplicacionDePrueba);

// The real registry of the Wine prefix; the test application's key is removed before and after.
class AlmacenWin32 final : public AlmacenBajoPrueba {
 public:
  // Clears first as well, since a run that was cut short never reached its destructor.
  AlmacenWin32() { Borrar(); }
  ~AlmacenWin32() override { Borrar(); }

  Ajustes& ajustes() override { return ajustes_; }

  std::optional<ValorCrudo> Leer(std::string_view ruta, std::string_view nombre) override {
    HKEY clave = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, std::string(ruta).c_str(), 0, KEY_QUERY_VALUE, &clave) != ERROR_SUCCESS)
      return std::nullopt;
    DWORD tipo = 0;
    DWORD tam = 0;
    const std::string nombre_z(nombre);
    std::string datos;
    // With no data pointer the call only reports the size in bytes; the second call then fills
    // datos. A stored NUL is counted and stays in the result.
    LONG estado = RegQueryValueExA(clave, nombre_z.c_str(), nullptr, &tipo, nullptr, &tam);
    if (estado == ERROR_SUCCESS) {
      datos.resize(tam);
      estado = RegQueryValueExA(clave, nombre_z.c_str(), nullptr, &tipo, reinterpret_cast<BYTE*>(datos.data()), &tam);
    }
    // Closed before estado is looked at, so a missing value does not leak the key.
    RegCloseKey(clave);
    if (estado != ERROR_SUCCESS) return std::nullopt;
    return ValorCrudo{tipo, datos};
  }

  void Poner(std::string_view ruta, std::string_view nombre, const ValorCrudo& valor) override {
    HKEY clave = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, std::string(ruta).c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                              &clave, nullptr),
              ERROR_SUCCESS);
    const auto datos = reinterpret_cast<const BYTE*>(valor.datos.data());
    // EXPECT and not ASSERT, because a return here would skip RegCloseKey.
    EXPECT_EQ(RegSetValueExA(clave, std::string(nombre).c_str(), 0, valor.tipo, datos,
                             static_cast<DWORD>(valor.datos.size())),
              ERROR_SUCCESS);
    RegCloseKey(clave);
  }

 private:
  // Removes the section subkeys too. The status is ignored because the key is often not there yet.
  static void Borrar() { RegDeleteTreeA(HKEY_CURRENT_USER, kClaveDePrueba.c_str()); }

  win32::AjustesWin32 ajustes_;
};

}  // namespace

std::unique_ptr<AlmacenBajoPrueba> AlmacenNuevo() { return std::make_unique<AlmacenWin32>(); }

}  // namespace pelorin::prueba
