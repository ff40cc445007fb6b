#pragma once

// A writer killed while it has the hive open leaves its last write in the log, since only the
// last connection to close folds the log into the file.

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "hive/colmena.h"

namespace pelorin::prueba {

// Sets HKEY_CLASSES_ROOT\.txt to "ultimo" in a child that ends without closing the hive, as a
// killed writer does: the write stays in the log.
inline void EscribirSinCerrar(const std::filesystem::path& colmena) {
  const pid_t escritor = ::fork();
  if (escritor == 0) {
    std::string error;
    auto abierta = Colmena::Abrir(colmena, error);
    _exit(abierta->RegSetValueA(kHkeyClassesRoot, ".txt", kRegSz, "ultimo", 6) == kErrorSuccess ? 0 : 1);
  }
  int estado = 0;
  ASSERT_EQ(::waitpid(escritor, &estado, 0), escritor);
  ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
}

}  // namespace pelorin::prueba
