#pragma once

// Just enough JSON to read the scenario table: objects keep their order, numbers are integers,
// strings are UTF-8 with the escapes JSON has (\uXXXX within the Basic Multilingual Plane).

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace pelorin::prueba {

struct Json;
using Objeto = std::vector<std::pair<std::string, Json>>;
using Arreglo = std::vector<Json>;

struct Json {
  std::variant<std::nullptr_t, bool, long long, std::string, Arreglo, Objeto> valor;

  bool nulo() const { return std::holds_alternative<std::nullptr_t>(valor); }
  bool logico() const { return std::get<bool>(valor); }
  long long numero() const { return std::get<long long>(valor); }
  const std::string& texto() const { return std::get<std::string>(valor); }
  const Arreglo& arreglo() const { return std::get<Arreglo>(valor); }
  const Objeto& objeto() const { return std::get<Objeto>(valor); }
  bool es_objeto() const { return std::holds_alternative<Objeto>(valor); }
  bool es_texto() const { return std::holds_alternative<std::string>(valor); }
  // The member of an object; null when there is none.
  const Json* campo(std::string_view nombre) const;
};

// The document, or nothing with the byte offset where it goes wrong in error.
std::optional<Json> LeerJson(std::string_view texto, std::size_t& error);

}  // namespace pelorin::prueba
