#include "xdg/carpeta_de_aplicaciones.h"

#include <algorithm>

#include "xdg/alias_de_tipos.h"
#include "xdg/archivo_ini.h"

namespace pelorin::xdg {

namespace {

// Beyond this many types asked one by one, placing every line once costs less than scanning again.
constexpr std::size_t kBusquedasSinIndice = 8;

bool EsArchivo(const std::filesystem::path& ruta) {
  std::error_code ec;
  return std::filesystem::is_regular_file(ruta, ec);
}

// The id's dashes may stand for folders: "a-b-c.desktop" can be a/b-c.desktop or a-b/c.desktop.
// The file is read as it is looked for, so finding it costs no call of its own.
std::optional<CarpetaDeAplicaciones::Hallada> BuscarEn(const std::filesystem::path& carpeta, std::string_view nombre) {
  // Joined as text: a path object would take the whole path apart again for each id.
  std::string ruta = carpeta.native() + "/" + std::string(nombre);
  if (auto leido = LeerSiEsArchivo(ruta); leido.es_archivo)
    return CarpetaDeAplicaciones::Hallada{std::move(ruta), std::move(leido.texto)};
  // A folder has a name: a leading dash stands for none.
  for (auto guion = nombre.find('-', 1); guion != std::string_view::npos; guion = nombre.find('-', guion + 1)) {
    const auto sub = carpeta / nombre.substr(0, guion);
    std::error_code ec;
    if (!std::filesystem::is_directory(sub, ec)) continue;
    if (auto ruta = BuscarEn(sub, nombre.substr(guion + 1))) return ruta;
  }
  return std::nullopt;
}

}  // namespace

bool CarpetaDeAplicaciones::TieneCache() {
  if (!cache_leida_) cache_ = LeerTexto(EnCarpeta(carpeta_, "mimeinfo.cache"));
  cache_leida_ = true;
  return cache_.has_value();
}

template <typename Filtro, typename Usar>
void CarpetaDeAplicaciones::RecorrerLaCache(Filtro filtro, Usar usar) const {
  const std::string_view todo = *cache_;
  std::string_view texto = todo;
  bool en_grupo = false;
  while (!texto.empty()) {
    const auto fin = texto.find('\n');
    std::string_view linea = texto.substr(0, fin);
    const std::size_t inicio = static_cast<std::size_t>(linea.data() - todo.data());
    texto.remove_prefix(fin == std::string_view::npos ? texto.size() : fin + 1);
    if (!linea.empty() && linea.front() == '[') {
      en_grupo = linea.substr(0, linea.find_last_not_of(" \t\r") + 1) == "[MIME Cache]";
      continue;
    }
    if (!en_grupo || !filtro(linea)) continue;
    const auto igual = linea.find('=');
    if (igual == std::string_view::npos) continue;
    // The type is all there is before the '=', blanks after it aside.
    std::size_t largo = igual;
    while (largo > 0 && (linea[largo - 1] == ' ' || linea[largo - 1] == '\t')) --largo;
    usar(LineaDeCache{inicio, largo, inicio + igual + 1, linea.find_last_not_of(" \t\r") - igual});
  }
}

const std::vector<CarpetaDeAplicaciones::LineaDeCache>& CarpetaDeAplicaciones::LineasDeLaCache() {
  if (lineas_) return *lineas_;
  lineas_.emplace();
  RecorrerLaCache([](std::string_view) { return true; }, [&](const LineaDeCache& linea) { lineas_->push_back(linea); });
  return *lineas_;
}

const std::vector<std::string>& CarpetaDeAplicaciones::IdsDeLaCache(std::string_view tipo, const AliasDeTipos& alias) {
  const auto [hecha, nueva] = por_tipo_.try_emplace(ClaveDeTipo(tipo));
  std::vector<std::string>& ids = hecha->second;
  if (!nueva || !TieneCache()) return ids;
  std::vector<std::string_view> buscadas{tipo};
  for (const auto& otro : alias.AliasDe(tipo)) buscadas.push_back(otro);
  const std::string_view texto = *cache_;
  const auto usar = [&](const LineaDeCache& linea) {
    const std::string_view suyo = texto.substr(linea.tipo, linea.largo_del_tipo);
    if (std::none_of(buscadas.begin(), buscadas.end(), [&](std::string_view b) { return MismoTipo(suyo, b); })) return;
    for (auto& id : PartirLista(texto.substr(linea.ids, linea.largo_de_los_ids))) ids.push_back(std::move(id));
  };
  // The first few types scan the text for their lines; after them every line is placed once.
  if (!lineas_ && por_tipo_.size() <= kBusquedasSinIndice) {
    // A line whose type is one of buscadas has that one's letters, and then its '=' or a blank.
    RecorrerLaCache(
        [&](std::string_view linea) {
          return std::any_of(buscadas.begin(), buscadas.end(), [&](std::string_view b) {
            if (linea.size() <= b.size()) return false;
            const char tras = linea[b.size()];
            return (tras == '=' || tras == ' ' || tras == '\t') && MismoTipo(linea.substr(0, b.size()), b);
          });
        },
        usar);
    return ids;
  }
  for (const LineaDeCache& linea : LineasDeLaCache()) usar(linea);
  return ids;
}

std::vector<std::string> CarpetaDeAplicaciones::TiposDeLaCache() {
  std::vector<std::string> tipos;
  if (!TieneCache()) return tipos;
  for (const auto& entrada : LeerIni(*cache_, EnCarpeta(carpeta_, "mimeinfo.cache")))
    if (entrada.grupo == "MIME Cache" && !PartirLista(entrada.valor).empty()) tipos.push_back(entrada.clave);
  return tipos;
}

std::optional<CarpetaDeAplicaciones::Hallada> CarpetaDeAplicaciones::Buscar(std::string_view id) {
  if (listada_) {
    const auto encontrada = todas_.find(std::string(id));
    if (encontrada == todas_.end()) return std::nullopt;
    return Hallada{encontrada->second.native(), LeerTexto(encontrada->second.native())};
  }
  if (id.empty() || id.find('/') != std::string_view::npos) return std::nullopt;
  return BuscarEn(carpeta_, id);
}

const std::map<std::string, std::filesystem::path>& CarpetaDeAplicaciones::Todas() {
  if (listada_) return todas_;
  listada_ = true;
  std::error_code ec;
  // A subfolder the user may not open (one made by root for a vendor, say) holds nothing for
  // them; the walk goes on past it rather than ending there.
  for (auto it = std::filesystem::recursive_directory_iterator(
           carpeta_, std::filesystem::directory_options::skip_permission_denied, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->path().extension() != ".desktop" || !EsArchivo(it->path())) continue;
    std::string id = it->path().lexically_relative(carpeta_).string();
    for (char& c : id)
      if (c == '/') c = '-';
    todas_.emplace(std::move(id), it->path());
  }
  return todas_;
}

}  // namespace pelorin::xdg
