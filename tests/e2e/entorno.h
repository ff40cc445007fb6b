#pragma once

// What a build gives the end-to-end scenarios (escenarios_test.cpp): its real registry and
// settings store, its real process start, and the argv-recording helper registrar_argv. The
// Linux build gives a hive of its own seeded with pelorin-reg; the Win32 build the registry of
// its Wine prefix seeded with reg import. The scenarios see only this, so both run the same table.

#include <memory>
#include <string>
#include <string_view>

#include "seam/ajustes.h"
#include "seam/procesos.h"
#include "seam/registro.h"
#include "seam/sistema.h"

namespace pelorin::prueba {

class Entorno {
 public:
  virtual ~Entorno() = default;

  // Imports a .reg text, the way a user seeds the registry on this build.
  virtual void Importar(std::string_view reg) = 0;
  // Drops the stores and opens them again, as the next run of the program does.
  virtual void Reabrir() = 0;

  virtual Registro& registro() = 0;
  virtual Ajustes& ajustes() = 0;
  virtual Procesos& procesos() = 0;
  virtual Sistema& sistema() = 0;

  // A file of the source or build tree, as this build's programs name it.
  virtual std::string RutaLocal(std::string_view ruta_del_arbol) const = 0;
  // A folder of the scenario's own, removed with the environment; its name has blanks.
  virtual std::string Carpeta() const = 0;
  // The path of registrar_argv, and the file it writes its arguments to.
  virtual std::string Ayudante() const = 0;
  virtual std::string SalidaDelAyudante() const = 0;
  // A program path that does not exist.
  virtual std::string ProgramaQueFalta() const = 0;
};

// Fresh stores with nothing of an earlier scenario in them.
std::unique_ptr<Entorno> EntornoNuevo();

}  // namespace pelorin::prueba
