#include "platform/posix/escritorio/globos.h"

#include <charconv>

#include "platform/posix/escritorio/archivo_ini.h"
#include "platform/posix/escritorio/lista_de_mimeapps.h"
#include "state/texto.h"

namespace pelorin::escritorio {

namespace {

std::vector<std::string_view> Campos(std::string_view linea) {
  std::vector<std::string_view> campos;
  while (true) {
    const auto fin = linea.find(':');
    campos.push_back(linea.substr(0, fin));
    if (fin == std::string_view::npos) return campos;
    linea.remove_prefix(fin + 1);
  }
}

bool TieneBandera(std::string_view banderas, std::string_view buscada) {
  while (!banderas.empty()) {
    const auto fin = banderas.find(',');
    if (banderas.substr(0, fin) == buscada) return true;
    if (fin == std::string_view::npos) break;
    banderas.remove_prefix(fin + 1);
  }
  return false;
}

// "*.ext" with nothing in ext that a glob would read as a pattern.
bool EsSimple(std::string_view glob) {
  return glob.size() > 2 && glob.substr(0, 2) == "*." && glob.find_first_of("*?[]\\", 2) == std::string_view::npos;
}

// The registry's folding, with a shortcut for the ASCII that nearly every extension is.
std::string Plegar(std::string_view texto) {
  std::string plegado(texto);
  for (char& c : plegado) {
    if (static_cast<unsigned char>(c) >= 0x80) return Mayusculas(texto);
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return plegado;
}

}  // namespace

Globos Globos::Leer(const std::vector<std::filesystem::path>& archivos) {
  Globos globos;
  for (std::size_t nivel = 0; nivel < archivos.size(); ++nivel)
    if (const auto texto = LeerArchivo(archivos[nivel])) globos.Agregar(*texto, archivos[nivel].string(), nivel);
  return globos;
}

void Globos::Agregar(std::string_view texto, std::string_view origen, std::size_t nivel) {
  std::unordered_map<std::string, std::size_t> sin_globos_aqui;
  std::size_t numero = 0;
  while (!texto.empty()) {
    const auto fin = texto.find('\n');
    const std::string_view linea = texto.substr(0, fin);
    texto.remove_prefix(fin == std::string_view::npos ? texto.size() : fin + 1);
    ++numero;
    if (linea.empty() || linea.front() == '#') continue;
    const auto campos = Campos(linea);
    int peso = -1;
    if (campos.size() >= 3) std::from_chars(campos[0].data(), campos[0].data() + campos[0].size(), peso);
    if (campos.size() < 3 || peso < 0 || peso > 100 || campos[1].find('/') == std::string_view::npos || campos[2].empty()) {
      Avisar(std::string(origen) + ":" + std::to_string(numero), "línea de globs2 no válida; se ignora");
      continue;
    }
    const std::string tipo(campos[1]);
    if (campos[2] == "__NOGLOBS__") {
      sin_globos_aqui.emplace(tipo, nivel);
      continue;
    }
    if (const auto borrado = sin_globos_.find(tipo); borrado != sin_globos_.end() && borrado->second < nivel) continue;
    if (!EsSimple(campos[2])) continue;
    const std::string extension(campos[2].substr(2));
    const bool exactas = campos.size() > 3 && TieneBandera(campos[3], "cs");
    const auto [indice, nuevo] = indice_de_tipo_.emplace(ClaveDeTipo(tipo), static_cast<std::uint32_t>(tipos_.size()));
    if (nuevo) tipos_.push_back(tipo);
    por_extension_[Plegar(extension)].push_back({extension, indice->second, peso, exactas, nivel, lineas_++});
  }
  sin_globos_.merge(sin_globos_aqui);
}

std::string Globos::TipoDe(std::string_view extension) const {
  const auto encontrados = por_extension_.find(Plegar(extension));
  if (encontrados == por_extension_.end()) return {};
  const Globo* mejor = nullptr;
  for (const Globo& globo : encontrados->second) {
    if (globo.mayusculas_exactas && globo.extension != extension) continue;
    if (mejor == nullptr || globo.peso > mejor->peso ||
        (globo.peso == mejor->peso && globo.mayusculas_exactas && !mejor->mayusculas_exactas))
      mejor = &globo;
  }
  return mejor != nullptr ? tipos_[mejor->tipo] : std::string{};
}

bool Globos::NombraTipo(std::string_view tipo) const { return indice_de_tipo_.count(ClaveDeTipo(tipo)) != 0; }

std::vector<std::string> Globos::Extensiones() const {
  std::vector<std::string> extensiones;
  extensiones.reserve(por_extension_.size());
  for (const auto& [plegada, lista] : por_extension_) {
    const Globo* nombre = &lista.front();
    for (const Globo& globo : lista)
      if (!globo.mayusculas_exactas) {
        nombre = &globo;
        break;
      }
    extensiones.push_back(nombre->extension);
  }
  return extensiones;
}

}  // namespace pelorin::escritorio
