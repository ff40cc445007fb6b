#pragma once

// Which MIME types a type is a kind of, from the shared-mime-info subclasses files (a parent named
// by an alias taken for its canonical type), with the database's two implicit rules: every text/* type is a
// text/plain, and every type but the inode/* ones (folders, devices: nothing to read) is an
// application/octet-stream, the farthest ancestor of all. Applications for a type are those of
// the type, then those of its parents, nearest first.

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pelorin::escritorio {

class AliasDeTipos;

class Subclases {
 public:
  static Subclases Leer(const std::vector<std::filesystem::path>& archivos, const AliasDeTipos& alias);
  void Agregar(std::string_view texto, std::string_view origen, const AliasDeTipos& alias);

  // The ancestors of the canonical type tipo, nearest first, each once, tipo itself never.
  std::vector<std::string> Ancestros(std::string_view tipo) const;

 private:
  std::unordered_map<std::string, std::vector<std::string>> padres_;  // by the type in lower case
};

}  // namespace pelorin::escritorio
