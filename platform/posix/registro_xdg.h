#pragma once

// The registry Pelorin reads on Linux: the hive, with the desktop's own file types (see
// xdg/claves_xdg.h) shown read-only under HKEY_CLASSES_ROOT. The two merge key
// by key: a key's subkeys are those of both, listed once each in the registry's order, and a
// value set in the hive hides the desktop's. Every write goes to the hive, so what Asociar adds
// to a type's shell key sits beside the desktop's verbs. Keys reached through any other root
// are the hive's alone. A hive that cannot be read still shows the desktop.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "hive/colmena.h"
#include "seam/registro.h"
#include "xdg/claves_xdg.h"

namespace pelorin {

class RegistroXdg final : public Registro {
 public:
  RegistroXdg(Colmena& colmena, xdg::ClavesXdg& vista) : colmena_(colmena), vista_(vista) {}
  ~RegistroXdg() override;
  RegistroXdg(const RegistroXdg&) = delete;
  RegistroXdg& operator=(const RegistroXdg&) = delete;

  Estado RegOpenKeyA(Clave clave, std::string_view subclave, Clave& abierta) override;
  Estado RegCreateKeyA(Clave clave, std::string_view subclave, Clave& abierta) override;
  Estado RegCloseKey(Clave clave) override;
  Estado RegEnumKeyA(Clave clave, std::uint32_t indice, std::string& buffer, std::uint32_t tam) override;
  Estado RegQueryValueA(Clave clave, std::string_view subclave, std::string& buffer, std::int32_t& tam) override;
  Estado RegSetValueA(Clave clave, std::string_view subclave, std::uint32_t tipo, std::string_view texto,
                      std::uint32_t longitud) override;
  Estado RegDeleteKeyA(Clave clave, std::string_view subclave) override;
  // A desktop entry's Name, for a verb the desktop has; none for the hive's own verbs.
  std::string NombreDelPrograma(std::string_view verbo) override;
  // The desktop's part is read in memory; the hive's reads gain from the group, and within it a
  // type the hive does not have is asked of it once, not once for each of its verbs.
  void EmpezarLecturas() override;
  void TerminarLecturas() override;

 private:
  // A key reached from HKEY_CLASSES_ROOT: its path, and the hive's handle when the hive had it
  // at open time (0: only the desktop had it, and the hive is asked by path each time).
  struct Abierta {
    xdg::RutaDeClave ruta;
    Clave colmena = 0;
    bool en_uso = false;
    // The merged subkeys of a walk in progress, kept while nothing was written, and the folded
    // names the hive had among them (whole when the hive listed them all), so that reading the
    // values a walk found asks the hive only about its own.
    std::vector<std::string> hijos;
    std::unordered_set<std::string> en_colmena;
    bool colmena_entera = false;
    std::uint64_t generacion = 0;
    std::uint64_t siguiente = 0;
  };

  Abierta* Nuestra(Clave clave);
  Clave Nueva(xdg::RutaDeClave ruta, Clave colmena);
  // Where to ask the hive for subclave below a key of ours: a handle and a path from it.
  std::pair<Clave, std::string> EnLaColmena(const Abierta& base, std::string_view subclave) const;
  Estado Abrir(Clave clave, std::string_view subclave, bool crear, Clave& abierta);
  Estado Hijos(Abierta& abierta);
  bool FaltaEnLaColmena(const Abierta& abierta, std::string_view subclave) const;
  // Within a group of reads, whether the hive is known to lack the first key of camino below
  // HKEY_CLASSES_ROOT; AnotarRaiz asks the hive that once, after it missed a path below the key.
  // What is known is forgotten at any write.
  bool SinRaiz(Clave desde, std::string_view camino);
  void AnotarRaiz(Clave desde, std::string_view camino);
  Estado LeerDeLaColmena(Clave desde, const std::string& camino, std::string& buffer, std::int32_t& tam);
  Estado AbrirEnLaColmena(Clave desde, const std::string& camino, Clave& abierta);

  Colmena& colmena_;
  xdg::ClavesXdg& vista_;
  std::vector<Abierta> abiertas_;
  Abierta raiz_;  // HKEY_CLASSES_ROOT itself
  std::uint64_t generacion_ = 1;
  std::size_t lecturas_ = 0;                      // groups of reads open
  std::unordered_map<std::string, bool> raices_;  // by the folded first name: whether the hive has it
  std::uint64_t generacion_de_raices_ = 0;
};

}  // namespace pelorin
