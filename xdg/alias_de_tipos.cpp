#include "xdg/alias_de_tipos.h"

#include <algorithm>
#include <cstring>

#include "xdg/archivo_ini.h"
#include "xdg/lista_de_mimeapps.h"

namespace pelorin::xdg {

namespace {

// Beyond this many types asked one by one, indexing every line costs less than scanning again.
constexpr std::size_t kBusquedasSinIndice = 8;

bool EsTipo(std::string_view tipo) {
  const auto barra = tipo.find('/');
  return barra != 0 && barra != std::string_view::npos && barra + 1 < tipo.size() &&
         tipo.find(' ') == std::string_view::npos && tipo.find('\t') == std::string_view::npos;
}

// Whether the line's alias, the text up to its first blank, is tipo: told on its length and
// letters, without looking for the blank.
bool EsLineaDe(std::string_view linea, std::string_view tipo) {
  return linea.size() >= tipo.size() && (linea.size() == tipo.size() || linea[tipo.size()] == ' ') &&
         MismoTipo(linea.substr(0, tipo.size()), tipo);
}

// Setting bit 5 folds ASCII letters and keeps every other character of a type name apart, which
// is all a hash needs: equality still compares exactly. Types differ most in their length and
// their last letters, so the hash reads those: eight bytes at each end, as two words.
std::size_t Hash(std::string_view tipo) {
  const auto palabra = [&](std::size_t desde) {
    std::uint64_t valor = 0;
    std::memcpy(&valor, tipo.data() + desde, std::min<std::size_t>(8, tipo.size() - desde));
    return valor | 0x2020202020202020ull;
  };
  std::uint64_t hash =
      (palabra(0) * 0x9E3779B97F4A7C15ull) ^ palabra(tipo.size() > 8 ? tipo.size() - 8 : 0) ^ tipo.size();
  hash ^= hash >> 33;
  hash *= 0xBF58476D1CE4E5B9ull;
  return static_cast<std::size_t>(hash ^ (hash >> 29));
}

// Whether a line names canonico, ending in it after its first blank: its end is compared first,
// which rules out nearly every line without looking for the blank.
bool NombraA(std::string_view linea, std::string_view canonico) {
  return linea.size() > canonico.size() && linea[linea.size() - canonico.size() - 1] == ' ' &&
         MismoTipo(linea.substr(linea.size() - canonico.size()), canonico) && linea.front() != '#' &&
         linea.find(' ') == linea.size() - canonico.size() - 1;
}

}  // namespace

AliasDeTipos AliasDeTipos::Leer(const std::vector<std::string>& archivos) {
  AliasDeTipos alias;
  for (const auto& ruta : archivos)
    if (auto texto = LeerTexto(ruta)) alias.Agregar(std::move(*texto), ruta);
  return alias;
}

void AliasDeTipos::Agregar(Texto texto, std::string origen) {
  archivos_.push_back({std::move(texto), std::move(origen)});
  indexado_ = false;
  pares_.clear();
  huecos_.clear();
  buscados_.clear();
  alias_de_.clear();
  nombran_.clear();
}

std::optional<AliasDeTipos::Par> AliasDeTipos::ParDeLinea(std::string_view linea, const std::string& origen,
                                                          std::size_t numero) {
  const auto blanco = linea.find(' ');
  const std::string_view otro = linea.substr(0, blanco);
  const std::string_view canonico = blanco == std::string_view::npos ? std::string_view{} : linea.substr(blanco + 1);
  if (EsTipo(otro) && EsTipo(canonico)) return Par{otro, canonico};
  Avisar(origen + ":" + std::to_string(numero), "línea de aliases no válida; se ignora");
  return std::nullopt;
}

template <typename Usar>
void AliasDeTipos::Recorrer(std::optional<std::string_view> solo, Usar usar) const {
  for (const Archivo& archivo : archivos_) {
    Lineas lineas(archivo.texto);
    while (const auto linea = lineas.Siguiente()) {
      if (linea->empty() || linea->front() == '#' || (solo && !EsLineaDe(*linea, *solo))) continue;
      const auto par = ParDeLinea(*linea, archivo.origen, lineas.numero());
      if (par && !MismoTipo(par->alias, par->canonico) && !usar(*par)) return;
    }
  }
}

// One pass finds both what Canonico asks (alias's winning line, whose line checks stop there, as
// they would if the pass did) and what AliasDe asks later (the lines that name alias), so that a
// type asked for both costs one pass over the lines.
std::optional<AliasDeTipos::Par> AliasDeTipos::Buscar(std::string_view alias) const {
  std::optional<Par> hallado;
  std::vector<std::string_view> nombran;
  for (const Archivo& archivo : archivos_) {
    Lineas lineas(archivo.texto);
    while (const auto linea = lineas.Siguiente()) {
      if (linea->empty() || linea->front() == '#') continue;
      if (!hallado && EsLineaDe(*linea, alias)) {
        const auto par = ParDeLinea(*linea, archivo.origen, lineas.numero());
        if (par && !MismoTipo(par->alias, par->canonico)) hallado = par;
      }
      if (NombraA(*linea, alias)) nombran.push_back(linea->substr(0, linea->size() - alias.size() - 1));
    }
  }
  nombran_.insert_or_assign(ClaveDeTipo(alias), std::move(nombran));
  return hallado;
}

std::size_t AliasDeTipos::Hueco(std::string_view alias) const {
  const std::size_t mascara = huecos_.size() - 1;
  std::size_t hueco = Hash(alias) & mascara;
  while (huecos_[hueco] != 0 && !MismoTipo(pares_[huecos_[hueco] - 1].alias, alias)) hueco = (hueco + 1) & mascara;
  return hueco;
}

void AliasDeTipos::Indexar() const {
  if (indexado_) return;
  indexado_ = true;
  buscados_.clear();
  alias_de_.clear();
  Recorrer(std::nullopt, [&](Par par) {
    pares_.push_back(par);
    return true;
  });
  // At most half full, so a miss ends soon; of the lines of one alias only the first stays.
  std::size_t tam = 16;
  while (tam < 2 * pares_.size()) tam *= 2;
  huecos_.assign(tam, 0);
  std::size_t quedan = 0;
  for (std::size_t i = 0; i < pares_.size(); ++i) {
    const std::size_t hueco = Hueco(pares_[i].alias);
    if (huecos_[hueco] != 0) continue;
    pares_[quedan++] = pares_[i];
    huecos_[hueco] = static_cast<std::uint32_t>(quedan);
  }
  pares_.resize(quedan);
}

std::string_view AliasDeTipos::Canonico(std::string_view tipo) const {
  if (archivos_.empty()) return tipo;
  if (!indexado_ && buscados_.size() >= kBusquedasSinIndice) Indexar();
  if (indexado_) {
    const std::uint32_t par = huecos_[Hueco(tipo)];
    return par == 0 ? tipo : pares_[par - 1].canonico;
  }
  auto [buscado, nuevo] = buscados_.try_emplace(ClaveDeTipo(tipo));
  if (nuevo) buscado->second = Buscar(tipo);
  return buscado->second ? buscado->second->canonico : tipo;
}

// Asked for a few types a run, so not worth an index of its own. Before the index, a line
// that names canonico counts only when it is its alias's winning line.
std::vector<std::string_view> AliasDeTipos::AliasDe(std::string_view canonico) const {
  std::vector<std::string_view> alias;
  if (indexado_) {
    for (const Par& par : pares_)
      if (MismoTipo(par.canonico, canonico)) alias.push_back(par.alias);
    return alias;
  }
  const auto [hechos, nuevos] = alias_de_.try_emplace(ClaveDeTipo(canonico));
  if (nuevos) hechos->second = Nombrados(canonico);
  return hechos->second;
}

std::vector<std::string_view> AliasDeTipos::Nombrados(std::string_view canonico) const {
  std::vector<std::string_view> alias;
  std::vector<std::string_view> candidatos;
  if (const auto hechos = nombran_.find(ClaveDeTipo(canonico)); hechos != nombran_.end()) {
    candidatos = hechos->second;
  } else {
    for (const Archivo& archivo : archivos_) {
      Lineas lineas(archivo.texto);
      while (const auto linea = lineas.Siguiente())
        if (NombraA(*linea, canonico)) candidatos.push_back(linea->substr(0, linea->size() - canonico.size() - 1));
    }
  }
  for (const std::string_view otro : candidatos) {
    const auto ganador = [&]() -> std::optional<Par> {
      auto [buscado, nuevo] = buscados_.try_emplace(ClaveDeTipo(otro));
      if (nuevo) buscado->second = Buscar(otro);
      return buscado->second;
    }();
    if (ganador && MismoTipo(ganador->canonico, canonico) &&
        std::none_of(alias.begin(), alias.end(), [&](std::string_view ya) { return MismoTipo(ya, ganador->alias); }))
      alias.push_back(ganador->alias);
  }
  return alias;
}

}  // namespace pelorin::xdg
