#pragma once

// The handle table: the roots and the keys opened so far, by handle. A handle is a small
// integer, reused once closed; the key behind it is its row id, which is never reused.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "hive/hijos.h"
#include "seam/registro.h"

namespace pelorin::colmena {

struct Entrada {
  std::int64_t id = 0;
  bool raiz = false;
  bool en_uso = false;
  Hijos hijos;
};

// Where a walk starts: copied out of the table, which may grow during the call.
struct Origen {
  std::int64_t id;
  bool raiz;
};

class TablaDeClaves {
 public:
  // The three roots; a HKEY_CLASSES_ROOT of id 0 (a read-only hive without
  // HKLM\Software\Classes) finds nothing.
  void PonerRaices(std::int64_t hklm, std::int64_t hkcu, std::int64_t hkcr);
  Entrada* Buscar(Clave clave);
  // The key of a handle: 6 for a handle not in the table.
  Estado Desde(Clave clave, Origen& origen);
  Clave Nueva(std::int64_t id);
  // The roots stay open.
  Estado Cerrar(Clave clave);

 private:
  std::vector<Entrada> abiertas_;
  std::vector<std::size_t> libres_;
  Entrada hkcr_, hkcu_, hklm_;
};

}  // namespace pelorin::colmena
