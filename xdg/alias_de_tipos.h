#pragma once

// The other names of MIME types, from the shared-mime-info aliases files ("alias canonical" per
// line). A type is looked up, associated and shown by its canonical name: an entry or a list
// that names an alias is about the canonical type. The most important folder's first valid line
// for an alias wins; one lookup resolves it, as the database never points an alias at another
// alias. File mode asks about a few types, so each is found by scanning the lines for it, and
// only the lines about it are checked; after a few such types, or when Indexar asks for it (the
// catalog), every line is checked and indexed at once, without a copy of any name.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "xdg/archivo_ini.h"

namespace pelorin::xdg {

class AliasDeTipos {
 public:
  AliasDeTipos() = default;
  // The names point into the texts kept here: moved, never copied.
  AliasDeTipos(AliasDeTipos&&) = default;
  AliasDeTipos& operator=(AliasDeTipos&&) = default;
  AliasDeTipos(const AliasDeTipos&) = delete;
  AliasDeTipos& operator=(const AliasDeTipos&) = delete;

  // archivos: the aliases files, most important first; missing ones are skipped.
  static AliasDeTipos Leer(const std::vector<std::string>& archivos);
  // Adds the text of a less important file than those added so far.
  void Agregar(std::string_view texto, std::string origen) { Agregar(Texto(texto), std::move(origen)); }
  void Agregar(Texto texto, std::string origen);

  // The canonical type of tipo, or tipo itself when it is no alias: a view of tipo then, so it
  // lasts as long as tipo does.
  std::string_view Canonico(std::string_view tipo) const;
  // The aliases of a canonical type, as their winning lines write them, in no particular order.
  std::vector<std::string_view> AliasDe(std::string_view canonico) const;
  // Checks every line, with a warning for each bad one, and indexes them all.
  void Indexar() const;

 private:
  struct Archivo {
    Texto texto;
    std::string origen;
  };
  struct Par {
    std::string_view alias;
    std::string_view canonico;
  };

  // The alias and the type of one line; nothing, after a warning naming origen and the line's
  // number, when they are not two types.
  static std::optional<Par> ParDeLinea(std::string_view linea, const std::string& origen, std::size_t numero);
  // Calls usar(par) for each valid line, in order of importance, and warns of each bad one;
  // solo, when given, passes over every line whose alias is not it (as its lines are the
  // only ones read, the others are not checked). usar returns whether to go on.
  template <typename Usar>
  void Recorrer(std::optional<std::string_view> solo, Usar usar) const;
  // The winning line of alias, found by scanning; nothing when it is no alias. The same pass
  // keeps the lines that name alias, for Nombrados.
  std::optional<Par> Buscar(std::string_view alias) const;
  // The aliases whose winning lines name canonico, found by scanning.
  std::vector<std::string_view> Nombrados(std::string_view canonico) const;
  // The slot of alias in huecos_: where it is, or the empty one where it would go.
  std::size_t Hueco(std::string_view alias) const;

  std::list<Archivo> archivos_;  // what the names below point into
  mutable bool indexado_ = false;
  mutable std::vector<Par> pares_;             // the winning line of each alias, once indexed
  mutable std::vector<std::uint32_t> huecos_;  // 0 empty, else 1 + the index of its pair
  mutable std::unordered_map<std::string, std::optional<Par>> buscados_;             // before that, by the folded type
  mutable std::unordered_map<std::string, std::vector<std::string_view>> alias_de_;  // likewise
  // The aliases whose lines name a type, found by the pass of Buscar: by the folded type.
  mutable std::unordered_map<std::string, std::vector<std::string_view>> nombran_;
};

}  // namespace pelorin::xdg
