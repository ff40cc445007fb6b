#pragma once

// Which MIME types a type is a kind of, from the shared-mime-info subclasses files (a parent named
// by an alias taken for its canonical type), with the database's two implicit rules: every text/* type is a
// text/plain, and every type but the inode/* ones (folders, devices: nothing to read) is an
// application/octet-stream, the farthest ancestor of all. Applications for a type are those of
// the type, then those of its parents, nearest first. A run asks for the parents of a few types,
// so each type's lines are found when it is asked for, and only they are checked; Comprobar
// checks every line (the catalog, which reads every file whole).

#include <filesystem>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "xdg/archivo_ini.h"

namespace pelorin::xdg {

class AliasDeTipos;

class Subclases {
 public:
  // alias must outlive this.
  explicit Subclases(const AliasDeTipos& alias) : alias_(&alias) {}
  // The parents point into the texts kept here: moved, never copied.
  Subclases(Subclases&&) = default;
  Subclases& operator=(Subclases&&) = default;
  Subclases(const Subclases&) = delete;
  Subclases& operator=(const Subclases&) = delete;

  static Subclases Leer(const std::vector<std::string>& archivos, const AliasDeTipos& alias);
  // Adds the text of a less important file than those added so far.
  void Agregar(std::string_view texto, std::string origen) { Agregar(Texto(texto), std::move(origen)); }
  void Agregar(Texto texto, std::string origen);

  // The ancestors of the canonical type tipo, nearest first, each once, tipo itself never.
  std::vector<std::string> Ancestros(std::string_view tipo) const;
  // Warns of every bad line.
  void Comprobar() const;

 private:
  struct Archivo {
    Texto texto;
    std::string origen;
  };

  // Calls usar(padre) for each valid line of hijo (of every type when empty), in the files'
  // order, and warns of each bad line it reads.
  template <typename Usar>
  void Recorrer(std::string_view hijo, Usar usar) const;
  // The parents tipo's own lines give, as written, each once by its canonical name.
  const std::vector<std::string_view>& Padres(std::string_view tipo) const;

  const AliasDeTipos* alias_;
  std::list<Archivo> archivos_;                                                    // what the parents point into
  mutable std::unordered_map<std::string, std::vector<std::string_view>> padres_;  // by the type in lower case
};

}  // namespace pelorin::xdg
