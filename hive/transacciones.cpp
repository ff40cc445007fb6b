#include "hive/transacciones.h"

namespace pelorin::colmena {

void Transacciones::EmpezarLecturas() {
  if (lecturas_++ == 0) AbrirLectura();
}

void Transacciones::TerminarLecturas() {
  if (lecturas_ == 0) return;
  if (--lecturas_ == 0) CerrarLectura();
}

// The groups' read transaction; none inside a write, which the reads join instead.
void Transacciones::AbrirLectura() {
  sqlite3* db = conexion_.db();
  if (lecturas_ == 0 || leyendo_ || conexion_.roto() || db == nullptr || sqlite3_get_autocommit(db) == 0) return;
  leyendo_ = conexion_.Ejecutar("BEGIN") == SQLITE_OK;
}

void Transacciones::CerrarLectura() {
  if (!leyendo_) return;
  leyendo_ = false;
  if (conexion_.Ejecutar("COMMIT") != SQLITE_OK) conexion_.Ejecutar("ROLLBACK");
}

// A write inside a group of reads: the group's snapshot may be older than the hive, and a
// write cannot grow out of it, so the group's reads pause for the write and go on after it.
Estado Transacciones::Transaccion(const std::function<bool()>& cuerpo) {
  if (!leyendo_) return TransaccionPropia(cuerpo);
  CerrarLectura();
  struct Reanudar {
    Transacciones& t;
    ~Reanudar() { t.AbrirLectura(); }
  } reanudar{*this};
  return TransaccionPropia(cuerpo);
}

void Transacciones::Deshacer(bool exterior) {
  if (exterior) {
    if (sqlite3_get_autocommit(conexion_.db()) == 0) conexion_.Ejecutar("ROLLBACK");
    return;
  }
  conexion_.Ejecutar("ROLLBACK TO anidada");
  conexion_.Ejecutar("RELEASE anidada");
}

Estado Transacciones::TransaccionPropia(const std::function<bool()>& cuerpo) {
  const bool exterior = nivel_ == 0;
  if (exterior && !escritura_lista_) {
    // Before the first write rather than at open, which a start that only reads never needs.
    // WAL: readers never wait for a writer. FULL: a commit that answered 0 survives a crash.
    conexion_.Ejecutar("PRAGMA journal_mode = WAL");
    conexion_.Ejecutar("PRAGMA synchronous = FULL");
    escritura_lista_ = true;
  }
  ++generacion_;
  // IMMEDIATE takes the write lock up front, so waiting for another writer happens here
  // (for the busy timeout) and never half-way through the body.
  if (const int rc = conexion_.Ejecutar(exterior ? Sql("BEGIN IMMEDIATE") : Sql("SAVEPOINT anidada")); rc != SQLITE_OK)
    return conexion_.Fallo(rc);
  ++nivel_;
  bool bien = false;
  try {
    bien = cuerpo();
  } catch (...) {
    --nivel_;
    Deshacer(exterior);
    ++generacion_;
    throw;
  }
  --nivel_;
  ++generacion_;
  if (!bien || conexion_.roto() != kErrorSuccess) {
    Deshacer(exterior);
    return conexion_.roto() != kErrorSuccess ? conexion_.roto() : kErrorCancelled;
  }
  if (const int rc = conexion_.Ejecutar(exterior ? Sql("COMMIT") : Sql("RELEASE anidada")); rc != SQLITE_OK) {
    const Estado e = conexion_.Fallo(rc);
    Deshacer(exterior);
    return e;
  }
  return kErrorSuccess;
}

Estado Transacciones::Escribir(const std::function<Estado()>& op) {
  Estado resultado = kErrorSuccess;
  const Estado e = Transaccion([&] {
    resultado = op();
    return resultado == kErrorSuccess;
  });
  return resultado != kErrorSuccess ? resultado : e;
}

}  // namespace pelorin::colmena
