#include "platform/posix/escritorio/carpeta_de_aplicaciones.h"

#include "platform/posix/escritorio/archivo_ini.h"

namespace pelorin::escritorio {

namespace {

bool EsArchivo(const std::filesystem::path& ruta) {
  std::error_code ec;
  return std::filesystem::is_regular_file(ruta, ec);
}

// The id's dashes may stand for folders: "a-b-c.desktop" can be a/b-c.desktop or a-b/c.desktop.
std::optional<std::filesystem::path> BuscarEn(const std::filesystem::path& carpeta, std::string_view nombre) {
  if (EsArchivo(carpeta / nombre)) return carpeta / nombre;
  for (auto guion = nombre.find('-'); guion != std::string_view::npos; guion = nombre.find('-', guion + 1)) {
    const auto sub = carpeta / nombre.substr(0, guion);
    std::error_code ec;
    if (!std::filesystem::is_directory(sub, ec)) continue;
    if (auto ruta = BuscarEn(sub, nombre.substr(guion + 1))) return ruta;
  }
  return std::nullopt;
}

}  // namespace

const std::optional<IdsPorTipo>& CarpetaDeAplicaciones::Cache() {
  if (cache_leida_) return cache_;
  cache_leida_ = true;
  const auto ruta = carpeta_ / "mimeinfo.cache";
  const auto texto = LeerArchivo(ruta);
  if (!texto) return cache_;
  cache_.emplace();
  for (auto& entrada : LeerIni(*texto, ruta.string())) {
    if (entrada.grupo != "MIME Cache") continue;
    auto& ids = (*cache_)[ClaveDeTipo(entrada.clave)];
    for (auto& id : PartirLista(entrada.valor)) ids.push_back(std::move(id));
  }
  return cache_;
}

std::optional<std::filesystem::path> CarpetaDeAplicaciones::Buscar(std::string_view id) {
  if (listada_) {
    const auto encontrada = todas_.find(std::string(id));
    if (encontrada == todas_.end()) return std::nullopt;
    return encontrada->second;
  }
  if (id.empty() || id.find('/') != std::string_view::npos) return std::nullopt;
  return BuscarEn(carpeta_, id);
}

const std::map<std::string, std::filesystem::path>& CarpetaDeAplicaciones::Todas() {
  if (listada_) return todas_;
  listada_ = true;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(carpeta_, ec); !ec && it != std::filesystem::recursive_directory_iterator();
       it.increment(ec)) {
    if (it->path().extension() != ".desktop" || !EsArchivo(it->path())) continue;
    std::string id = it->path().lexically_relative(carpeta_).string();
    for (char& c : id)
      if (c == '/') c = '-';
    todas_.emplace(std::move(id), it->path());
  }
  return todas_;
}

}  // namespace pelorin::escritorio
