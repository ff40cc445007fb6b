#pragma once

#include <string>
#include <vector>

#include "hive/colmena.h"
#include "tools/reg/operaciones.h"

// pelorin-reg's work on the Linux hive: applying a file's operations and reading keys back.
// Paths are walked one key name at a time, since the hive (like Windows) limits the length of
// one path but not the depth of a tree.
namespace pelorin::reg {

struct Importacion {
  Estado estado = kErrorSuccess;
  // The file line of the operation the hive refused; 0 when it refused the transaction itself
  // (a read-only, busy or damaged hive).
  int linea = 0;
};

// All the operations in one transaction: every one of them, or, when one fails, none.
// Deleting a key or a value that does not exist is not a failure, as with regedit.
Importacion Importar(Colmena& colmena, const std::vector<Operacion>& operaciones);

// A key's values and the names of its direct subkeys, in enumeration order.
Estado LeerClave(Colmena& colmena, const RutaDeClave& ruta, std::vector<ValorReg>& valores,
                 std::vector<std::string>& subclaves);

// The key and every key below it, each before its subkeys.
Estado LeerArbol(Colmena& colmena, const RutaDeClave& ruta, std::vector<ClaveConValores>& arbol);

}  // namespace pelorin::reg
