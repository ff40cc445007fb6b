#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "helpers/carpeta_temporal.h"

extern char** environ;

namespace pelorin::prueba {

struct Salida {
  int estado = -1;  // the exit status, or -1 when the process did not exit normally
  std::string salida;
  std::string errores;
};

// A process started from the test: arguments as given, the test's environment with the
// variables in cambios replaced, stdout and stderr collected in files of carpeta; como runs
// it as another user (the test must be root for that).
class Proceso {
 public:
  Proceso(const CarpetaTemporal& carpeta, std::vector<std::string> argumentos, std::vector<std::string> cambios,
          std::optional<uid_t> como = std::nullopt)
      : carpeta_(carpeta), numero_(siguiente_++) {
    std::vector<std::string> entorno = std::move(cambios);
    for (char** variable = environ; *variable != nullptr; ++variable) {
      const std::string_view texto(*variable);
      bool cambiada = false;
      for (const auto& cambio : entorno)
        cambiada |= texto.substr(0, texto.find('=')) == cambio.substr(0, cambio.find('='));
      if (!cambiada) entorno.emplace_back(texto);
    }
    const auto salida = Ruta("out");
    const auto errores = Ruta("err");
    pid_ = ::fork();
    if (pid_ != 0) return;
    ::dup2(::open(salida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
    ::dup2(::open(errores.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
    // After the files are open, so they need not be writable by that user.
    if (como && (::setgid(*como) != 0 || ::setuid(*como) != 0)) ::_exit(126);
    std::vector<char*> argv, envp;
    for (auto& argumento : argumentos) argv.push_back(argumento.data());
    for (auto& variable : entorno) envp.push_back(variable.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }

  Salida Esperar() {
    int estado = 0;
    ::waitpid(pid_, &estado, 0);
    return {WIFEXITED(estado) ? WEXITSTATUS(estado) : -1, LeerBytes(Ruta("out")), LeerBytes(Ruta("err"))};
  }

 private:
  std::filesystem::path Ruta(const char* que) const {
    return carpeta_.ruta() / ("proceso-" + std::to_string(numero_) + "." + que);
  }

  const CarpetaTemporal& carpeta_;
  int numero_;
  pid_t pid_ = -1;
  static inline int siguiente_ = 0;
};

}  // namespace pelorin::prueba
