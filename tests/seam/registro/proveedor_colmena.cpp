// The conformance suite on the Linux hive: a new hive in a new temporary folder for every case.
// Built a second time with PELORIN_CONFORMIDAD_XDG: the same hive seen through the desktop
// view of this machine's real data, which must not change a single answer.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "helpers/carpeta_temporal.h"
#include "hive/colmena.h"
#include "platform/posix/registro_xdg.h"
#include "seam/registro/proveedor.h"

namespace pelorin::prueba {

namespace {

// The hive, and the folder it lives in, which goes when the hive does.
class ColmenaTemporal final : public Registro {
 public:
  ColmenaTemporal() {
    std::string error;
    colmena_ = Colmena::Abrir(carpeta_ / "registro.db", error);
    if (!error.empty()) throw std::runtime_error(error);
    registro_ = colmena_.get();
#ifdef PELORIN_CONFORMIDAD_XDG
    escritorio_ = std::make_unique<RegistroXdg>(*colmena_, vista_);
    registro_ = escritorio_.get();
#endif
  }
  // The views of the hive go before it, and the hive before its folder.
  ~ColmenaTemporal() override {
    escritorio_.reset();
    colmena_.reset();
  }

  Colmena& colmena() { return *colmena_; }

  Estado RegOpenKeyA(Clave clave, std::string_view subclave, Clave& abierta) override {
    return registro_->RegOpenKeyA(clave, subclave, abierta);
  }
  Estado RegCreateKeyA(Clave clave, std::string_view subclave, Clave& abierta) override {
    return registro_->RegCreateKeyA(clave, subclave, abierta);
  }
  Estado RegCloseKey(Clave clave) override { return registro_->RegCloseKey(clave); }
  Estado RegEnumKeyA(Clave clave, std::uint32_t indice, std::string& buffer, std::uint32_t tam) override {
    return registro_->RegEnumKeyA(clave, indice, buffer, tam);
  }
  Estado RegQueryValueA(Clave clave, std::string_view subclave, std::string& buffer, std::int32_t& tam) override {
    return registro_->RegQueryValueA(clave, subclave, buffer, tam);
  }
  Estado RegSetValueA(Clave clave, std::string_view subclave, std::uint32_t tipo, std::string_view texto,
                      std::uint32_t longitud) override {
    return registro_->RegSetValueA(clave, subclave, tipo, texto, longitud);
  }
  Estado RegDeleteKeyA(Clave clave, std::string_view subclave) override {
    return registro_->RegDeleteKeyA(clave, subclave);
  }

 private:
  CarpetaTemporal carpeta_{"pelorin-conformidad"};
  std::unique_ptr<Colmena> colmena_;
  xdg::DatosXdg datos_{xdg::CarpetasDelEntorno(), {}};
  xdg::ClavesXdg vista_{datos_};
  std::unique_ptr<RegistroXdg> escritorio_;
  Registro* registro_ = nullptr;
};

}  // namespace

std::unique_ptr<Registro> RegistroBajoPrueba() { return std::make_unique<ColmenaTemporal>(); }

void BorrarClavesDePrueba(Registro& registro) {
  auto& colmena = static_cast<ColmenaTemporal&>(registro).colmena();
  const Estado estado = colmena.BorrarArbol(kHkeyClassesRoot, kClaveDePrueba);
  if (estado != kErrorSuccess && estado != kErrorFileNotFound) ADD_FAILURE() << "BorrarArbol: " << estado;
}

void PonerValorPorDefecto(Registro& registro, std::string_view ruta, std::uint32_t tipo, std::string_view datos) {
  auto& colmena = static_cast<ColmenaTemporal&>(registro).colmena();
  Clave clave = 0;
  ASSERT_EQ(colmena.RegCreateKeyA(kHkeyLocalMachine, ruta, clave), kErrorSuccess);
  const ClaveAbierta abierta(colmena, clave);
  EXPECT_EQ(colmena.EstablecerValor(clave, "", {"", tipo, std::string(datos)}), kErrorSuccess);
}

}  // namespace pelorin::prueba
