#pragma once

// The registry of the Linux build: a hive in one SQLite database, with the Win32 behaviour the
// program relies on (case-insensitive names that keep their case, sorted enumeration, Win32
// statuses, HKEY_CLASSES_ROOT as a view of HKEY_LOCAL_MACHINE\Software\Classes).
//
// Matched against Wine 8's advapi32 (the conformance suite in tests/registry runs on both):
// subkeys enumerate in the order of their lower-cased names, as Wine's server sorts them (so
// "_x" comes before "A"); a subkey path of 261 or more characters answers 234, a name of more
// than 256 characters 87, a path that starts with a backslash 161; empty segments and trailing
// backslashes are skipped; a handle whose key was deleted answers 1018. Lengths count UTF-16
// units, as the registry does after converting a narrow path.
//
// Store faults never lose data: a file that is not a hive (or cannot be read) is never written,
// and every call fails with the reason Abrir gave; a read-only hive reads and refuses every
// write with 5; a hive another process is writing waits for the busy timeout, then refuses the
// write with 170. A write answers 0 only once its transaction has committed.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "hive/estados.h"
#include "hive/valor_de_clave.h"
#include "seam/registro.h"

namespace pelorin {

class Colmena final : public Registro {
 public:
  static constexpr std::chrono::milliseconds kEsperaPorDefecto{3000};

  // $XDG_CONFIG_HOME/pelorin/registro.db, or ~/.config/pelorin/registro.db.
  static std::filesystem::path RutaPorDefecto();

  // Opens the hive at ruta, creating it (folder 0700, file 0600) when missing. A file that
  // cannot be read as a hive is never overwritten: the hive opens broken, every call fails,
  // and error says why. So does a hive that another user owns or that others can write (every
  // call then answers 5). Never returns null; error stays empty when the hive opened whole.
  // espera: how long a write waits for another process's write to finish.
  static std::unique_ptr<Colmena> Abrir(const std::filesystem::path& ruta, std::string& error,
                                        std::chrono::milliseconds espera = kEsperaPorDefecto);

  ~Colmena() override;

  // The file Abrir was given, for messages.
  const std::filesystem::path& ruta() const;
  // What the user must be told of a hive that opened: writes in its log that cannot be read (a
  // read-only folder that lost the log's index). Empty when there is nothing to tell.
  const std::string& aviso() const;
  // Reads every page (SQLite's quick_check): a hive the open finds sound may be damaged further
  // in, as a file cut short inside its last page is. A damaged hive breaks, so nothing is written
  // into it, and error names the file and what is wrong with it. Reads the whole file: for an
  // import, never for a start.
  Estado Comprobar(std::string& error);

  Estado RegOpenKeyA(Clave clave, std::string_view subclave, Clave& abierta) override;
  Estado RegCreateKeyA(Clave clave, std::string_view subclave, Clave& abierta) override;
  Estado RegCloseKey(Clave clave) override;
  Estado RegEnumKeyA(Clave clave, std::uint32_t indice, std::string& buffer, std::uint32_t tam) override;
  Estado RegQueryValueA(Clave clave, std::string_view subclave, std::string& buffer, std::int32_t& tam) override;
  Estado RegSetValueA(Clave clave, std::string_view subclave, std::uint32_t tipo, std::string_view texto,
                      std::uint32_t longitud) override;
  Estado RegDeleteKeyA(Clave clave, std::string_view subclave) override;

  // Beyond the seven calls, for pelorin-reg and the settings store. nombre is the value's name
  // (compared without regard to case; "" is the default value); EstablecerValor takes the type
  // and data of valor (not its nombre) and keeps the case of a name that already exists;
  // LeerValor fills all of valor. A missing value answers 2.
  Estado EstablecerValor(Clave clave, std::string_view nombre, const ValorDeClave& valor);
  Estado LeerValor(Clave clave, std::string_view nombre, ValorDeClave& valor);
  Estado BorrarValor(Clave clave, std::string_view nombre);
  // Deletes subclave and everything below it; an empty subclave deletes the key of clave itself.
  // The roots and HKEY_LOCAL_MACHINE\Software\Classes (and so Software) refuse with 5.
  Estado BorrarArbol(Clave clave, std::string_view subclave);
  // The values of the key, in the order they were first set.
  Estado ListarValores(Clave clave, std::vector<ValorDeClave>& valores);
  // Runs cuerpo in one transaction: committed when it returns true and the commit succeeds,
  // rolled back otherwise (kErrorCancelled when cuerpo said no). Calls inside it join that
  // transaction; a nested EnTransaccion is a savepoint that rolls back alone.
  Estado EnTransaccion(const std::function<bool()>& cuerpo);
  // The reads between them share one read transaction: one snapshot and one round of file
  // locks instead of one for each. Inside a transaction they join it. A write in between ends
  // the read transaction and the reads after it take a new one, so a write never starts from
  // an old snapshot; the read transaction never outlives the outermost pair.
  void EmpezarLecturas() override;
  void TerminarLecturas() override;

  // SQL statements run so far, for the tests that pin what an operation costs.
  std::uint64_t sentencias_ejecutadas() const;

 private:
  struct Impl;
  explicit Colmena(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace pelorin
