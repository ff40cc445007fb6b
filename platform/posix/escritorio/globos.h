#pragma once

// Extension to MIME type from the shared-mime-info globs2 files. Only simple "*.ext" globs name
// an extension. Among the globs of one extension the highest weight wins, then a case-sensitive
// glob that matches the case exactly (so "a.C" is C++ while "A.GIF" is still GIF), then the more
// important folder and the earlier line. __NOGLOBS__ drops a type's globs from less important
// folders.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pelorin::escritorio {

class Globos {
 public:
  // archivos: the globs2 files, most important first; missing ones are skipped.
  static Globos Leer(const std::vector<std::filesystem::path>& archivos);
  void Agregar(std::string_view texto, std::string_view origen, std::size_t nivel);

  // The type of extension (without its dot, in the case it was asked), or empty.
  std::string TipoDe(std::string_view extension) const;
  // Each extension once, in the case of its case-insensitive glob when it has one.
  std::vector<std::string> Extensiones() const;
  // The types a simple glob names, each once.
  const std::vector<std::string>& Tipos() const { return tipos_; }
  bool NombraTipo(std::string_view tipo) const;

 private:
  struct Globo {
    std::string extension;
    std::uint32_t tipo;  // into tipos_
    int peso;
    bool mayusculas_exactas;
    std::size_t nivel;
    std::size_t orden;
  };
  std::unordered_map<std::string, std::vector<Globo>> por_extension_;  // by folded extension
  std::vector<std::string> tipos_;
  std::unordered_map<std::string, std::uint32_t> indice_de_tipo_;  // by the type in lower case
  std::unordered_map<std::string, std::size_t> sin_globos_;            // type -> level of its __NOGLOBS__
  std::size_t lineas_ = 0;
};

}  // namespace pelorin::escritorio
