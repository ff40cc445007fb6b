#pragma once

// One "applications" folder of the data folders: where its desktop ids lie, and its
// mimeinfo.cache when it has one. Desktop ids name the path below the folder with '/' turned
// into '-', so "kde/foo.desktop" is "kde-foo.desktop".

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "xdg/archivo_ini.h"
#include "xdg/lista_de_mimeapps.h"

namespace pelorin::xdg {

class CarpetaDeAplicaciones {
 public:
  explicit CarpetaDeAplicaciones(std::filesystem::path carpeta) : carpeta_(std::move(carpeta)) {}

  const std::filesystem::path& carpeta() const { return carpeta_; }
  // Whether the folder has a mimeinfo.cache, read once.
  bool TieneCache();
  // The ids the cache gives the canonical type tipo and its aliases, in the cache's order; only
  // their lines are taken apart, once.
  const std::vector<std::string>& IdsDeLaCache(std::string_view tipo, const AliasDeTipos& alias);
  // Every type the cache names with an id.
  std::vector<std::string> TiposDeLaCache();
  // The file of id in this folder, and its text (nothing when it cannot be read).
  struct Hallada {
    std::string ruta;
    std::optional<Texto> texto;
  };
  std::optional<Hallada> Buscar(std::string_view id);
  // Every entry of the folder, by id, read once.
  const std::map<std::string, std::filesystem::path>& Todas();

 private:
  // A [MIME Cache] line, as places in the cache's text.
  struct LineaDeCache {
    std::size_t tipo, largo_del_tipo;
    std::size_t ids, largo_de_los_ids;
  };
  // Calls usar(linea) for each [MIME Cache] line with a '=' that filtro(line) lets through, in
  // order; filtro is asked before the line is taken apart.
  template <typename Filtro, typename Usar>
  void RecorrerLaCache(Filtro filtro, Usar usar) const;
  // Taken apart once, when the types asked for are more than a few, rather than at every type.
  const std::vector<LineaDeCache>& LineasDeLaCache();

  std::filesystem::path carpeta_;
  bool cache_leida_ = false;
  std::optional<Texto> cache_;
  std::optional<std::vector<LineaDeCache>> lineas_;
  std::unordered_map<std::string, std::vector<std::string>> por_tipo_;
  bool listada_ = false;
  std::map<std::string, std::filesystem::path> todas_;
};

}  // namespace pelorin::xdg
