/* lanzador_minimo PROGRAM [ARG...]: the least a loader can do to start a program the way Pelorin
 * does (one posix_spawnp, in a session of its own, every signal at its default, no descriptor
 * beyond 0-2, and the kernel reaping it so that it never lingers as a zombie), with nothing
 * else: the floor of the auto-run path.
 *
 * Built with CON_COLMENA, it is lector_minimo HIVE EXTENSION PROGRAM [ARG...]: before starting
 * PROGRAM it opens the hive as Pelorin does (SQLite's log kept beside it) and reads, in one read
 * transaction, the Programa setting of EXTENSION, the least an auto-run start must read: the
 * floor of any loader that keeps its choices in that hive. */
#define _GNU_SOURCE
#include <signal.h>
#include <spawn.h>

#ifdef CON_COLMENA
#include <sqlite3.h>
#endif

extern char** environ;

#ifdef CON_COLMENA
/* The id of the key under padre named plegado (names as the hive folds them), or 0. */
static sqlite3_int64 Hijo(sqlite3_stmt* hijo, sqlite3_int64 padre, const char* plegado) {
  sqlite3_bind_int64(hijo, 1, padre);
  sqlite3_bind_text(hijo, 2, plegado, -1, SQLITE_STATIC);
  const sqlite3_int64 id = sqlite3_step(hijo) == SQLITE_ROW ? sqlite3_column_int64(hijo, 0) : 0;
  sqlite3_reset(hijo);
  return id;
}

/* 0 when the extension's Programa setting was read (it may be missing: that is read too). */
static int LeerPrograma(const char* colmena, const char* extension_plegada) {
  sqlite3* db = NULL;
  if (sqlite3_open_v2(colmena, &db, SQLITE_OPEN_READWRITE, NULL) != SQLITE_OK) return 1;
  int persistente = 1;
  sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persistente);
  sqlite3_stmt* hijo = NULL;
  sqlite3_stmt* valor = NULL;
  int rc = sqlite3_exec(db, "BEGIN", NULL, NULL, NULL);
  if (rc == SQLITE_OK)
    rc = sqlite3_prepare_v2(db, "SELECT id FROM claves WHERE padre = ?1 AND plegado = ?2", -1, &hijo, NULL);
  if (rc == SQLITE_OK)
    rc =
        sqlite3_prepare_v2(db, "SELECT datos FROM valores WHERE clave = ?1 AND plegado = 'PROGRAMA'", -1, &valor, NULL);
  if (rc == SQLITE_OK) {
    const char* camino[] = {"SOFTWARE", "VB AND VBA PROGRAM SETTINGS", "PELORIN.INI", extension_plegada};
    sqlite3_int64 id = 2; /* HKEY_CURRENT_USER */
    for (int i = 0; i < 4 && id != 0; ++i) id = Hijo(hijo, id, camino[i]);
    sqlite3_bind_int64(valor, 1, id);
    const int paso = sqlite3_step(valor);
    rc = paso == SQLITE_ROW || paso == SQLITE_DONE ? SQLITE_OK : paso;
  }
  sqlite3_finalize(valor);
  sqlite3_finalize(hijo);
  sqlite3_exec(db, "COMMIT", NULL, NULL, NULL);
  /* Left to close after the start, as Pelorin does. */
  return rc == SQLITE_OK ? 0 : 1;
}
#endif

int main(int argc, char** argv) {
#ifdef CON_COLMENA
  if (argc < 4) return 2;
  if (LeerPrograma(argv[1], argv[2]) != 0) return 1;
  argv += 2;
  argc -= 2;
#endif
  if (argc < 2) return 2;
  struct sigaction sin_espera = {0};
  sin_espera.sa_handler = SIG_DFL;
  sin_espera.sa_flags = SA_NOCLDWAIT;
  sigemptyset(&sin_espera.sa_mask);
  sigaction(SIGCHLD, &sin_espera, NULL);
  posix_spawnattr_t atributos;
  posix_spawnattr_init(&atributos);
  sigset_t todas, ninguna;
  sigfillset(&todas);
  sigemptyset(&ninguna);
  posix_spawnattr_setsigdefault(&atributos, &todas);
  posix_spawnattr_setsigmask(&atributos, &ninguna);
  posix_spawnattr_setflags(&atributos, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  posix_spawn_file_actions_t acciones;
  posix_spawn_file_actions_init(&acciones);
  if (posix_spawn_file_actions_addclosefrom_np(&acciones, 3) != 0) return 1;
  pid_t programa;
  return posix_spawnp(&programa, argv[1], &acciones, &atributos, argv + 1, environ) == 0 ? 0 : 1;
}
