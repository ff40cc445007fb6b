#include "hive/conexion.h"

namespace pelorin::colmena {

int Conexion::Abrir(const char* nombre, int modo, std::chrono::milliseconds espera) {
  // A start reads a few pages: the page cache's block for 20 costs it more page faults than
  // its reads. Process-wide, so it must come before SQLite's first use; afterwards it is refused.
  [[maybe_unused]] static const int sin_bloque = sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
  Cerrar();
  const int rc = sqlite3_open_v2(nombre, &db_, modo, nullptr);
  if (rc != SQLITE_OK) return rc;
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, static_cast<int>(espera.count()));
  // The -wal and -shm files stay beside the hive between runs: creating and deleting them cost
  // a start more than all its reads.
  int persistente = 1;
  sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &persistente);
  return SQLITE_OK;
}

void Conexion::Cerrar() {
  for (auto& [hash, preparada] : sentencias_) sqlite3_finalize(preparada.sentencia);
  sentencias_.clear();
  if (db_ == nullptr) return;
  // The last connection to close folds the log into the file; it is then emptied, so the next
  // start has no log to read back.
  sqlite3_exec(db_, "PRAGMA journal_size_limit = 0", nullptr, nullptr, nullptr);
  sqlite3_close(db_);
  db_ = nullptr;
}

std::string Conexion::Mensaje(int rc) const { return db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc); }

Estado Conexion::Fallo(int rc) {
  switch (rc & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return kErrorBusy;
    case SQLITE_READONLY:
      return kErrorAccessDenied;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      roto_ = kErrorRegistryCorrupt;
      return roto_;
    case SQLITE_FULL:
      return 112;  // ERROR_DISK_FULL
    case SQLITE_NOMEM:
      return 14;  // ERROR_OUTOFMEMORY
    default:
      return kErrorRegistryIoFailed;
  }
}

int Conexion::Ejecutar(Sql sql) {
  Consulta consulta(*this, sql);
  const int rc = consulta.Paso();
  return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

Consulta::Consulta(Conexion& conexion, Sql sql) : conexion_(conexion) {
  const auto hecha = conexion.sentencias_.find(sql.hash());
  const bool libre = hecha == conexion.sentencias_.end();
  if (!libre && (hecha->second.origen == sql.c_str() || hecha->second.texto == sql.texto())) {
    s_ = hecha->second.sentencia;
    return;
  }
  // A text that fails to prepare is not kept: its next use tries again.
  rc_ = sqlite3_prepare_v3(conexion.db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &s_, nullptr);
  if (s_ == nullptr) return;
  if (libre)
    conexion.sentencias_.emplace(sql.hash(), Conexion::Preparada{std::string(sql.texto()), sql.c_str(), s_});
  else
    propia_ = true;
}

Consulta::~Consulta() {
  if (s_ == nullptr) return;
  if (propia_) {
    sqlite3_finalize(s_);
    return;
  }
  sqlite3_reset(s_);
  sqlite3_clear_bindings(s_);
}

Consulta& Consulta::Entero(int i, std::int64_t v) {
  if (s_ != nullptr) sqlite3_bind_int64(s_, i, v);
  return *this;
}

Consulta& Consulta::Texto(int i, std::string_view v) {
  if (s_ != nullptr) sqlite3_bind_text(s_, i, v.empty() ? "" : v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
  return *this;
}

Consulta& Consulta::Bytes(int i, std::string_view v) {
  if (s_ != nullptr) sqlite3_bind_blob(s_, i, v.empty() ? "" : v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
  return *this;
}

int Consulta::Paso() {
  if (s_ == nullptr) return rc_ == SQLITE_OK ? SQLITE_MISUSE : rc_;
  if (primero_) ++conexion_.ejecutadas_;
  primero_ = false;
  return sqlite3_step(s_);
}

std::string Consulta::TextoDe(int c) const {
  const auto* datos = static_cast<const char*>(sqlite3_column_blob(s_, c));
  return datos == nullptr ? std::string{} : std::string(datos, static_cast<std::size_t>(sqlite3_column_bytes(s_, c)));
}

}  // namespace pelorin::colmena
