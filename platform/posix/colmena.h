#pragma once

// The registry of the Linux build: a hive in one SQLite database, with the Win32 behaviour the
// program relies on (case-insensitive names that keep their case, sorted enumeration, Win32
// statuses, HKEY_CLASSES_ROOT as a view of HKEY_LOCAL_MACHINE\Software\Classes).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "registry/registro.h"

namespace pelorin {

// A named value of a key; the empty name is the default value. Text types hold UTF-8 without
// a terminator; other types hold their raw bytes.
struct ValorDeClave {
  std::string nombre;
  std::uint32_t tipo = kRegSz;
  std::string datos;
};

class Colmena final : public Registro {
 public:
  // $XDG_CONFIG_HOME/pelorin/registro.db, or ~/.config/pelorin/registro.db.
  static std::filesystem::path RutaPorDefecto();

  // Opens the hive at ruta, creating it (folder 0700, file 0600) when missing. A file that
  // cannot be read as a hive is never overwritten: the hive opens broken, every call fails,
  // and error says why.
  static std::unique_ptr<Colmena> Abrir(const std::filesystem::path& ruta, std::string& error);

  ~Colmena() override;

  Estado RegOpenKeyA(Clave clave, std::string_view subclave, Clave& abierta) override;
  Estado RegCreateKeyA(Clave clave, std::string_view subclave, Clave& abierta) override;
  Estado RegCloseKey(Clave clave) override;
  Estado RegEnumKeyA(Clave clave, std::uint32_t indice, std::string& buffer, std::uint32_t tam) override;
  Estado RegQueryValueA(Clave clave, std::string_view subclave, std::string& buffer, std::int32_t& tam) override;
  Estado RegSetValueA(Clave clave, std::string_view subclave, std::uint32_t tipo, std::string_view texto,
                      std::uint32_t longitud) override;
  Estado RegDeleteKeyA(Clave clave, std::string_view subclave) override;

  // Beyond the seven calls, for pelorin-reg and the settings store.
  Estado EstablecerValor(Clave clave, std::string_view nombre, const ValorDeClave& valor);
  Estado LeerValor(Clave clave, std::string_view nombre, ValorDeClave& valor);
  Estado BorrarValor(Clave clave, std::string_view nombre);
  // Deletes subclave and everything below it.
  Estado BorrarArbol(Clave clave, std::string_view subclave);
  Estado ListarValores(Clave clave, std::vector<ValorDeClave>& valores);
  // Runs cuerpo in one transaction: committed when it returns true and the commit succeeds,
  // rolled back otherwise. Calls inside it join that transaction.
  Estado EnTransaccion(const std::function<bool()>& cuerpo);

 private:
  struct Impl;
  explicit Colmena(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace pelorin
