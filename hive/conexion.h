#pragma once

// The hive's SQLite connection: the statements it has prepared, kept for its whole life, and
// the Win32 status of a SQLite failure. A damaged file breaks the connection for good, so that
// nothing is ever written into it.

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "hive/estados.h"

namespace pelorin::colmena {

class Conexion {
 public:
  Conexion() = default;
  ~Conexion() { Cerrar(); }
  Conexion(const Conexion&) = delete;
  Conexion& operator=(const Conexion&) = delete;

  // sqlite3_open_v2 with extended result codes and the busy timeout; the SQLite status.
  int Abrir(const char* nombre, int modo, std::chrono::milliseconds espera);
  void Cerrar();
  sqlite3* db() const { return db_; }
  // The connection's last error, or the text of rc when it has none.
  std::string Mensaje(int rc) const;

  // The Win32 status for a SQLite failure.
  Estado Fallo(int rc);
  // Non-zero once the hive is broken: every call answers it.
  Estado roto() const { return roto_; }
  void Romper(Estado estado) { roto_ = estado; }

  // Runs a statement without parameters: SQLITE_OK (a row counts as done) or the error.
  int Ejecutar(const char* sql);
  std::uint64_t ejecutadas() const { return ejecutadas_; }

 private:
  friend class Consulta;
  sqlite3* db_ = nullptr;
  Estado roto_ = kErrorSuccess;
  // By the address of the SQL text, which is always a literal.
  std::unordered_map<const char*, sqlite3_stmt*> sentencias_;
  std::uint64_t ejecutadas_ = 0;
};

// One use of a statement, prepared the first time its text is used and reset when it ends.
class Consulta {
 public:
  Consulta(Conexion& conexion, const char* sql);
  ~Consulta();
  Consulta(const Consulta&) = delete;
  Consulta& operator=(const Consulta&) = delete;

  Consulta& Entero(int i, std::int64_t v);
  Consulta& Texto(int i, std::string_view v);
  Consulta& Bytes(int i, std::string_view v);
  // SQLITE_ROW, SQLITE_DONE or the error.
  int Paso();
  std::int64_t EnteroDe(int c) const { return sqlite3_column_int64(s_, c); }
  std::string TextoDe(int c) const;

 private:
  Conexion& conexion_;
  sqlite3_stmt* s_ = nullptr;
  int rc_ = SQLITE_OK;
  bool primero_ = true;
};

}  // namespace pelorin::colmena
