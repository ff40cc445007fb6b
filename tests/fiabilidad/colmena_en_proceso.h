#pragma once

// Processes on a hive of the test's own: pelorin-reg and pelorin_conductor started with
// XDG_CONFIG_HOME (where the hive is) and XDG_RUNTIME_DIR (where the instance lock is) set,
// their output kept in files, and the checks a hive must pass after they end or die.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "helpers/carpeta_temporal.h"

extern char** environ;

namespace pelorin::prueba {

struct Lugares {
  std::filesystem::path config;     // XDG_CONFIG_HOME
  std::filesystem::path ejecucion;  // XDG_RUNTIME_DIR
  std::filesystem::path colmena() const { return config / "pelorin" / "registro.db"; }
};

class ProcesoDeColmena {
 public:
  ProcesoDeColmena(const Lugares& lugares, std::vector<std::string> argumentos, const std::filesystem::path& salida)
      : salida_(salida) {
    std::vector<std::string> entorno{"XDG_CONFIG_HOME=" + lugares.config.string(),
                                     "XDG_RUNTIME_DIR=" + lugares.ejecucion.string()};
    for (char** v = environ; *v != nullptr; ++v) {
      const std::string_view texto(*v);
      if (!texto.starts_with("XDG_CONFIG_HOME=") && !texto.starts_with("XDG_RUNTIME_DIR=")) entorno.emplace_back(texto);
    }
    std::vector<char*> argv, envp;
    for (auto& a : argumentos) argv.push_back(a.data());
    for (auto& e : entorno) envp.push_back(e.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    const std::string errores = salida.string() + ".err";
    posix_spawn_file_actions_addopen(&acciones, 1, salida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&acciones, 2, errores.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (posix_spawn(&pid_, argv[0], &acciones, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&acciones);
  }

  void Matar() const { ::kill(pid_, SIGKILL); }
  // The exit status; -1 when it did not exit by itself.
  int Esperar() const {
    int estado = 0;
    ::waitpid(pid_, &estado, 0);
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
  }
  std::string salida() const { return LeerBytes(salida_); }
  std::string errores() const { return LeerBytes(salida_.string() + ".err"); }

 private:
  std::filesystem::path salida_;
  pid_t pid_ = -1;
};

// What `pelorin-reg export` writes for the whole hive; "" when it failed.
inline std::string Exportar(const Lugares& lugares, const std::filesystem::path& salida) {
  const ProcesoDeColmena exportar(lugares, {PELORIN_REG, "export", "--utf8"}, salida);
  return exportar.Esperar() == 0 ? exportar.salida() : std::string{};
}

// The first line PRAGMA integrity_check answers ("ok" for a whole database).
inline std::string Integridad(const std::filesystem::path& colmena) {
  sqlite3* db = nullptr;
  std::string respuesta = "no se abre";
  if (sqlite3_open_v2(colmena.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* sentencia = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &sentencia, nullptr) == SQLITE_OK &&
        sqlite3_step(sentencia) == SQLITE_ROW) {
      respuesta = reinterpret_cast<const char*>(sqlite3_column_text(sentencia, 0));
    }
    sqlite3_finalize(sentencia);
  }
  sqlite3_close(db);
  return respuesta;
}

}  // namespace pelorin::prueba
