#pragma once

// Root reads and writes whatever the permissions say, so a test of what another user meets runs
// its body as nobody.

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

namespace pelorin::prueba {

// Runs cuerpo in a child process that is not root, with carpeta handed to that user, and
// returns what it reports (empty: all as expected). Skips when no such user can be had.
inline std::string ComoOtroUsuario(const std::filesystem::path& carpeta, const std::function<std::string()>& cuerpo) {
  constexpr uid_t kNadie = 65534;
  if (::geteuid() == 0) {
    for (const auto& entrada : std::filesystem::recursive_directory_iterator(carpeta))
      if (::lchown(entrada.path().c_str(), kNadie, kNadie) != 0) return "lchown";
    if (::chown(carpeta.c_str(), kNadie, kNadie) != 0) return "chown";
  }
  int tubo[2];
  if (::pipe(tubo) != 0) return "pipe";
  const pid_t hijo = ::fork();
  if (hijo == 0) {
    ::close(tubo[0]);
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kNadie) != 0 || ::setuid(kNadie) != 0)) _exit(77);
    const std::string informe = cuerpo();
    [[maybe_unused]] const auto escritos = ::write(tubo[1], informe.data(), informe.size());
    _exit(0);
  }
  ::close(tubo[1]);
  std::string informe;
  char trozo[512];
  for (ssize_t n; (n = ::read(tubo[0], trozo, sizeof trozo)) > 0;) informe.append(trozo, static_cast<std::size_t>(n));
  ::close(tubo[0]);
  int estado = 0;
  ::waitpid(hijo, &estado, 0);
  if (WIFEXITED(estado) && WEXITSTATUS(estado) == 77) return "sin usuario";
  if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0) return "el proceso hijo acabó mal: " + std::to_string(estado);
  return informe;
}

}  // namespace pelorin::prueba
