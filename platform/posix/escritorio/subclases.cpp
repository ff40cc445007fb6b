#include "platform/posix/escritorio/subclases.h"

#include <unordered_set>

#include "platform/posix/escritorio/alias_de_tipos.h"
#include "platform/posix/escritorio/archivo_ini.h"
#include "platform/posix/escritorio/lista_de_mimeapps.h"

namespace pelorin::escritorio {

namespace {

constexpr std::string_view kFlujo = "application/octet-stream";


}  // namespace

Subclases Subclases::Leer(const std::vector<std::filesystem::path>& archivos, const AliasDeTipos& alias) {
  Subclases subclases(alias);
  for (const auto& ruta : archivos)
    if (auto texto = LeerArchivo(ruta)) subclases.Agregar(std::move(*texto), ruta.string());
  return subclases;
}

void Subclases::Agregar(std::string texto_nuevo, std::string_view origen) {
  std::string_view texto = textos_.emplace_back(std::move(texto_nuevo));
  for (std::size_t numero = 1; !texto.empty(); ++numero) {
    const auto fin = texto.find('\n');
    const std::string_view linea = texto.substr(0, fin);
    texto.remove_prefix(fin == std::string_view::npos ? texto.size() : fin + 1);
    if (linea.empty() || linea.front() == '#') continue;
    const auto blanco = linea.find(' ');
    const std::string_view hijo = linea.substr(0, blanco);
    const std::string_view padre = blanco == std::string_view::npos ? std::string_view{} : linea.substr(blanco + 1);
    if (hijo.find('/') == std::string_view::npos || padre.find('/') == std::string_view::npos || padre.find(' ') != std::string_view::npos) {
      Avisar(std::string(origen) + ":" + std::to_string(numero), "línea de subclasses no válida; se ignora");
      continue;
    }
    lineas_.push_back({hijo, padre});
  }
}

std::vector<std::string> Subclases::Ancestros(std::string_view tipo) const {
  std::vector<std::string> ancestros;
  // octet-stream goes last whoever names it, being the parent of everything.
  std::unordered_set<std::string> vistos{ClaveDeTipo(tipo), std::string(kFlujo)};
  const auto agregar = [&](std::string_view padre) {
    if (vistos.insert(ClaveDeTipo(padre)).second) ancestros.emplace_back(padre);
  };
  // Breadth first, so a nearer parent comes before a farther one. The database writes each type
  // by its canonical name, but a parent as the package named it.
  for (std::size_t i = 0; i <= ancestros.size(); ++i) {
    const std::string actual = i == 0 ? std::string(tipo) : ancestros[i - 1];
    for (const Linea& linea : lineas_)
      if (linea.hijo.size() == actual.size() && MismoTipo(linea.hijo, actual)) agregar(alias_->Canonico(linea.padre));
    if (ClaveDeTipo(actual).starts_with("text/")) agregar("text/plain");
  }
  if (ClaveDeTipo(tipo) != kFlujo && !ClaveDeTipo(tipo).starts_with("inode/")) ancestros.emplace_back(kFlujo);
  return ancestros;
}

}  // namespace pelorin::escritorio
