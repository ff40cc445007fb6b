#include "platform/posix/colmena.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <charconv>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "platform/posix/crear_carpetas.h"
#include "state/texto.h"

namespace pelorin {

namespace {

constexpr std::int64_t kIdHklm = 1;
constexpr std::int64_t kIdHkcu = 2;
// "PELO": marks the file as a hive, so a foreign SQLite database is never taken for one.
constexpr std::int64_t kIdAplicacion = 0x50454C4F;
constexpr std::int64_t kVersionEsquema = 1;
// Wine's limits, in UTF-16 units: a narrow path is converted into a buffer of 261 units, so 261
// or more characters answer 234; the server refuses a name of more than 256 with 87.
constexpr std::size_t kRutaMaxima = 260;
constexpr std::size_t kNombreMaximo = 256;

constexpr const char* kEsquema = R"sql(
CREATE TABLE IF NOT EXISTS claves(
  id INTEGER PRIMARY KEY AUTOINCREMENT,  -- never reused: a stale handle must not find a new key
  padre INTEGER NOT NULL,                -- 0 for the roots
  nombre TEXT NOT NULL,                  -- as first written
  plegado TEXT NOT NULL,                 -- Mayusculas(nombre): what names are matched by
  orden TEXT NOT NULL,                   -- lower-cased plegado: the enumeration order
  UNIQUE(padre, plegado));
CREATE INDEX IF NOT EXISTS claves_en_orden ON claves(padre, orden, plegado, nombre);
CREATE TABLE IF NOT EXISTS valores(
  id INTEGER PRIMARY KEY,
  clave INTEGER NOT NULL,
  nombre TEXT NOT NULL,
  plegado TEXT NOT NULL,
  tipo INTEGER NOT NULL,
  datos BLOB NOT NULL,
  UNIQUE(clave, plegado));
)sql";

// How many UTF-16 units the registry would see for a UTF-8 text.
std::size_t UnidadesUtf16(std::string_view texto) {
  std::size_t unidades = 0;
  for (const unsigned char c : texto) {
    if ((c & 0xC0) == 0x80) continue;
    unidades += c >= 0xF0 ? 2 : 1;
  }
  return unidades;
}

// A subkey path as the registry takes it: a NUL would cut the narrow text short (the Win32
// build refuses it the same way), and a path too long for Wine's conversion buffer answers 234.
Estado ComprobarRuta(std::string_view ruta) {
  if (ruta.find('\0') != std::string_view::npos) return kErrorInvalidParameter;
  if (UnidadesUtf16(ruta) > kRutaMaxima) return kErrorMoreData;
  return kErrorSuccess;
}

// The non-empty segments of a subkey path; a leading backslash is refused, as Windows does.
Estado Partir(std::string_view ruta, std::vector<std::string_view>& partes) {
  if (!ruta.empty() && ruta.front() == '\\') return kErrorBadPathname;
  while (!ruta.empty()) {
    const auto fin = ruta.find('\\');
    if (fin != 0) partes.push_back(ruta.substr(0, fin));
    if (fin == std::string_view::npos) break;
    ruta.remove_prefix(fin + 1);
  }
  return kErrorSuccess;
}

bool EsTexto(std::uint32_t tipo) { return tipo == kRegSz || tipo == 2; }  // REG_SZ, REG_EXPAND_SZ

void PonerEnBuffer(std::string& buffer, std::string_view bytes) { buffer.replace(0, bytes.size(), bytes); }

std::string EscaparUri(const std::string& ruta) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const unsigned char c : ruta) {
    if (std::isalnum(c) || std::strchr("/-._~", c) != nullptr) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 0xF];
    }
  }
  return uri;
}

// Whoever can write the hive decides which programs Pelorin starts, so one that another user
// owns or can write is not used. A file that cannot be examined is left for the open to report.
bool SoloDelUsuario(const std::filesystem::path& ruta, std::string& error) {
  struct stat estado {};
  if (::stat(ruta.c_str(), &estado) != 0) return true;
  if (estado.st_uid != ::geteuid()) {
    error = ruta.string() + " pertenece a otro usuario; no se usa";
    return false;
  }
  if ((estado.st_mode & (S_IWGRP | S_IWOTH)) == 0) return true;
  char permisos[8] = {};
  std::to_chars(permisos, permisos + sizeof permisos - 1, estado.st_mode & 07777, 8);
  error = "otros usuarios pueden escribir en " + ruta.string() + " (permisos " + permisos +
          "); no se usa hasta que solo usted pueda: chmod 600 " + ruta.string();
  return false;
}

}  // namespace

struct Colmena::Impl {
  // The sorted names of a key's direct subkeys, kept while nothing has written to the hive.
  struct Hijos {
    bool valida = false;
    bool existe = true;
    std::uint64_t generacion = 0;
    std::int64_t version = 0;
    std::uint64_t siguiente = 0;  // the index a walk in progress asks for next
    std::vector<std::string> nombres;
  };
  struct Entrada {
    std::int64_t id = 0;
    bool raiz = false;
    bool en_uso = false;
    Hijos hijos;
  };
  // Where a walk starts: copied out of the handle table, which may grow during the call.
  struct Origen {
    std::int64_t id;
    bool raiz;
  };

  // One use of a prepared statement, reset when it ends.
  class Consulta {
   public:
    Consulta(Impl& impl, const char* sql) : impl_(impl) {
      auto& sentencia = impl.sentencias[sql];
      if (sentencia == nullptr) rc_ = sqlite3_prepare_v3(impl.db, sql, -1, SQLITE_PREPARE_PERSISTENT, &sentencia, nullptr);
      s_ = sentencia;
    }
    ~Consulta() {
      if (s_ == nullptr) return;
      sqlite3_reset(s_);
      sqlite3_clear_bindings(s_);
    }
    Consulta(const Consulta&) = delete;
    Consulta& operator=(const Consulta&) = delete;

    Consulta& Entero(int i, std::int64_t v) {
      if (s_ != nullptr) sqlite3_bind_int64(s_, i, v);
      return *this;
    }
    Consulta& Texto(int i, std::string_view v) {
      if (s_ != nullptr) sqlite3_bind_text(s_, i, v.empty() ? "" : v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
      return *this;
    }
    Consulta& Bytes(int i, std::string_view v) {
      if (s_ != nullptr) sqlite3_bind_blob(s_, i, v.empty() ? "" : v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
      return *this;
    }
    // SQLITE_ROW, SQLITE_DONE or the error.
    int Paso() {
      if (s_ == nullptr) return rc_ == SQLITE_OK ? SQLITE_MISUSE : rc_;
      if (primero_) ++impl_.ejecutadas;
      primero_ = false;
      return sqlite3_step(s_);
    }
    std::int64_t EnteroDe(int c) const { return sqlite3_column_int64(s_, c); }
    std::string TextoDe(int c) const {
      const auto* datos = static_cast<const char*>(sqlite3_column_blob(s_, c));
      return datos == nullptr ? std::string{} : std::string(datos, static_cast<std::size_t>(sqlite3_column_bytes(s_, c)));
    }

   private:
    Impl& impl_;
    sqlite3_stmt* s_ = nullptr;
    int rc_ = SQLITE_OK;
    bool primero_ = true;
  };

  sqlite3* db = nullptr;
  std::chrono::milliseconds espera{};
  Estado estado_roto = kErrorSuccess;  // non-zero: every call answers it
  bool solo_lectura = false;
  bool escritura_lista = false;  // the journal and sync modes of a write are set
  std::unordered_map<const char*, sqlite3_stmt*> sentencias;
  std::uint64_t ejecutadas = 0;
  int nivel = 0;               // transactions open, savepoints included
  int lecturas = 0;            // groups of reads open (EmpezarLecturas)
  bool leyendo = false;        // the read transaction of those groups is open
  std::uint64_t generacion = 1;  // changes with every write of ours, committed or not
  std::int64_t id_software = 0;
  std::int64_t id_classes = 0;
  std::vector<Entrada> abiertas;
  std::vector<std::size_t> libres;
  Entrada hkcr, hkcu, hklm;
  // What the first read of the file found, which Iniciar judges.
  struct Cabecera {
    std::int64_t tablas = 0, aplicacion = 0, version = 0;
  } cabecera;

  ~Impl() { Cerrar(); }

  void Cerrar() {
    for (auto& [sql, sentencia] : sentencias) sqlite3_finalize(sentencia);
    sentencias.clear();
    if (db != nullptr) sqlite3_close(db);
    db = nullptr;
  }

  // The Win32 status for a SQLite failure. A damaged file breaks the hive for good, so that
  // nothing is ever written into it.
  Estado Fallo(int rc) {
    switch (rc & 0xFF) {
      case SQLITE_BUSY:
      case SQLITE_LOCKED:
        return kErrorBusy;
      case SQLITE_READONLY:
        return kErrorAccessDenied;
      case SQLITE_CORRUPT:
      case SQLITE_NOTADB:
        estado_roto = kErrorRegistryCorrupt;
        return estado_roto;
      case SQLITE_FULL:
        return 112;  // ERROR_DISK_FULL
      case SQLITE_NOMEM:
        return 14;  // ERROR_OUTOFMEMORY
      default:
        return kErrorRegistryIoFailed;
    }
  }

  int Ejecutar(const char* sql) {
    Consulta consulta(*this, sql);
    const int rc = consulta.Paso();
    return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
  }

  // ---- the handle table

  Entrada* Buscar(Clave clave) {
    if (clave == kHkeyClassesRoot) return &hkcr;
    if (clave == kHkeyCurrentUser) return &hkcu;
    if (clave == kHkeyLocalMachine) return &hklm;
    const std::size_t indice = clave - 1;
    if (clave == 0 || indice >= abiertas.size() || !abiertas[indice].en_uso) return nullptr;
    return &abiertas[indice];
  }

  Estado Desde(Clave clave, Origen& origen) {
    const Entrada* entrada = Buscar(clave);
    if (entrada == nullptr) return kErrorInvalidHandle;
    // HKEY_CLASSES_ROOT of a read-only hive that has no Software\Classes.
    if (entrada->id == 0) return kErrorFileNotFound;
    origen = {entrada->id, entrada->raiz};
    return kErrorSuccess;
  }

  Clave NuevaAbierta(std::int64_t id) {
    std::size_t indice;
    if (!libres.empty()) {
      indice = libres.back();
      libres.pop_back();
    } else {
      indice = abiertas.size();
      abiertas.emplace_back();
    }
    abiertas[indice] = Entrada{id, false, true, {}};
    return static_cast<Clave>(indice + 1);
  }

  // ---- keys

  Estado Existe(std::int64_t id, bool& existe) {
    Consulta consulta(*this, "SELECT 1 FROM claves WHERE id = ?1");
    const int rc = consulta.Entero(1, id).Paso();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return Fallo(rc);
    existe = rc == SQLITE_ROW;
    return kErrorSuccess;
  }

  // A handle's key may have been deleted since it was opened (by us or another process).
  Estado Viva(const Origen& origen) {
    if (origen.raiz) return kErrorSuccess;
    bool existe = false;
    if (const Estado e = Existe(origen.id, existe)) return e;
    return existe ? kErrorSuccess : kErrorKeyDeleted;
  }

  Estado Hijo(std::int64_t padre, const std::string& plegado, std::int64_t& hijo) {
    Consulta consulta(*this, "SELECT id FROM claves WHERE padre = ?1 AND plegado = ?2");
    const int rc = consulta.Entero(1, padre).Texto(2, plegado).Paso();
    if (rc == SQLITE_DONE) hijo = 0;
    else if (rc == SQLITE_ROW) hijo = consulta.EnteroDe(0);
    else return Fallo(rc);
    return kErrorSuccess;
  }

  Estado InsertarClave(std::int64_t padre, std::string_view nombre, const std::string& plegado, std::int64_t& id) {
    Consulta consulta(*this, "INSERT INTO claves(padre, nombre, plegado, orden) VALUES(?1, ?2, ?3, ?4)");
    const int rc = consulta.Entero(1, padre).Texto(2, nombre).Texto(3, plegado).Texto(4, OrdenDeRegistro(plegado)).Paso();
    if (rc != SQLITE_DONE) return Fallo(rc);
    id = sqlite3_last_insert_rowid(db);
    return kErrorSuccess;
  }

  // Walks partes down from origen; crear adds the missing keys (only inside a write). A name
  // too long answers 87 when the walk reaches it, as on Wine.
  Estado Bajar(const Origen& origen, const std::vector<std::string_view>& partes, bool crear, std::int64_t& id) {
    id = origen.id;
    for (std::size_t i = 0; i < partes.size(); ++i) {
      if (UnidadesUtf16(partes[i]) > kNombreMaximo) return kErrorInvalidParameter;
      const std::string plegado = Mayusculas(partes[i]);
      std::int64_t hijo = 0;
      if (const Estado e = Hijo(id, plegado, hijo)) return e;
      if (hijo == 0) {
        // A missing first step may mean the handle's own key is gone.
        if (i == 0)
          if (const Estado e = Viva(origen)) return e;
        if (!crear) return kErrorFileNotFound;
        if (const Estado e = InsertarClave(id, partes[i], plegado, hijo)) return e;
      }
      id = hijo;
    }
    return kErrorSuccess;
  }

  // The key at subclave below clave, for a call that only reads.
  Estado Resolver(Clave clave, std::string_view subclave, std::int64_t& id, Origen& origen) {
    if (const Estado e = ComprobarRuta(subclave)) return e;
    if (const Estado e = Desde(clave, origen)) return e;
    std::vector<std::string_view> partes;
    if (const Estado e = Partir(subclave, partes)) return e;
    if (partes.empty()) {
      id = origen.id;
      return Viva(origen);
    }
    // A settings path has five steps.
    if (partes.size() == 1) return Bajar(origen, partes, false, id);
    return EnLectura([&] { return Bajar(origen, partes, false, id); });
  }

  // Runs the reads of lectura in one read transaction rather than one each: each costs a round
  // of file locks. Inside a transaction already open, they simply join it.
  template <class Lectura>
  Estado EnLectura(Lectura&& lectura) {
    struct Grupo {
      Impl& impl;
      explicit Grupo(Impl& i) : impl(i) { impl.EmpezarLecturas(); }
      ~Grupo() { impl.TerminarLecturas(); }
    } grupo(*this);
    return lectura();
  }

  void EmpezarLecturas() {
    if (lecturas++ == 0) AbrirLectura();
  }
  void TerminarLecturas() {
    if (lecturas == 0) return;
    if (--lecturas == 0) CerrarLectura();
  }
  // The group's read transaction; none inside a write, which the reads join instead.
  void AbrirLectura() {
    if (lecturas == 0 || leyendo || estado_roto || db == nullptr || sqlite3_get_autocommit(db) == 0) return;
    leyendo = Ejecutar("BEGIN") == SQLITE_OK;
  }
  void CerrarLectura() {
    if (!leyendo) return;
    leyendo = false;
    if (Ejecutar("COMMIT") != SQLITE_OK) Ejecutar("ROLLBACK");
  }

  // Checks a path for a call that creates it: every name is checked before anything is
  // written (Wine creates the keys before a bad name; a failed write here leaves nothing).
  Estado PrepararCreacion(Clave clave, std::string_view subclave, Origen& origen, std::vector<std::string_view>& partes) {
    if (const Estado e = ComprobarRuta(subclave)) return e;
    if (const Estado e = Desde(clave, origen)) return e;
    if (const Estado e = Partir(subclave, partes)) return e;
    for (const auto parte : partes)
      if (UnidadesUtf16(parte) > kNombreMaximo) return kErrorInvalidParameter;
    if (solo_lectura) return kErrorAccessDenied;
    return kErrorSuccess;
  }

  Estado Crear(const Origen& origen, const std::vector<std::string_view>& partes, std::int64_t& id) {
    if (partes.empty()) {
      id = origen.id;
      return Viva(origen);
    }
    return Bajar(origen, partes, true, id);
  }

  bool Protegida(std::int64_t id) const {
    return id == kIdHklm || id == kIdHkcu || id == id_software || id == id_classes;
  }

  Estado TieneHijos(std::int64_t id, bool& tiene) {
    Consulta consulta(*this, "SELECT 1 FROM claves WHERE padre = ?1 LIMIT 1");
    const int rc = consulta.Entero(1, id).Paso();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return Fallo(rc);
    tiene = rc == SQLITE_ROW;
    return kErrorSuccess;
  }

  Estado BorrarClave(std::int64_t id) {
    {
      Consulta valores(*this, "DELETE FROM valores WHERE clave = ?1");
      if (const int rc = valores.Entero(1, id).Paso(); rc != SQLITE_DONE) return Fallo(rc);
    }
    Consulta clave(*this, "DELETE FROM claves WHERE id = ?1");
    if (const int rc = clave.Entero(1, id).Paso(); rc != SQLITE_DONE) return Fallo(rc);
    return kErrorSuccess;
  }

  Estado BorrarDebajo(std::int64_t id) {
    {
      Consulta valores(*this,
                       "WITH RECURSIVE arbol(id) AS (SELECT ?1 UNION ALL SELECT c.id FROM claves c JOIN arbol a ON c.padre = a.id) "
                       "DELETE FROM valores WHERE clave IN arbol");
      if (const int rc = valores.Entero(1, id).Paso(); rc != SQLITE_DONE) return Fallo(rc);
    }
    Consulta claves(*this,
                    "WITH RECURSIVE arbol(id) AS (SELECT ?1 UNION ALL SELECT c.id FROM claves c JOIN arbol a ON c.padre = a.id) "
                    "DELETE FROM claves WHERE id IN arbol");
    if (const int rc = claves.Entero(1, id).Paso(); rc != SQLITE_DONE) return Fallo(rc);
    return kErrorSuccess;
  }

  // ---- enumeration

  // Changes whenever another connection commits; our own writes move generacion instead.
  Estado VersionDeDatos(std::int64_t& version) {
    Consulta consulta(*this, "PRAGMA data_version");
    const int rc = consulta.Paso();
    if (rc != SQLITE_ROW) return Fallo(rc);
    version = consulta.EnteroDe(0);
    return kErrorSuccess;
  }

  // The cached sorted children of a handle's key: one scan of the index per change to the
  // hive, so listing all n children costs O(n), not O(n^2). A walk that goes on with the next
  // index keeps the list it started with unless we wrote meanwhile (a snapshot, as if another
  // process's writes had come after it); any other index first asks whether another process
  // has committed since, which costs a read transaction.
  Estado ListaDeHijos(Entrada& entrada, std::uint32_t indice, const Hijos*& resultado) {
    Hijos& hijos = entrada.hijos;
    resultado = &hijos;
    const bool al_dia = hijos.valida && hijos.generacion == generacion;
    const bool sigue = indice != 0 && indice == hijos.siguiente;
    hijos.siguiente = std::uint64_t{indice} + 1;
    if (al_dia && sigue) return kErrorSuccess;
    return EnLectura([&] {
      std::int64_t version = 0;
      if (const Estado e = VersionDeDatos(version)) return e;
      if (al_dia && hijos.version == version) return kErrorSuccess;
      hijos.valida = false;
      hijos.nombres.clear();
      return LeerHijos(entrada, version);
    });
  }

  Estado LeerHijos(Entrada& entrada, std::int64_t version) {
    Hijos& hijos = entrada.hijos;
    if (entrada.id != 0) {
      Consulta consulta(*this, "SELECT nombre FROM claves WHERE padre = ?1 ORDER BY orden, plegado");
      consulta.Entero(1, entrada.id);
      int rc;
      while ((rc = consulta.Paso()) == SQLITE_ROW) hijos.nombres.push_back(consulta.TextoDe(0));
      if (rc != SQLITE_DONE) return Fallo(rc);
    }
    hijos.existe = true;
    if (hijos.nombres.empty() && !entrada.raiz) {
      if (const Estado e = Existe(entrada.id, hijos.existe)) return e;
    }
    hijos.valida = true;
    hijos.generacion = generacion;
    hijos.version = version;
    return kErrorSuccess;
  }

  // ---- values

  Estado PonerValor(std::int64_t clave, std::string_view nombre, std::uint32_t tipo, std::string_view datos) {
    Consulta consulta(*this,
                      "INSERT INTO valores(clave, nombre, plegado, tipo, datos) VALUES(?1, ?2, ?3, ?4, ?5) "
                      "ON CONFLICT(clave, plegado) DO UPDATE SET tipo = excluded.tipo, datos = excluded.datos");
    const int rc =
        consulta.Entero(1, clave).Texto(2, nombre).Texto(3, Mayusculas(nombre)).Entero(4, tipo).Bytes(5, datos).Paso();
    if (rc != SQLITE_DONE) return Fallo(rc);
    return kErrorSuccess;
  }

  // 2 when the key has no such value.
  Estado Valor(std::int64_t clave, std::string_view nombre, ValorDeClave& valor) {
    Consulta consulta(*this, "SELECT nombre, tipo, datos FROM valores WHERE clave = ?1 AND plegado = ?2");
    const int rc = consulta.Entero(1, clave).Texto(2, Mayusculas(nombre)).Paso();
    if (rc == SQLITE_DONE) return kErrorFileNotFound;
    if (rc != SQLITE_ROW) return Fallo(rc);
    valor.nombre = consulta.TextoDe(0);
    valor.tipo = static_cast<std::uint32_t>(consulta.EnteroDe(1));
    valor.datos = consulta.TextoDe(2);
    return kErrorSuccess;
  }

  // RegQueryValueA's read: the default value of the key at subclave, or hay_valor false when it
  // has none. The same two statements as every other read, so a start that reads a few values
  // prepares no statement of its own for them.
  Estado ValorPorDefecto(Clave clave, std::string_view subclave, ValorDeClave& valor, bool& hay_valor) {
    return EnLectura([&] {
      std::int64_t id = 0;
      Origen origen{};
      if (const Estado e = Resolver(clave, subclave, id, origen)) return e;
      const Estado e = Valor(id, "", valor);
      hay_valor = e == kErrorSuccess;
      return e == kErrorFileNotFound ? kErrorSuccess : e;
    });
  }

  // ---- transactions

  void Deshacer(bool exterior) {
    if (exterior) {
      if (sqlite3_get_autocommit(db) == 0) Ejecutar("ROLLBACK");
      return;
    }
    Ejecutar("ROLLBACK TO anidada");
    Ejecutar("RELEASE anidada");
  }

  // A write inside a group of reads: the group's snapshot may be older than the hive, and a
  // write cannot grow out of it, so the group's reads pause for the write and go on after it.
  Estado Transaccion(const std::function<bool()>& cuerpo) {
    if (!leyendo) return TransaccionPropia(cuerpo);
    CerrarLectura();
    struct Reanudar {
      Impl& impl;
      ~Reanudar() { impl.AbrirLectura(); }
    } reanudar{*this};
    return TransaccionPropia(cuerpo);
  }

  Estado TransaccionPropia(const std::function<bool()>& cuerpo) {
    const bool exterior = nivel == 0;
    if (exterior && !escritura_lista) {
      // Before the first write rather than at open, which a start that only reads never needs.
      // WAL: readers never wait for a writer. FULL: a commit that answered 0 survives a crash.
      Ejecutar("PRAGMA journal_mode = WAL");
      Ejecutar("PRAGMA synchronous = FULL");
      escritura_lista = true;
    }
    ++generacion;
    // IMMEDIATE takes the write lock up front, so waiting for another writer happens here
    // (for the busy timeout) and never half-way through the body.
    if (const int rc = Ejecutar(exterior ? "BEGIN IMMEDIATE" : "SAVEPOINT anidada"); rc != SQLITE_OK) return Fallo(rc);
    ++nivel;
    bool bien = false;
    try {
      bien = cuerpo();
    } catch (...) {
      --nivel;
      Deshacer(exterior);
      ++generacion;
      throw;
    }
    --nivel;
    ++generacion;
    if (!bien || estado_roto != kErrorSuccess) {
      Deshacer(exterior);
      return estado_roto != kErrorSuccess ? estado_roto : kErrorCancelled;
    }
    if (const int rc = Ejecutar(exterior ? "COMMIT" : "RELEASE anidada"); rc != SQLITE_OK) {
      const Estado e = Fallo(rc);
      Deshacer(exterior);
      return e;
    }
    return kErrorSuccess;
  }

  // Runs a write in a transaction; its own failure wins over the rollback's status.
  Estado Escribir(const std::function<Estado()>& op) {
    Estado resultado = kErrorSuccess;
    const Estado e = Transaccion([&] {
      resultado = op();
      return resultado == kErrorSuccess;
    });
    return resultado != kErrorSuccess ? resultado : e;
  }

  // ---- opening

  // Everything Iniciar needs to know, in one read transaction: SQLITE_ROW, or the first error.
  // The marks come from the file header; only a file without ours is asked for its tables,
  // which costs parsing its schema.
  int LeerCabecera() {
    Ejecutar("BEGIN");
    const auto entero = [&](const char* sql, std::int64_t& destino) {
      Consulta consulta(*this, sql);
      const int paso = consulta.Paso();
      if (paso == SQLITE_ROW) destino = consulta.EnteroDe(0);
      return paso;
    };
    int paso = entero("PRAGMA application_id", cabecera.aplicacion);
    if (paso == SQLITE_ROW) paso = entero("PRAGMA user_version", cabecera.version);
    cabecera.tablas = 1;
    if (paso == SQLITE_ROW && cabecera.aplicacion != kIdAplicacion) paso = entero("SELECT count(*) FROM sqlite_schema", cabecera.tablas);
    if (Ejecutar("COMMIT") != SQLITE_OK) Ejecutar("ROLLBACK");
    return paso;
  }

  Estado AbrirArchivo(const std::filesystem::path& ruta, std::string& error);
  Estado Leer(const std::filesystem::path& ruta, std::string& error);
  Estado Iniciar(std::string& error);
};

Estado Colmena::Impl::AbrirArchivo(const std::filesystem::path& ruta, std::string& error) {
  if (!CrearCarpetas(ruta.parent_path(), error)) return kErrorRegistryIoFailed;
  // Created here, not by SQLite, so that it is 0600 whatever the umask.
  const int fd = ::open(ruta.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) {
    ::fchmod(fd, 0600);
    ::close(fd);
  } else if (errno != EEXIST) {
    error = "no se puede crear " + ruta.string() + ": " + std::strerror(errno);
    return kErrorRegistryIoFailed;
  }
  if (!SoloDelUsuario(ruta, error)) return kErrorAccessDenied;
  return Leer(ruta, error);
}

// Opens the file and reads its schema before anything could write to it.
Estado Colmena::Impl::Leer(const std::filesystem::path& ruta, std::string& error) {
  for (const bool inmutable : {false, true}) {
    Cerrar();
    // SQLite opens a write-protected file read-only by itself. Opened close-on-exec (SQLite's
    // unix VFS uses O_CLOEXEC), so a started program never inherits the hive.
    const std::string uri = EscaparUri(std::filesystem::absolute(ruta).string()) + "?immutable=1";
    // One thread uses a hive, so its connection takes no mutex on every call.
    const int modo = SQLITE_OPEN_NOMUTEX | (inmutable ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI : SQLITE_OPEN_READWRITE);
    const int rc = sqlite3_open_v2(inmutable ? uri.c_str() : ruta.c_str(), &db, modo, nullptr);
    if (rc != SQLITE_OK) {
      error = "no se puede abrir " + ruta.string() + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
      return kErrorRegistryIoFailed;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, static_cast<int>(espera.count()));
    const int paso = LeerCabecera();
    if (paso == SQLITE_ROW) {
      // The catalog load reads one key of every extension: with SQLite's default 2 MB page
      // cache, a hive of 100k extensions (11 MB) would go back to the file for nearly each one.
      Ejecutar("PRAGMA cache_size = -65536");
      return kErrorSuccess;
    }
    const int primario = paso & 0xFF;
    if (primario == SQLITE_NOTADB) {
      error = ruta.string() + " no es una base de datos SQLite; no se modifica";
      return kErrorRegistryCorrupt;
    }
    if (primario == SQLITE_CORRUPT) {
      error = ruta.string() + " está dañada (" + sqlite3_errmsg(db) + "); no se modifica";
      return kErrorRegistryCorrupt;
    }
    // A WAL hive in a read-only folder cannot be read normally once its -shm file is gone;
    // nobody can write there either, so it is read as it stands.
    const bool por_solo_lectura = primario == SQLITE_READONLY || primario == SQLITE_CANTOPEN;
    if (inmutable || !por_solo_lectura) {
      error = "no se puede leer " + ruta.string() + ": " + sqlite3_errmsg(db);
      return kErrorRegistryIoFailed;
    }
  }
  return kErrorRegistryIoFailed;
}

Estado Colmena::Impl::Iniciar(std::string& error) {
  solo_lectura = sqlite3_db_readonly(db, "main") == 1;
  const auto [tablas, aplicacion, version] = cabecera;
  bool hay_esquema = tablas > 0;
  if (tablas > 0 && aplicacion != kIdAplicacion) {
    error = "la base de datos no es una colmena de Pelorin; no se modifica";
    return kErrorRegistryCorrupt;
  }
  if (version > kVersionEsquema) {
    error = "la colmena es de una versión más nueva de Pelorin; no se modifica";
    return kErrorRegistryCorrupt;
  }
  if (tablas == 0 && solo_lectura) {
    error = "la colmena está vacía y es de solo lectura";
    return kErrorRegistryIoFailed;
  }
  hklm = Entrada{kIdHklm, true, true, {}};
  hkcu = Entrada{kIdHkcu, true, true, {}};
  // The keys every Windows registry has, which callers open without creating them.
  const Origen desde_hklm{kIdHklm, true}, desde_hkcu{kIdHkcu, true};
  const std::vector<std::string_view> software{"Software"}, classes{"Software", "Classes"};
  auto buscar = [&] {
    if (!hay_esquema) return kErrorFileNotFound;
    std::int64_t id = 0;
    if (const Estado e = Bajar(desde_hkcu, software, false, id)) return e;
    if (const Estado e = Bajar(desde_hklm, software, false, id_software)) return e;
    return Bajar(desde_hklm, classes, false, id_classes);
  };
  Estado e = buscar();
  if (e == kErrorFileNotFound && !solo_lectura) {
    e = Escribir([&] {
      if (char* mensaje = nullptr; sqlite3_exec(db, kEsquema, nullptr, nullptr, &mensaje) != SQLITE_OK) {
        error = mensaje ? mensaje : "error";
        sqlite3_free(mensaje);
        return kErrorRegistryIoFailed;
      }
      for (const auto& [id, nombre] : {std::pair{kIdHklm, "HKEY_LOCAL_MACHINE"}, std::pair{kIdHkcu, "HKEY_CURRENT_USER"}}) {
        Consulta raiz(*this, "INSERT OR IGNORE INTO claves(id, padre, nombre, plegado, orden) VALUES(?1, 0, ?2, ?2, ?3)");
        if (const int rc = raiz.Entero(1, id).Texto(2, nombre).Texto(3, OrdenDeRegistro(nombre)).Paso(); rc != SQLITE_DONE)
          return Fallo(rc);
      }
      // application_id and user_version take no bound parameters; both are constants.
      static const std::string marcas = "PRAGMA application_id = " + std::to_string(kIdAplicacion) +
                                        "; PRAGMA user_version = " + std::to_string(kVersionEsquema) + ";";
      if (sqlite3_exec(db, marcas.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) return Fallo(sqlite3_errcode(db));
      std::int64_t id = 0;
      if (const Estado b = Bajar(desde_hkcu, software, true, id)) return b;
      return Bajar(desde_hklm, classes, true, id);
    });
    hay_esquema = e == kErrorSuccess;
    if (e == kErrorSuccess) e = buscar();
  }
  if (e == kErrorFileNotFound && solo_lectura) e = kErrorSuccess;  // HKCR then finds nothing
  if (e != kErrorSuccess) {
    if (error.empty()) error = std::string("no se puede preparar la colmena: ") + sqlite3_errmsg(db);
    return e;
  }
  hkcr = Entrada{id_classes, true, true, {}};
  return kErrorSuccess;
}

// ---- Colmena

std::filesystem::path Colmena::RutaPorDefecto() {
  std::filesystem::path config;
  // The XDG base directory rules ignore a relative XDG_CONFIG_HOME.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && xdg[0] == '/') {
    config = xdg;
  } else {
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') {
      const passwd* usuario = ::getpwuid(::getuid());
      home = usuario != nullptr ? usuario->pw_dir : "/";
    }
    config = std::filesystem::path(home) / ".config";
  }
  return config / "pelorin" / "registro.db";
}

std::unique_ptr<Colmena> Colmena::Abrir(const std::filesystem::path& ruta, std::string& error,
                                        std::chrono::milliseconds espera) {
  error.clear();
  // Nobody reads SQLite's memory statistics, which would take a lock on every allocation.
  // Refused once SQLite is in use, which changes nothing.
  sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
  auto impl = std::make_unique<Impl>();
  impl->espera = espera;
  Estado e = impl->AbrirArchivo(ruta, error);
  if (e == kErrorSuccess) e = impl->Iniciar(error);
  if (e == kErrorSuccess && impl->estado_roto != kErrorSuccess) e = impl->estado_roto;
  if (e != kErrorSuccess) {
    if (error.empty()) error = "no se puede abrir la colmena " + ruta.string();
    // Closed at once: a hive that could not be read is never touched again.
    impl->Cerrar();
    impl->estado_roto = e;
  }
  return std::unique_ptr<Colmena>(new Colmena(std::move(impl)));
}

Colmena::Colmena(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Colmena::~Colmena() = default;

std::uint64_t Colmena::sentencias_ejecutadas() const { return impl_->ejecutadas; }

Estado Colmena::RegOpenKeyA(Clave clave, std::string_view subclave, Clave& abierta) {
  Impl& c = *impl_;
  if (c.estado_roto) return c.estado_roto;
  if (const Estado e = ComprobarRuta(subclave)) return e;
  // Windows hands back the same handle, checked or not.
  if (subclave.empty()) {
    abierta = clave;
    return kErrorSuccess;
  }
  std::int64_t id = 0;
  Impl::Origen origen{};
  if (const Estado e = c.Resolver(clave, subclave, id, origen)) return e;
  abierta = c.NuevaAbierta(id);
  return kErrorSuccess;
}

Estado Colmena::RegCreateKeyA(Clave clave, std::string_view subclave, Clave& abierta) {
  Impl& c = *impl_;
  if (c.estado_roto) return c.estado_roto;
  Impl::Origen origen{};
  std::vector<std::string_view> partes;
  if (const Estado e = c.PrepararCreacion(clave, subclave, origen, partes)) return e;
  std::int64_t id = 0;
  if (const Estado e = c.Escribir([&] { return c.Crear(origen, partes, id); })) return e;
  abierta = c.NuevaAbierta(id);
  return kErrorSuccess;
}

Estado Colmena::RegCloseKey(Clave clave) {
  Impl& c = *impl_;
  if (c.estado_roto) return c.estado_roto;
  if (clave == kHkeyClassesRoot || clave == kHkeyCurrentUser || clave == kHkeyLocalMachine) return kErrorSuccess;
  Impl::Entrada* entrada = c.Buscar(clave);
  if (entrada == nullptr) return kErrorInvalidHandle;
  *entrada = Impl::Entrada{};
  c.libres.push_back(clave - 1);
  return kErrorSuccess;
}

Estado Colmena::RegEnumKeyA(Clave clave, std::uint32_t indice, std::string& buffer, std::uint32_t tam) {
  Impl& c = *impl_;
  if (c.estado_roto) return c.estado_roto;
  Impl::Entrada* entrada = c.Buscar(clave);
  if (entrada == nullptr) return kErrorInvalidHandle;
  const Impl::Hijos* hijos = nullptr;
  if (const Estado e = c.ListaDeHijos(*entrada, indice, hijos)) return e;
  if (!hijos->existe) return kErrorKeyDeleted;
  if (indice >= hijos->nombres.size()) return kErrorNoMoreItems;
  const std::string& nombre = hijos->nombres[indice];
  if (nombre.size() + 1 > tam) return kErrorMoreData;
  PonerEnBuffer(buffer, std::string_view(nombre.c_str(), nombre.size() + 1));
  return kErrorSuccess;
}

Estado Colmena::RegQueryValueA(Clave clave, std::string_view subclave, std::string& buffer, std::int32_t& tam) {
  Impl& c = *impl_;
  if (c.estado_roto) return c.estado_roto;
  if (tam < 0) return kErrorInvalidParameter;
  ValorDeClave valor;
  bool hay_valor = false;
  if (const Estado e = c.ValorPorDefecto(clave, subclave, valor, hay_valor)) return e;
  if (!hay_valor) {
    // Windows answers a key without a default value with the empty text, whatever the size.
    PonerEnBuffer(buffer, std::string_view("", 1));
    tam = 1;
    return kErrorSuccess;
  }
  if (EsTexto(valor.tipo)) valor.datos.push_back('\0');
  const auto necesario = static_cast<std::int32_t>(valor.datos.size());
  if (necesario > tam) {
    tam = necesario;
    return kErrorMoreData;
  }
  PonerEnBuffer(buffer, valor.datos);
  tam = necesario;
  return kErrorSuccess;
}

Estado Colmena::RegSetValueA(Clave clave, std::string_view subclave, std::uint32_t tipo, std::string_view texto,
                             std::uint32_t) {
  Impl& c = *impl_;
  if (c.estado_roto) return c.estado_roto;
  if (tipo != kRegSz) return kErrorInvalidParameter;
  if (texto.find('\0') != std::string_view::npos) return kErrorInvalidParameter;
  Impl::Origen origen{};
  std::vector<std::string_view> partes;
  if (const Estado e = c.PrepararCreacion(clave, subclave, origen, partes)) return e;
  // The whole text is stored, whatever the length argument says, as Windows does.
  return c.Escribir([&] {
    std::int64_t id = 0;
    if (const Estado e = c.Crear(origen, partes, id)) return e;
    return c.PonerValor(id, "", kRegSz, texto);
  });
}

Estado Colmena::RegDeleteKeyA(Clave clave, std::string_view subclave) {
  Impl& c = *impl_;
  if (c.estado_roto) return c.estado_roto;
  if (const Estado e = ComprobarRuta(subclave)) return e;
  Impl::Origen origen{};
  if (const Estado e = c.Desde(clave, origen)) return e;
  if (c.solo_lectura) return kErrorAccessDenied;
  return c.Escribir([&] {
    std::int64_t id = 0;
    Impl::Origen ignorado{};
    if (const Estado e = c.Resolver(clave, subclave, id, ignorado)) return e;
    if (c.Protegida(id)) return kErrorAccessDenied;
    bool tiene_hijos = false;
    if (const Estado e = c.TieneHijos(id, tiene_hijos)) return e;
    if (tiene_hijos) return kErrorAccessDenied;
    return c.BorrarClave(id);
  });
}

Estado Colmena::EstablecerValor(Clave clave, std::string_view nombre, const ValorDeClave& valor) {
  Impl& c = *impl_;
  if (c.estado_roto) return c.estado_roto;
  if (nombre.find('\0') != std::string_view::npos) return kErrorInvalidParameter;
  Impl::Origen origen{};
  if (const Estado e = c.Desde(clave, origen)) return e;
  if (c.solo_lectura) return kErrorAccessDenied;
  return c.Escribir([&] {
    if (const Estado e = c.Viva(origen)) return e;
    return c.PonerValor(origen.id, nombre, valor.tipo, valor.datos);
  });
}

Estado Colmena::LeerValor(Clave clave, std::string_view nombre, ValorDeClave& valor) {
  Impl& c = *impl_;
  if (c.estado_roto) return c.estado_roto;
  Impl::Origen origen{};
  if (const Estado e = c.Desde(clave, origen)) return e;
  const Estado e = c.Valor(origen.id, nombre, valor);
  if (e != kErrorFileNotFound) return e;
  if (const Estado viva = c.Viva(origen)) return viva;
  return kErrorFileNotFound;
}

Estado Colmena::BorrarValor(Clave clave, std::string_view nombre) {
  Impl& c = *impl_;
  if (c.estado_roto) return c.estado_roto;
  Impl::Origen origen{};
  if (const Estado e = c.Desde(clave, origen)) return e;
  if (c.solo_lectura) return kErrorAccessDenied;
  return c.Escribir([&] {
    Impl::Consulta consulta(c, "DELETE FROM valores WHERE clave = ?1 AND plegado = ?2");
    if (const int rc = consulta.Entero(1, origen.id).Texto(2, Mayusculas(nombre)).Paso(); rc != SQLITE_DONE)
      return c.Fallo(rc);
    if (sqlite3_changes(c.db) > 0) return kErrorSuccess;
    if (const Estado e = c.Viva(origen)) return e;
    return kErrorFileNotFound;
  });
}

Estado Colmena::BorrarArbol(Clave clave, std::string_view subclave) {
  Impl& c = *impl_;
  if (c.estado_roto) return c.estado_roto;
  if (const Estado e = ComprobarRuta(subclave)) return e;
  Impl::Origen origen{};
  if (const Estado e = c.Desde(clave, origen)) return e;
  if (c.solo_lectura) return kErrorAccessDenied;
  return c.Escribir([&] {
    std::int64_t id = 0;
    Impl::Origen ignorado{};
    if (const Estado e = c.Resolver(clave, subclave, id, ignorado)) return e;
    if (c.Protegida(id)) return kErrorAccessDenied;
    return c.BorrarDebajo(id);
  });
}

Estado Colmena::ListarValores(Clave clave, std::vector<ValorDeClave>& valores) {
  Impl& c = *impl_;
  if (c.estado_roto) return c.estado_roto;
  Impl::Origen origen{};
  if (const Estado e = c.Desde(clave, origen)) return e;
  valores.clear();
  {
    Impl::Consulta consulta(c, "SELECT nombre, tipo, datos FROM valores WHERE clave = ?1 ORDER BY id");
    consulta.Entero(1, origen.id);
    int rc;
    while ((rc = consulta.Paso()) == SQLITE_ROW)
      valores.push_back({consulta.TextoDe(0), static_cast<std::uint32_t>(consulta.EnteroDe(1)), consulta.TextoDe(2)});
    if (rc != SQLITE_DONE) return c.Fallo(rc);
  }
  if (valores.empty()) return c.Viva(origen);
  return kErrorSuccess;
}

void Colmena::EmpezarLecturas() { impl_->EmpezarLecturas(); }
void Colmena::TerminarLecturas() { impl_->TerminarLecturas(); }

Estado Colmena::EnTransaccion(const std::function<bool()>& cuerpo) {
  Impl& c = *impl_;
  if (c.estado_roto) return c.estado_roto;
  if (c.solo_lectura) return kErrorAccessDenied;
  return c.Transaccion(cuerpo);
}

}  // namespace pelorin
