#pragma once

// How a build supplies the settings store the cases of ajustes_test.cpp run against: the hive
// on Linux (almacen_colmena.cpp), the real registry on Win32 under Wine (almacen_win32.cpp).
// The cases see only Ajustes and the raw registry below it, so one table pins both stores.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "seam/ajustes.h"

namespace pelorin::prueba {

// The application name every case stores under; nothing else of the store is written.
inline constexpr std::string_view kAplicacionDePrueba = "PelorinPrueba.ini";

struct ValorCrudo {
  std::uint32_t tipo;
  std::string datos;
  bool operator==(const ValorCrudo&) const = default;
};

// One case's store, with nothing under kAplicacionDePrueba; what the case stored goes with it.
class AlmacenBajoPrueba {
 public:
  virtual ~AlmacenBajoPrueba() = default;
  virtual Ajustes& ajustes() = 0;
  // The value nombre of HKEY_CURRENT_USER\ruta as the registry holds it; nothing when missing.
  virtual std::optional<ValorCrudo> Leer(std::string_view ruta, std::string_view nombre) = 0;
  virtual void Poner(std::string_view ruta, std::string_view nombre, const ValorCrudo& valor) = 0;
};

std::unique_ptr<AlmacenBajoPrueba> AlmacenNuevo();

}  // namespace pelorin::prueba
