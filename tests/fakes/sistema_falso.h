#pragma once

#include <optional>
#include <string>
#include <vector>

#include "seam/sistema.h"

namespace pelorin::prueba {

class SistemaFalso final : public Sistema {
 public:
  explicit SistemaFalso(Convencion convencion = Convencion::Windows) : convencion_(convencion) {}
  Convencion convencion() const override { return convencion_; }
  // The arguments when given, else the one tail.
  std::vector<std::string> Argumentos() const override { return argumentos.value_or(std::vector<std::string>{cola}); }
  std::string CarpetaPropia() const override { return carpeta; }
  std::string NombrePropio() const override { return nombre; }
  bool OtraInstancia() override { return otra_instancia; }
  bool SaltarEjecucionAutomatica() const override { return saltar_automatica; }

  std::string cola;
  std::optional<std::vector<std::string>> argumentos;
  std::string carpeta = "C:\\Tools";
  std::string nombre = "Pelorin.exe";
  bool otra_instancia = false;
  bool saltar_automatica = false;

 private:
  Convencion convencion_;
};

}  // namespace pelorin::prueba
