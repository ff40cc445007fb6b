#pragma once

// A registry in memory for the core tests: keys compare without regard to letter case and
// enumerate in the registry's order, HKEY_CLASSES_ROOT is HKEY_LOCAL_MACHINE\Software\Classes.
// Faults are injected by overriding a call.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "seam/registro.h"

namespace pelorin::prueba {

class RegistroFalso : public Registro {
 public:
  RegistroFalso();

  Estado RegOpenKeyA(Clave clave, std::string_view subclave, Clave& abierta) override;
  Estado RegCreateKeyA(Clave clave, std::string_view subclave, Clave& abierta) override;
  Estado RegCloseKey(Clave clave) override;
  Estado RegEnumKeyA(Clave clave, std::uint32_t indice, std::string& buffer, std::uint32_t tam) override;
  Estado RegQueryValueA(Clave clave, std::string_view subclave, std::string& buffer, std::int32_t& tam) override;
  Estado RegSetValueA(Clave clave, std::string_view subclave, std::uint32_t tipo, std::string_view texto,
                      std::uint32_t longitud) override;
  Estado RegDeleteKeyA(Clave clave, std::string_view subclave) override;

  // Test set-up: "HKCR\.txt" style paths, created as needed, default value set.
  void Poner(std::string_view ruta, std::string_view valor);
  void Crear(std::string_view ruta);
  // Whether the key exists, and its default value ("" when unset).
  bool Existe(std::string_view ruta) const;
  std::string Valor(std::string_view ruta) const;
  int claves_abiertas() const;

  struct Nodo {
    std::string nombre;
    bool tiene_valor = false;
    std::string valor;
    std::map<std::string, std::unique_ptr<Nodo>> hijos;  // by OrdenDeRegistro of the name
  };

 private:
  Nodo* Raiz(Clave clave);
  Nodo* Resolver(Clave clave, std::string_view subclave, bool crear);
  const Nodo* ResolverRuta(std::string_view ruta) const;

  Nodo hklm_;
  Nodo hkcu_;
  std::map<Clave, Nodo*> abiertas_;
  Clave siguiente_ = 1;
};

}  // namespace pelorin::prueba
