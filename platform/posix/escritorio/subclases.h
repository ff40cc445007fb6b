#pragma once

// Which MIME types a type is a kind of, from the shared-mime-info subclasses files (a parent named
// by an alias taken for its canonical type), with the database's two implicit rules: every text/* type is a
// text/plain, and every type but the inode/* ones (folders, devices: nothing to read) is an
// application/octet-stream, the farthest ancestor of all. Applications for a type are those of
// the type, then those of its parents, nearest first. A run asks for the parents of a few types,
// so the lines are only checked and kept as they are, and a type's are found when asked.

#include <filesystem>
#include <list>
#include <string>
#include <string_view>
#include <vector>

namespace pelorin::escritorio {

class AliasDeTipos;

class Subclases {
 public:
  // alias must outlive this.
  explicit Subclases(const AliasDeTipos& alias) : alias_(&alias) {}
  // The lines point into the texts kept here: moved, never copied.
  Subclases(Subclases&&) = default;
  Subclases& operator=(Subclases&&) = default;
  Subclases(const Subclases&) = delete;
  Subclases& operator=(const Subclases&) = delete;

  static Subclases Leer(const std::vector<std::filesystem::path>& archivos, const AliasDeTipos& alias);
  // Adds the text of a less important file than those added so far.
  void Agregar(std::string texto, std::string_view origen);

  // The ancestors of the canonical type tipo, nearest first, each once, tipo itself never.
  std::vector<std::string> Ancestros(std::string_view tipo) const;

 private:
  struct Linea {
    std::string_view hijo;
    std::string_view padre;  // as written
  };

  const AliasDeTipos* alias_;
  std::list<std::string> textos_;  // what the lines point into
  std::vector<Linea> lineas_;      // in the files' order
};

}  // namespace pelorin::escritorio
