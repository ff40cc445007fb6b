#pragma once

// The enumeration cache: the sorted names of a key's direct subkeys, kept per handle while
// nothing has written to the hive, so that listing all n children costs O(n), not O(n^2).

#include <cstdint>
#include <string>
#include <vector>

#include "seam/registro.h"

namespace pelorin::colmena {

class Arbol;
struct Entrada;

struct Hijos {
  bool valida = false;
  bool existe = true;
  std::uint64_t generacion = 0;
  std::int64_t version = 0;
  std::uint64_t siguiente = 0;  // the index a walk in progress asks for next
  std::vector<std::string> nombres;
};

// The children of entrada's key as RegEnumKeyA must see them for indice. A walk that goes on
// with the next index keeps the list it started with unless we wrote meanwhile (a snapshot,
// as if another process's writes had come after it); any other index first asks whether
// another process has committed since, which costs a read transaction.
Estado ListaDeHijos(Arbol& arbol, Entrada& entrada, std::uint32_t indice, const Hijos*& resultado);

}  // namespace pelorin::colmena
