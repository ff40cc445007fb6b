#pragma once

// A hive in a temporary folder for the benchmarks, filled in one transaction. A bench that cannot
// make its fixture stops with the reason: a figure from half a fixture would mislead.

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "helpers/carpeta_temporal.h"
#include "hive/colmena.h"

namespace pelorin {

[[noreturn]] inline void Fallar(const std::string& porque) {
  std::fprintf(stderr, "%s\n", porque.c_str());
  std::abort();
}

class ColmenaTemporal {
 public:
  explicit ColmenaTemporal(std::string_view nombre) : carpeta_(nombre) {
    std::string error;
    colmena_ = Colmena::Abrir(carpeta_ / "registro.db", error);
    if (!error.empty()) Fallar("cannot open the hive: " + error);
  }

  // Runs llenar in one transaction; a write it reports failed stops the bench.
  void Llenar(const std::function<bool()>& llenar) {
    const Estado estado = colmena_->EnTransaccion(llenar);
    if (estado != kErrorSuccess) Fallar("cannot fill the hive: status " + std::to_string(estado));
  }

  Colmena& colmena() { return *colmena_; }
  const prueba::CarpetaTemporal& carpeta() const { return carpeta_; }

 private:
  // Declared first, so that it goes after the hive is closed.
  prueba::CarpetaTemporal carpeta_;
  std::unique_ptr<Colmena> colmena_;
};

}  // namespace pelorin
