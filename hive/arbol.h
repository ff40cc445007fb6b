#pragma once

// The keys and values in the hive's tables: walking a path down from a key, creating and
// deleting keys, reading and writing values. Names are matched by their folded form.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "hive/conexion.h"
#include "hive/estados.h"
#include "hive/tabla_de_claves.h"
#include "hive/transacciones.h"
#include "hive/valor_de_clave.h"

namespace pelorin::colmena {

inline constexpr std::int64_t kIdHklm = 1;
inline constexpr std::int64_t kIdHkcu = 2;

class Arbol {
 public:
  Arbol(Conexion& conexion, Transacciones& transacciones) : conexion_(conexion), transacciones_(transacciones) {}

  Conexion& conexion() { return conexion_; }
  Transacciones& transacciones() { return transacciones_; }

  // The keys every Windows registry has, which callers open without creating them: 2 when
  // the hive lacks any of them, whose id then stays 0. Crear adds them (inside a write).
  Estado BuscarFijas();
  Estado CrearFijas();
  std::int64_t id_classes() const { return id_classes_; }
  // The roots, Software and Software\Classes, which are never deleted.
  bool Protegida(std::int64_t id) const;

  Estado Existe(std::int64_t id, bool& existe);
  // A handle's key may have been deleted since it was opened (by us or another process): 1018.
  Estado Viva(const Origen& origen);
  // The key at subclave below origen, for a call that only reads.
  Estado Resolver(const Origen& origen, std::string_view subclave, std::int64_t& id);
  // The key at partes below origen, creating the missing ones (inside a write).
  Estado Crear(const Origen& origen, const std::vector<std::string_view>& partes, std::int64_t& id);
  Estado TieneHijos(std::int64_t id, bool& tiene);
  // The key and its values; BorrarDebajo also everything below it.
  Estado BorrarClave(std::int64_t id);
  Estado BorrarDebajo(std::int64_t id);
  // The names of the key's direct subkeys in the registry's order.
  Estado NombresDeHijos(std::int64_t id, std::vector<std::string>& nombres);

  Estado PonerValor(std::int64_t clave, std::string_view nombre, std::uint32_t tipo, std::string_view datos);
  // 2 when the key has no such value.
  Estado Valor(std::int64_t clave, std::string_view nombre, ValorDeClave& valor);
  // 2 when the key had no such value.
  Estado QuitarValor(std::int64_t clave, std::string_view nombre);
  // RegQueryValueA's read: the default value of the key at subclave, or hay_valor false when
  // it has none.
  Estado ValorPorDefecto(const Origen& origen, std::string_view subclave, ValorDeClave& valor, bool& hay_valor);

 private:
  Estado Hijo(std::int64_t padre, const std::string& plegado, std::int64_t& hijo);
  Estado InsertarClave(std::int64_t padre, std::string_view nombre, const std::string& plegado, std::int64_t& id);
  Estado Bajar(const Origen& origen, const std::vector<std::string_view>& partes, bool crear, std::int64_t& id);

  Conexion& conexion_;
  Transacciones& transacciones_;
  std::int64_t id_software_ = 0;
  std::int64_t id_classes_ = 0;
};

}  // namespace pelorin::colmena
