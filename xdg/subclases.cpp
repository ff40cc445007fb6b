#include "xdg/subclases.h"

#include <algorithm>
#include <unordered_set>

#include "xdg/alias_de_tipos.h"
#include "xdg/archivo_ini.h"
#include "xdg/lista_de_mimeapps.h"

namespace pelorin::xdg {

namespace {

constexpr std::string_view kFlujo = "application/octet-stream";

}  // namespace

Subclases Subclases::Leer(const std::vector<std::string>& archivos, const AliasDeTipos& alias) {
  Subclases subclases(alias);
  for (const auto& ruta : archivos)
    if (auto texto = LeerTexto(ruta)) subclases.Agregar(std::move(*texto), ruta);
  return subclases;
}

void Subclases::Agregar(Texto texto, std::string origen) {
  archivos_.push_back({std::move(texto), std::move(origen)});
  padres_.clear();
}

template <typename Usar>
void Subclases::Recorrer(std::string_view hijo, Usar usar) const {
  for (const Archivo& archivo : archivos_) {
    Lineas lineas(archivo.texto);
    while (const auto siguiente = lineas.Siguiente()) {
      const std::string_view linea = *siguiente;
      if (linea.empty() || linea.front() == '#') continue;
      // A line is hijo's when hijo is all there is before its first blank: told on its length
      // and letters, without looking for the blank.
      if (!hijo.empty() && (linea.size() < hijo.size() || (linea.size() > hijo.size() && linea[hijo.size()] != ' ') ||
                            !MismoTipo(linea.substr(0, hijo.size()), hijo)))
        continue;
      const auto blanco = linea.find(' ');
      const std::string_view suyo = linea.substr(0, blanco);
      const std::string_view padre = blanco == std::string_view::npos ? std::string_view{} : linea.substr(blanco + 1);
      if (!hijo.empty() && suyo.size() != hijo.size()) continue;
      if (suyo.find('/') == std::string_view::npos || padre.find('/') == std::string_view::npos ||
          padre.find(' ') != std::string_view::npos) {
        Avisar(archivo.origen + ":" + std::to_string(lineas.numero()), "línea de subclasses no válida; se ignora");
        continue;
      }
      usar(padre);
    }
  }
}

const std::vector<std::string_view>& Subclases::Padres(std::string_view tipo) const {
  const auto [hechos, nuevos] = padres_.try_emplace(ClaveDeTipo(tipo));
  if (!nuevos) return hechos->second;
  // The database writes each type by its canonical name, but a parent as the package named it.
  std::vector<std::string_view>& padres = hechos->second;
  Recorrer(tipo, [&](std::string_view padre) {
    const std::string_view canonico = alias_->Canonico(padre);
    if (std::find(padres.begin(), padres.end(), canonico) == padres.end()) padres.push_back(canonico);
  });
  return padres;
}

void Subclases::Comprobar() const {
  Recorrer({}, [](std::string_view) {});
}

std::vector<std::string> Subclases::Ancestros(std::string_view tipo) const {
  std::vector<std::string> ancestros;
  // octet-stream goes last whoever names it, being the parent of everything.
  std::unordered_set<std::string> vistos{ClaveDeTipo(tipo), std::string(kFlujo)};
  const auto agregar = [&](std::string_view padre) {
    if (vistos.insert(ClaveDeTipo(padre)).second) ancestros.emplace_back(padre);
  };
  // Breadth first, so a nearer parent comes before a farther one.
  for (std::size_t i = 0; i <= ancestros.size(); ++i) {
    const std::string actual = i == 0 ? std::string(tipo) : ancestros[i - 1];
    for (const std::string_view padre : Padres(actual)) agregar(padre);
    if (ClaveDeTipo(actual).starts_with("text/")) agregar("text/plain");
  }
  if (ClaveDeTipo(tipo) != kFlujo && !ClaveDeTipo(tipo).starts_with("inode/")) ancestros.emplace_back(kFlujo);
  return ancestros;
}

}  // namespace pelorin::xdg
