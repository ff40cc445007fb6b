#pragma once

// The platform seam with one fault put in on purpose: the k-th call of one service fails, as the
// real one would (a registry status that is neither 0 nor 259, a settings read that gives the
// default, a settings write or a process start that answers false). Every call is forwarded to
// the fakes, which hold what the store really holds.

#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "fakes/ajustes_falsos.h"
#include "fakes/procesos_falsos.h"
#include "fakes/registro_falso.h"

namespace pelorin::prueba {

// Counts one service's calls; the one numbered fallo_en fails (0: none does).
struct Contador {
  int fallo_en = 0;
  int llamadas = 0;
  bool Falla() { return ++llamadas == fallo_en; }
  bool alcanzado() const { return fallo_en != 0 && llamadas >= fallo_en; }
};

inline constexpr Estado kFalloInyectado = 1016;  // ERROR_REGISTRY_IO_FAILED

class RegistroConFallos final : public Registro {
 public:
  explicit RegistroConFallos(RegistroFalso& real) : real_(real) {}

  Estado RegOpenKeyA(Clave clave, std::string_view subclave, Clave& abierta) override {
    if (contador.Falla()) return kFalloInyectado;
    const Estado estado = real_.RegOpenKeyA(clave, subclave, abierta);
    return Abierta(estado, abierta);
  }
  Estado RegCreateKeyA(Clave clave, std::string_view subclave, Clave& abierta) override {
    if (contador.Falla()) return kFalloInyectado;
    const Estado estado = real_.RegCreateKeyA(clave, subclave, abierta);
    return Abierta(estado, abierta);
  }
  // A close that fails still counts as asked for: the program did its part.
  Estado RegCloseKey(Clave clave) override {
    sin_cerrar.erase(clave);
    if (contador.Falla()) return kFalloInyectado;
    return real_.RegCloseKey(clave);
  }
  Estado RegEnumKeyA(Clave clave, std::uint32_t indice, std::string& buffer, std::uint32_t tam) override {
    if (contador.Falla()) return kFalloInyectado;
    return real_.RegEnumKeyA(clave, indice, buffer, tam);
  }
  Estado RegQueryValueA(Clave clave, std::string_view subclave, std::string& buffer, std::int32_t& tam) override {
    if (contador.Falla()) return kFalloInyectado;
    return real_.RegQueryValueA(clave, subclave, buffer, tam);
  }
  Estado RegSetValueA(Clave clave, std::string_view subclave, std::uint32_t tipo, std::string_view texto,
                      std::uint32_t longitud) override {
    if (contador.Falla()) return kFalloInyectado;
    return real_.RegSetValueA(clave, subclave, tipo, texto, longitud);
  }
  Estado RegDeleteKeyA(Clave clave, std::string_view subclave) override {
    if (contador.Falla()) return kFalloInyectado;
    return real_.RegDeleteKeyA(clave, subclave);
  }

  Contador contador;
  // Handles the program opened and never asked to close.
  std::set<Clave> sin_cerrar;

 private:
  Estado Abierta(Estado estado, Clave abierta) {
    if (estado == kErrorSuccess) sin_cerrar.insert(abierta);
    return estado;
  }
  RegistroFalso& real_;
};

class AjustesConFallos final : public Ajustes {
 public:
  using Clave = std::tuple<std::string, std::string, std::string>;
  explicit AjustesConFallos(AjustesFalsos& real) : real_(real) {}

  std::string Leer(std::string_view aplicacion, std::string_view seccion, std::string_view clave,
                   std::string_view por_defecto) override {
    if (contador.Falla()) return std::string(por_defecto);
    return real_.Leer(aplicacion, seccion, clave, por_defecto);
  }
  bool Guardar(std::string_view aplicacion, std::string_view seccion, std::string_view clave,
               std::string_view valor) override {
    if (contador.Falla()) {
      rechazada = Clave{aplicacion, seccion, clave};
      return false;
    }
    return real_.Guardar(aplicacion, seccion, clave, valor);
  }

  Contador contador;
  // The setting whose write was refused, if one was.
  std::optional<Clave> rechazada;

 private:
  AjustesFalsos& real_;
};

class ProcesosConFallos final : public Procesos {
 public:
  explicit ProcesosConFallos(ProcesosFalsos& real) : real_(real) {}
  bool Iniciar(std::string_view linea) override {
    if (contador.Falla()) {
      fallidos.emplace_back(linea);
      return false;
    }
    return real_.Iniciar(linea);
  }

  Contador contador;
  std::vector<std::string> fallidos;

 private:
  ProcesosFalsos& real_;
};

}  // namespace pelorin::prueba
