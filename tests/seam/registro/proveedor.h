#pragma once

// How a build supplies the registry that the conformance suite (conformidad_test.cpp) runs
// against. The suite is written only against Registro, so one table of cases pins both the
// Linux hive (proveedor_colmena.cpp) and the real advapi32 (proveedor_win32.cpp, run under
// Wine in a throwaway WINEPREFIX): where they disagree, one of them is wrong.

#include <cstdint>
#include <memory>
#include <string_view>

#include "seam/registro.h"

namespace pelorin::prueba {

// Every key the suite writes lies below HKEY_CLASSES_ROOT\ + this name, which is
// HKEY_LOCAL_MACHINE\Software\Classes\ + this name. Nothing else of the registry is written.
inline constexpr std::string_view kClaveDePrueba = "PelorinConformidad";

// The registry for one case, with kClaveDePrueba absent. A build that stores the registry in a
// file gives a fresh one (the hive: a new hive in a temporary folder, removed when the registry
// is destroyed); a build on the real registry gives it after removing kClaveDePrueba (as
// BorrarClavesDePrueba does), in case an earlier run stopped half-way.
std::unique_ptr<Registro> RegistroBajoPrueba();

// Removes kClaveDePrueba and everything below it from registro, as RegDeleteTreeA would. Runs
// at the end of every case, before registro is destroyed; a missing key is not an error. The
// registro passed is the one RegistroBajoPrueba gave.
void BorrarClavesDePrueba(Registro& registro);

// Sets the default value of HKEY_LOCAL_MACHINE\ + ruta, creating the key, with a type that
// RegSetValueA refuses; datos as Windows holds them, a text type's terminators included.
void PonerValorPorDefecto(Registro& registro, std::string_view ruta, std::uint32_t tipo, std::string_view datos);

}  // namespace pelorin::prueba
