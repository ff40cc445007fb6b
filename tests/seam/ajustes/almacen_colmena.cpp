/*
 * Backs the Ajustes cases with a Colmena opened on a file. The settings object and the raw Leer
 * and Poner work on the same Colmena, so a value written by one route is visible by the other.
 */
#include <gtest/gtest.h>

#include "helpers/carpeta_temporal.h"
#include "hive/colmena.h"
#include "platform/posix/ajustes_colmena.h"
#include "seam/ajustes/almacen_bajo_prueba.h"

namespace pelorin::prueba {
namespace {

// A hive of its own in a temporary folder, which goes after it.
class AlmacenColmena final : public AlmacenBajoPrueba {
 public:
  // Relies on the declaration order of the members: the folder must exist before the hive is
  // opened in it, and the hive before ajustes_ refers to it. Destruction runs backwards, so the
  // hive goes before its folder.
  AlmacenColmena() : colmena_(AbrirEn(carpeta_)), ajustes_(*colmena_) {}

  Ajustes& ajustes() override { return ajustes_; }

  std::optional<ValorCrudo> Leer(std::string_view ruta, std::string_view nombre) override {
    Clave abierta = 0;
    if (colmena_->RegOpenKeyA(kHkeyCurrentUser, ruta, abierta) != kErrorSuccess) return std::nullopt;
    // Closes the key on both returns below.
    const ClaveAbierta cerrar(*colmena_, abierta);
    ValorDeClave valor;
    if (colmena_->LeerValor(abierta, nombre, valor) != kErrorSuccess) return std::nullopt;
    return ValorCrudo{valor.tipo, valor.datos};
  }

  void Poner(std::string_view ruta, std::string_view nombre, const ValorCrudo& valor) override {
    Clave abierta = 0;
    // A failed ASSERT leaves only Poner; the calling case goes on.
    ASSERT_EQ(colmena_->RegCreateKeyA(kHkeyCurrentUser, ruta, abierta), kErrorSuccess);
    const ClaveAbierta cerrar(*colmena_, abierta);
    const ValorDeClave crudo{std::string(nombre), valor.tipo, valor.datos};
    ASSERT_EQ(colmena_->EstablecerValor(abierta, nombre, crudo), kErrorSuccess);
  }

 private:
  static std::unique_ptr<Colmena> AbrirEn(const CarpetaTemporal& carpeta) {
    std::string error;
    return Colmena::Abrir(carpeta / "registro.db", error);
  }

  CarpetaTemporal carpeta_{"pelorin-ajustes"};
  std::unique_ptr<Colmena> colmena_;
  AjustesColmena ajustes_;
};

}  // namespace

std::unique_ptr<AlmacenBajoPrueba> AlmacenNuevo() { return std::make_unique<AlmacenColmena>(); }

}  // namespace pelorin::prueba
