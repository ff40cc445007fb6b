/*
 * Keeps settings in memory so that tests can seed them and inspect what a run saved. Reads and
 * writes share one map keyed by application, section and name, which tests may also use directly.
 */
#pragma once

#include <map>
#include <string>
#include <tuple>

#include "seam/ajustes.h"

namespace pelorin::prueba {

// Settings kept in a map; `rechazar_escrituras` makes every write fail, as a read-only store does.
class AjustesFalsos final : public Ajustes {
 public:
  std::string Leer(std::string_view aplicacion, std::string_view seccion, std::string_view clave,
                   std::string_view por_defecto) override {
    const auto valor = valores.find({std::string(aplicacion), std::string(seccion), std::string(clave)});
    // A setting saved as empty text comes back empty; the default is for missing ones.
    return valor == valores.end() ? std::string(por_defecto) : valor->second;
  }
  bool Guardar(std::string_view aplicacion, std::string_view seccion, std::string_view clave,
               std::string_view valor) override {
    // Refused before the map is touched, so the earlier value stays.
    if (rechazar_escrituras) return false;
    valores[{std::string(aplicacion), std::string(seccion), std::string(clave)}] = std::string(valor);
    return true;
  }

  std::map<std::tuple<std::string, std::string, std::string>, std::string> valores;
  bool rechazar_escrituras = false;
};

}  // namespace pelorin::prueba
