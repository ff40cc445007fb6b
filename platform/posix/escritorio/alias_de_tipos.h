#pragma once

// The other names of MIME types, from the shared-mime-info aliases files ("alias canonical" per
// line). A type is looked up, associated and shown by its canonical name: an entry or a list
// that names an alias is about the canonical type. The most important folder's line for an
// alias wins; one lookup resolves it, as the database never points an alias at another alias.
// File mode reads the whole file for the subclasses' and lists' sake, so it is indexed without
// a copy of each name, in one open-addressing table of line numbers.

#include <cstddef>
#include <filesystem>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <vector>

namespace pelorin::escritorio {

class AliasDeTipos {
 public:
  AliasDeTipos() = default;
  // The names point into the texts kept here: moved, never copied.
  AliasDeTipos(AliasDeTipos&&) = default;
  AliasDeTipos& operator=(AliasDeTipos&&) = default;
  AliasDeTipos(const AliasDeTipos&) = delete;
  AliasDeTipos& operator=(const AliasDeTipos&) = delete;

  // archivos: the aliases files, most important first; missing ones are skipped.
  static AliasDeTipos Leer(const std::vector<std::filesystem::path>& archivos);
  // Adds the text of a less important file than those added so far.
  void Agregar(std::string texto, std::string_view origen);

  // The canonical type of tipo, or tipo itself when it is no alias: a view of tipo then, so it
  // lasts as long as tipo does.
  std::string_view Canonico(std::string_view tipo) const;
  // The aliases of a canonical type, as written, in no particular order.
  std::vector<std::string_view> AliasDe(std::string_view canonico) const;

 private:
  struct Par {
    std::string_view alias;
    std::string_view canonico;
  };

  // The slot of alias in huecos_: where it is, or the empty one where it would go.
  std::size_t Hueco(std::string_view alias) const;

  std::list<std::string> textos_;  // what the names below point into
  std::vector<Par> pares_;         // the first line of each alias, in order of importance
  std::vector<std::uint32_t> huecos_;  // 0 empty, else 1 + the index of its pair
};

}  // namespace pelorin::escritorio
