#pragma once

// Extension to MIME type from the shared-mime-info globs2 files. Only simple "*.ext" globs name
// an extension. Among the globs of one extension the highest weight wins, then a case-sensitive
// glob that matches the case exactly (so "a.C" is C++ while "A.GIF" is still GIF), then the more
// important folder and the earlier line. __NOGLOBS__ drops a type's globs from less important
// folders. One extension is looked up by scanning the files' lines for it; the index of every
// glob is built only when all of them are asked for (the catalog).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "xdg/archivo_ini.h"

namespace pelorin::xdg {

class PatronesDeTipos {
 public:
  // archivos: the globs2 files, most important first; missing ones are skipped.
  static PatronesDeTipos Leer(const std::vector<std::string>& archivos);
  // Adds the text of a less important file than those added so far.
  void Agregar(std::string_view texto, std::string origen) { Agregar(Texto(texto), std::move(origen)); }
  void Agregar(Texto texto, std::string origen);

  // The type of extension (without its dot, in the case it was asked), or empty.
  std::string TipoDe(std::string_view extension) const;
  // Each extension once, in the case of its case-insensitive glob when it has one.
  std::vector<std::string> Extensiones() const;
  // The types a simple glob names, each once.
  const std::vector<std::string>& Tipos() const;
  bool NombraTipo(std::string_view tipo) const;

 private:
  struct Patron {
    std::string extension;
    std::uint32_t tipo;  // into Indice::tipos
    int peso;
    bool mayusculas_exactas;
  };
  struct Indice {
    std::unordered_map<std::string, std::vector<Patron>> por_extension;  // by folded extension, as read
    std::vector<std::string> tipos;
    std::unordered_map<std::string, std::uint32_t> indice_de_tipo;  // by the type in lower case
  };
  struct Archivo {
    Texto texto;
    std::string origen;
  };

  // Calls usar(globo, tipo) for every simple glob that __NOGLOBS__ leaves, in order of
  // importance; solo, when given, skips early every line whose glob is not "*." + solo.
  template <typename Usar>
  void Recorrer(std::optional<std::string_view> solo, Usar usar) const;
  const Indice& indice() const;

  std::vector<Archivo> archivos_;
  mutable std::optional<Indice> indice_;
};

}  // namespace pelorin::xdg
