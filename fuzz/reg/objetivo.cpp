// The .reg reader and the import into the hive: any bytes are read without a fault; a file that
// does not read yields no operations and a line; one that reads imports whole or not at all; and
// what the hive then holds exports to a file that reads back and, imported into the empty hive,
// gives the same tree. Every transaction is rolled back, so every input meets the same hive.

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/comprobar.h"
#include "hive/colmena.h"
#include "tools/colmena_reg.h"
#include "tools/reg/escribir_reg.h"
#include "tools/reg/leer_reg.h"

using namespace pelorin;
using namespace pelorin::reg;
using pelorin::fuzz::Comprobar;

namespace {

// In memory-backed /dev/shm when there is one: the hive's file costs no disk there.
Colmena& ColmenaDePrueba() {
  static const std::unique_ptr<Colmena> colmena = [] {
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string plantilla = (base / "pelorin-fuzz-XXXXXX").string();
    Comprobar(::mkdtemp(plantilla.data()) != nullptr, "carpeta temporal");
    const std::filesystem::path carpeta = plantilla;
    std::string error;
    auto abierta = Colmena::Abrir(carpeta / "registro.db", error);
    Comprobar(error.empty(), "la colmena de prueba se abre");
    // The open hive lives on in the process; its folder goes with the name.
    std::filesystem::remove_all(carpeta);
    return abierta;
  }();
  return *colmena;
}

using Arbol = std::vector<ClaveConValores>;

// Everything in the hive, as an export reads it. Two hives that read the same export the same.
Arbol LeerTodo(Colmena& colmena) {
  Arbol arbol;
  Comprobar(LeerArbol(colmena, {kHkeyLocalMachine, ""}, arbol) == kErrorSuccess, "HKLM se lee");
  Comprobar(LeerArbol(colmena, {kHkeyCurrentUser, ""}, arbol) == kErrorSuccess, "HKCU se lee");
  return arbol;
}

std::string Exportar(const Arbol& arbol) {
  const auto escritura = EscribirReg(arbol, Codificacion::Utf16le);
  Comprobar(escritura.error.empty(), "todo lo importado se puede exportar");
  return escritura.texto;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tam) {
  const auto lectura = LeerReg({reinterpret_cast<const char*>(datos), tam});
  if (lectura.error) {
    Comprobar(lectura.operaciones.empty(), "un archivo con un error no aplica nada");
    Comprobar(lectura.error->linea >= 1, "el error nombra una línea");
    return 0;
  }
  Colmena& colmena = ColmenaDePrueba();
  static const Arbol vacia = LeerTodo(colmena);
  // Each transaction is rolled back, so each input starts from the empty hive.
  std::optional<Arbol> importado;
  colmena.EnTransaccion([&] {
    const auto importacion = Importar(colmena, lectura.operaciones);
    if (importacion.estado != kErrorSuccess) {
      Comprobar(importacion.linea >= 1, "un rechazo de la colmena nombra la línea");
      Comprobar(LeerTodo(colmena) == vacia, "una importación rechazada no deja nada");
    } else {
      importado = LeerTodo(colmena);
    }
    return false;
  });
  if (!importado) return 0;
  // Into the empty hive again: what the export leaves out would be missing there.
  const auto relectura = LeerReg(Exportar(*importado));
  Comprobar(!relectura.error, "lo exportado se vuelve a leer");
  colmena.EnTransaccion([&] {
    Comprobar(Importar(colmena, relectura.operaciones).estado == kErrorSuccess, "lo exportado se vuelve a importar");
    Comprobar(LeerTodo(colmena) == *importado, "lo exportado, importado en la colmena vacía, da lo mismo");
    return false;
  });
  return 0;
}
