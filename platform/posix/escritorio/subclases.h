#pragma once

// Which MIME types a type is a kind of, from the shared-mime-info subclasses files, with the one
// implicit rule that matters for opening files: every text/* type is a text/plain. Applications
// for a type are those of the type, then those of its parents, nearest first.

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pelorin::escritorio {

class Subclases {
 public:
  static Subclases Leer(const std::vector<std::filesystem::path>& archivos);
  void Agregar(std::string_view texto, std::string_view origen);

  // The ancestors of tipo, nearest first, each once, tipo itself never.
  std::vector<std::string> Ancestros(std::string_view tipo) const;

 private:
  std::unordered_map<std::string, std::vector<std::string>> padres_;  // by the type in lower case
};

}  // namespace pelorin::escritorio
