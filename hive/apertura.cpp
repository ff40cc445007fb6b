#include "hive/apertura.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>

#include "platform/posix/crear_carpetas.h"
#include "state/texto.h"

namespace pelorin::colmena {

namespace {

// "PELO": marks the file as a hive, so a foreign SQLite database is never taken for one.
constexpr std::int64_t kIdAplicacion = 0x50454C4F;
// 2: a text value's data holds its terminating NULs as it was given; version 1 held none, each
// read adding those of its type back.
constexpr std::int64_t kVersionEsquema = 2;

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

// What the first read of the file found.
struct Cabecera {
  std::int64_t tablas = 0, aplicacion = 0, version = 0;
  std::string fallo;  // SQLite's word on the read that failed
};

// A log of one header (32 bytes) holds no write.
constexpr std::uintmax_t kCabeceraDelRegistro = 32;

bool RegistroConEscrituras(const std::filesystem::path& ruta) {
  std::error_code ec;
  const auto tamano = std::filesystem::file_size(ruta.string() + "-wal", ec);
  return !ec && tamano > kCabeceraDelRegistro;
}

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

// Created here, not by SQLite, so that it is 0600 whatever the umask.
Estado CrearArchivo(const std::filesystem::path& ruta, std::string& error) {
  if (!CrearCarpetas(ruta.parent_path(), error)) return kErrorRegistryIoFailed;
  const int fd = ::open(ruta.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) {
    ::fchmod(fd, 0600);
    ::close(fd);
  } else if (errno != EEXIST) {
    error = "no se puede crear " + ruta.string() + ": " + std::strerror(errno);
    return kErrorRegistryIoFailed;
  }
  return kErrorSuccess;
}

// Everything Juzgar needs to know, in one read transaction: SQLITE_ROW, or the first error.
// The marks come from the file header; only a file without ours is asked for its tables,
// which costs parsing its schema.
int LeerCabecera(Conexion& conexion, Cabecera& cabecera) {
  conexion.Ejecutar("BEGIN");
  const auto entero = [&](Sql sql, std::int64_t& destino) {
    Consulta consulta(conexion, sql);
    const int paso = consulta.Paso();
    if (paso == SQLITE_ROW) destino = consulta.EnteroDe(0);
    return paso;
  };
  int paso = entero("PRAGMA application_id", cabecera.aplicacion);
  if (paso == SQLITE_ROW) paso = entero("PRAGMA user_version", cabecera.version);
  cabecera.tablas = 1;
  if (paso == SQLITE_ROW && cabecera.aplicacion != kIdAplicacion)
    paso = entero("SELECT count(*) FROM sqlite_schema", cabecera.tablas);
  // Taken before the transaction ends: SQLite rolls back by itself on a damaged file, and the
  // COMMIT and ROLLBACK after that would leave "no transaction is active" as the last word.
  if (paso != SQLITE_ROW) cabecera.fallo = conexion.Mensaje(paso);
  if (conexion.Ejecutar("COMMIT") != SQLITE_OK) conexion.Ejecutar("ROLLBACK");
  return paso;
}

// The size the file's header gives the database, when the header vouches for it (its change
// counter matches the one the count was written with); 0 otherwise.
std::uintmax_t TamanoSegunLaCabecera(const std::filesystem::path& ruta) {
  unsigned char h[100];
  const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  const bool leida = ::pread(fd, h, sizeof h, 0) == static_cast<ssize_t>(sizeof h);
  ::close(fd);
  if (!leida) return 0;
  const auto u32 = [&](int i) {
    return std::uint32_t{h[i]} << 24 | std::uint32_t{h[i + 1]} << 16 | std::uint32_t{h[i + 2]} << 8 | h[i + 3];
  };
  const std::uint32_t pagina = h[16] << 8 | h[17];
  if (u32(24) != u32(92)) return 0;
  return std::uintmax_t{pagina == 1 ? 65536u : pagina} * u32(28);
}

// What is wrong with the hive, after its path; empty when nothing is. A file shorter than its
// header says was cut (a copy or a disk that stopped short): SQLite only calls that malformed,
// or, when the cut falls inside the last page, finds nothing at all. Not while its log holds
// writes: a checkpoint stopped half way leaves the new header in the file and the pages after
// the file's end in the log, which SQLite reads from there.
std::string Dano(const std::filesystem::path& ruta, const std::string& fallo) {
  std::error_code ec;
  const std::uintmax_t tamano = std::filesystem::file_size(ruta, ec);
  const std::uintmax_t esperado = RegistroConEscrituras(ruta) ? 0 : TamanoSegunLaCabecera(ruta);
  if (!ec && tamano < esperado)
    return "está cortada: mide " + std::to_string(tamano) + " bytes de los " + std::to_string(esperado) +
           " que dice su cabecera";
  return fallo.empty() ? std::string() : "está dañada (" + fallo + ")";
}

// Read as immutable, the hive is its file alone: writes still in its log (a writer killed before
// it folded them in) are not seen. Without the log's index and in a folder nobody may write,
// SQLite documents no way to read them, so the user is told instead of shown an older hive.
std::string AvisoDelRegistro(const std::filesystem::path& ruta) {
  if (!RegistroConEscrituras(ruta)) return {};
  const std::string registro = ruta.string() + "-wal";
  return "las últimas escrituras de " + ruta.string() + " no se pueden leer: están en " + registro +
         ", falta su índice (" + ruta.filename().string() +
         "-shm) y la carpeta es de solo lectura; se lee la colmena sin ellas hasta que se abra con permiso de "
         "escritura en su carpeta";
}

// Opens the file and reads its header before anything could write to it.
Estado Leer(const std::filesystem::path& ruta, std::chrono::milliseconds espera, Conexion& conexion, Cabecera& cabecera,
            std::string& error, std::string& aviso) {
  // The log and its index stay beside the hive, so SQLite could write through them in a folder
  // nobody may write; such a hive is read only, as when it had to create them.
  const auto carpeta = ruta.has_parent_path() ? ruta.parent_path() : std::filesystem::path(".");
  const bool carpeta_escribible = ::faccessat(AT_FDCWD, carpeta.c_str(), W_OK, AT_EACCESS) == 0;
  const int apertura = carpeta_escribible ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
  for (const bool inmutable : {false, true}) {
    // SQLite opens a write-protected file read-only by itself. Opened close-on-exec (SQLite's
    // unix VFS uses O_CLOEXEC), so a started program never inherits the hive.
    const std::string uri = EscaparUri(std::filesystem::absolute(ruta).string()) + "?immutable=1";
    // One thread uses a hive, so its connection takes no mutex on every call.
    const int modo = SQLITE_OPEN_NOMUTEX | (inmutable ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI : apertura);
    if (const int rc = conexion.Abrir(inmutable ? uri.c_str() : ruta.c_str(), modo, espera); rc != SQLITE_OK) {
      error = "no se puede abrir " + ruta.string() + ": " + conexion.Mensaje(rc);
      return kErrorRegistryIoFailed;
    }
    const int paso = LeerCabecera(conexion, cabecera);
    if (paso == SQLITE_ROW) {
      if (inmutable) aviso = AvisoDelRegistro(ruta);
      // The catalog load reads one key of every extension: with SQLite's default 2 MB page
      // cache, a hive of 100k extensions (11 MB) would go back to the file for nearly each one.
      conexion.Ejecutar("PRAGMA cache_size = -65536");
      return kErrorSuccess;
    }
    const int primario = paso & 0xFF;
    if (primario == SQLITE_NOTADB) {
      error = ruta.string() + " no es una base de datos SQLite; no se modifica";
      return kErrorRegistryCorrupt;
    }
    if (primario == SQLITE_CORRUPT) {
      error = ruta.string() + " " + Dano(ruta, cabecera.fallo) + "; no se modifica";
      return kErrorRegistryCorrupt;
    }
    // A WAL hive in a read-only folder cannot be read normally once its -shm file is gone;
    // nobody can write there either, so it is read as it stands.
    const bool por_solo_lectura = primario == SQLITE_READONLY || primario == SQLITE_CANTOPEN;
    if (inmutable || !por_solo_lectura) {
      error = "no se puede leer " + ruta.string() + ": " + cabecera.fallo;
      return kErrorRegistryIoFailed;
    }
  }
  return kErrorRegistryIoFailed;
}

Estado Juzgar(const std::filesystem::path& ruta, const Cabecera& cabecera, bool solo_lectura, std::string& error) {
  if (cabecera.tablas > 0 && cabecera.aplicacion != kIdAplicacion) {
    error = ruta.string() + " es una base de datos SQLite pero no es una colmena de Pelorin; no se modifica";
    return kErrorRegistryCorrupt;
  }
  if (cabecera.version > kVersionEsquema) {
    error = ruta.string() + " es una colmena de una versión más nueva de Pelorin; no se modifica";
    return kErrorRegistryCorrupt;
  }
  if (cabecera.tablas == 0 && solo_lectura) {
    error = ruta.string() + " es una colmena vacía de solo lectura";
    return kErrorRegistryIoFailed;
  }
  return kErrorSuccess;
}

// The marks that make the file a hive of this version, inside the write that brings it there.
Estado PonerMarcas(Conexion& conexion) {
  // application_id and user_version take no bound parameters; both are constants.
  static const std::string marcas = "PRAGMA application_id = " + std::to_string(kIdAplicacion) +
                                    "; PRAGMA user_version = " + std::to_string(kVersionEsquema) + ";";
  sqlite3* db = conexion.db();
  if (sqlite3_exec(db, marcas.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
    return conexion.Fallo(sqlite3_errcode(db));
  return kErrorSuccess;
}

// A version 1 hive's text values get the terminators its readers added, so they read as before.
Estado Actualizar(Conexion& conexion) {
  constexpr const char* kTerminadores = R"sql(
UPDATE valores SET datos = CAST(datos || x'00' AS BLOB) WHERE tipo IN (1, 2);
UPDATE valores SET datos = CAST(datos || x'0000' AS BLOB) WHERE tipo = 7;
)sql";
  sqlite3* db = conexion.db();
  if (sqlite3_exec(db, kTerminadores, nullptr, nullptr, nullptr) != SQLITE_OK)
    return conexion.Fallo(sqlite3_errcode(db));
  return PonerMarcas(conexion);
}

// The tables, the two roots and the marks, inside the write that also adds the fixed keys.
Estado CrearEsquema(Conexion& conexion, std::string& error) {
  sqlite3* db = conexion.db();
  if (char* mensaje = nullptr; sqlite3_exec(db, kEsquema, nullptr, nullptr, &mensaje) != SQLITE_OK) {
    error = mensaje ? mensaje : "error";
    sqlite3_free(mensaje);
    return kErrorRegistryIoFailed;
  }
  for (const auto& [id, nombre] : {std::pair{kIdHklm, "HKEY_LOCAL_MACHINE"}, std::pair{kIdHkcu, "HKEY_CURRENT_USER"}}) {
    Consulta raiz(conexion,
                  "INSERT OR IGNORE INTO claves(id, padre, nombre, plegado, orden) VALUES(?1, 0, ?2, ?2, ?3)");
    if (const int rc = raiz.Entero(1, id).Texto(2, nombre).Texto(3, OrdenDeRegistro(nombre)).Paso(); rc != SQLITE_DONE)
      return conexion.Fallo(rc);
  }
  return PonerMarcas(conexion);
}

}  // namespace

Estado AbrirColmena(const std::filesystem::path& ruta, std::chrono::milliseconds espera, Arbol& arbol,
                    bool& solo_lectura, std::string& error, std::string& aviso) {
  Conexion& conexion = arbol.conexion();
  if (const Estado e = CrearArchivo(ruta, error)) return e;
  // The log and its index beside the hive hold its last writes: they are the hive too.
  for (const char* resto : {"", "-wal", "-shm"})
    if (!SoloDelUsuario(ruta.string() + resto, error)) return kErrorAccessDenied;
  Cabecera cabecera;
  if (const Estado e = Leer(ruta, espera, conexion, cabecera, error, aviso)) return e;
  solo_lectura = sqlite3_db_readonly(conexion.db(), "main") == 1;
  if (const Estado e = Juzgar(ruta, cabecera, solo_lectura, error)) return e;
  bool hay_esquema = cabecera.tablas > 0;
  // A read-only hive of an older version is read as it is stored.
  if (hay_esquema && cabecera.version < kVersionEsquema && !solo_lectura) {
    if (const Estado e = arbol.transacciones().Escribir([&] { return Actualizar(conexion); })) {
      error = "no se puede actualizar la colmena " + ruta.string() + ": " + conexion.Mensaje(SQLITE_ERROR);
      return e;
    }
  }
  // Five lookups: one read transaction, not a round of locks each.
  const auto buscar = [&] {
    return hay_esquema ? arbol.transacciones().EnLectura([&] { return arbol.BuscarFijas(); }) : kErrorFileNotFound;
  };
  Estado e = buscar();
  if (e == kErrorFileNotFound && !solo_lectura) {
    e = arbol.transacciones().Escribir([&] {
      if (const Estado creado = CrearEsquema(conexion, error)) return creado;
      return arbol.CrearFijas();
    });
    hay_esquema = e == kErrorSuccess;
    if (e == kErrorSuccess) e = buscar();
  }
  if (e == kErrorFileNotFound && solo_lectura) e = kErrorSuccess;  // HKCR then finds nothing
  if (e != kErrorSuccess && error.empty())
    error = "no se puede preparar la colmena " + ruta.string() + ": " + conexion.Mensaje(SQLITE_ERROR);
  return e;
}

Estado ComprobarColmena(Conexion& conexion, const std::filesystem::path& ruta, std::string& error) {
  if (conexion.roto()) return conexion.roto();
  std::string fallo;
  {
    // One row "ok", or one row for each fault found.
    Consulta consulta(conexion, "PRAGMA quick_check");
    const int paso = consulta.Paso();
    if (paso != SQLITE_ROW)
      fallo = conexion.Mensaje(paso);
    else if (consulta.TextoDe(0) != "ok")
      fallo = consulta.TextoDe(0);
  }
  const std::string dano = Dano(ruta, fallo);
  if (dano.empty()) return kErrorSuccess;
  error = ruta.string() + " " + dano;
  conexion.Romper(kErrorRegistryCorrupt);
  return kErrorRegistryCorrupt;
}

}  // namespace pelorin::colmena
