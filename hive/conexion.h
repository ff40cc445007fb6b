#pragma once

// The hive's SQLite connection: the statements it has prepared, kept for its whole life, and
// the Win32 status of a SQLite failure. A damaged file breaks the connection for good, so that
// nothing is ever written into it.

#include <sqlite3.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "hive/estados.h"

namespace pelorin::colmena {

// An SQL text written in the code, with its hash worked out when the program is built, so that
// finding the statement prepared for it hashes nothing at run time.
class Sql {
 public:
  template <std::size_t N>
  consteval Sql(const char (&texto)[N]) : texto_(texto, N - 1), hash_(Hash(texto_)) {
    if (texto[N - 1] != '\0') throw "not a string literal";
  }

  // FNV-1a.
  static constexpr std::size_t Hash(std::string_view texto) {
    std::uint64_t h = 14695981039346656037u;
    for (const char c : texto) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211u;
    return static_cast<std::size_t>(h);
  }

  const char* c_str() const { return texto_.data(); }
  std::string_view texto() const { return texto_; }
  std::size_t hash() const { return hash_; }

 private:
  std::string_view texto_;
  std::size_t hash_;
};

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
  int Ejecutar(Sql sql);
  std::uint64_t ejecutadas() const { return ejecutadas_; }

 private:
  friend class Consulta;
  // The statement prepared for a text, and the text.
  struct Preparada {
    std::string texto;
    // Where the text was read: a literal never changes, so the same address is the same text.
    const char* origen;
    sqlite3_stmt* sentencia;
  };

  sqlite3* db_ = nullptr;
  Estado roto_ = kErrorSuccess;
  // By the text's hash, then the text itself: where a text is written does not matter. A text
  // whose hash another one took first (never seen) is prepared at each use.
  std::unordered_map<std::size_t, Preparada> sentencias_;
  std::uint64_t ejecutadas_ = 0;
};

// One use of a statement, prepared the first time its text is used and reset when it ends.
class Consulta {
 public:
  Consulta(Conexion& conexion, Sql sql);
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
  // s_ is this use's own, not the connection's: finalized at the end.
  bool propia_ = false;
};

}  // namespace pelorin::colmena
