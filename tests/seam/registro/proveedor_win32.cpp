// The conformance suite on the real registry: advapi32 through RegistroWin32. Under Wine it runs
// in the throwaway prefix scripts/test makes; the test key lives in HKLM\Software\Classes.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/win32/registro_win32.h"
#include "seam/registro/proveedor.h"

namespace pelorin::prueba {

std::unique_ptr<Registro> RegistroBajoPrueba() {
  auto registro = std::make_unique<win32::RegistroWin32>();
  // An earlier run that stopped half-way may have left its keys.
  BorrarClavesDePrueba(*registro);
  return registro;
}

void BorrarClavesDePrueba(Registro&) {
  const std::string ruta = "Software\\Classes\\" + std::string(kClaveDePrueba);
  const LSTATUS estado = ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, ruta.c_str());
  if (estado != ERROR_SUCCESS && estado != ERROR_FILE_NOT_FOUND) ADD_FAILURE() << "RegDeleteTreeA: " << estado;
}

void PonerValorPorDefecto(Registro&, std::string_view ruta, std::uint32_t tipo, std::string_view datos) {
  HKEY clave = nullptr;
  ASSERT_EQ(::RegCreateKeyA(HKEY_LOCAL_MACHINE, std::string(ruta).c_str(), &clave), ERROR_SUCCESS);
  EXPECT_EQ(::RegSetValueExA(clave, nullptr, 0, tipo, reinterpret_cast<const BYTE*>(datos.data()),
                             static_cast<DWORD>(datos.size())),
            ERROR_SUCCESS);
  ::RegCloseKey(clave);
}

}  // namespace pelorin::prueba
