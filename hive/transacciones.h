#pragma once

// The hive's transactions: groups of reads that share one read transaction, and writes, each
// in a transaction of its own or a savepoint of the one open.

#include <cstdint>
#include <functional>

#include "hive/conexion.h"

namespace pelorin::colmena {

class Transacciones {
 public:
  explicit Transacciones(Conexion& conexion) : conexion_(conexion) {}

  // The reads between them share one read transaction rather than one each, which costs a
  // round of file locks; inside a write they join it. Pairs nest.
  void EmpezarLecturas();
  void TerminarLecturas();
  template <class Lectura>
  Estado EnLectura(Lectura&& lectura) {
    struct Grupo {
      Transacciones& t;
      explicit Grupo(Transacciones& t) : t(t) { t.EmpezarLecturas(); }
      ~Grupo() { t.TerminarLecturas(); }
    } grupo(*this);
    return lectura();
  }

  // Runs cuerpo in a transaction: committed when it returns true and the commit succeeds,
  // rolled back otherwise (kErrorCancelled when cuerpo said no). Inside another, a savepoint.
  Estado Transaccion(const std::function<bool()>& cuerpo);
  // Runs a write in a transaction; its own failure wins over the rollback's status.
  Estado Escribir(const std::function<Estado()>& op);

  // Changes with every write of ours, committed or not.
  std::uint64_t generacion() const { return generacion_; }

 private:
  void AbrirLectura();
  void CerrarLectura();
  Estado TransaccionPropia(const std::function<bool()>& cuerpo);
  void Deshacer(bool exterior);

  Conexion& conexion_;
  int nivel_ = 0;                 // transactions open, savepoints included
  int lecturas_ = 0;              // groups of reads open
  bool leyendo_ = false;          // the read transaction of those groups is open
  bool escritura_lista_ = false;  // the journal and sync modes of a write are set
  std::uint64_t generacion_ = 1;
};

}  // namespace pelorin::colmena
