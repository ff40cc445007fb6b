#include "xdg/patrones_de_tipos.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "state/texto.h"
#include "xdg/archivo_ini.h"
#include "xdg/lista_de_mimeapps.h"

namespace pelorin::xdg {

namespace {

constexpr std::string_view kSinPatrones = "__NOGLOBS__";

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

// Whether a line is one a lookup of the extension folded to buscada reads: its third field is
// "*." and the extension, or __NOGLOBS__. Told on a few byte compares for nearly every line, with
// no copy: the weight is short, and the glob's length is known before its letters are read.
bool EsDeLaExtension(std::string_view linea, std::string_view buscada) {
  std::size_t inicio = 0;
  while (inicio < linea.size() && linea[inicio] != ':') ++inicio;
  if (inicio >= linea.size()) return false;
  inicio = linea.find(':', inicio + 1);
  if (inicio == std::string_view::npos) return false;
  const std::string_view glob = linea.substr(inicio + 1);
  const auto termina_en = [&](std::size_t largo) {
    return glob.size() == largo || (glob.size() > largo && glob[largo] == ':');
  };
  if (glob.size() < 2) return false;
  if (glob[0] == '_') return termina_en(kSinPatrones.size()) && glob.starts_with(kSinPatrones);
  if (glob[0] != '*' || glob[1] != '.' || !termina_en(buscada.size() + 2)) return false;
  for (std::size_t i = 0; i < buscada.size(); ++i) {
    const char c = glob[i + 2];
    if (static_cast<unsigned char>(c) >= 0x80) return Plegar(glob.substr(2, buscada.size())) == buscada;
    if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) != buscada[i]) return false;
  }
  return true;
}

// The third field of a line, found without taking the line apart.
std::string_view CampoDelGlob(std::string_view linea) {
  const auto primero = linea.find(':');
  const auto segundo = primero == std::string_view::npos ? primero : linea.find(':', primero + 1);
  if (segundo == std::string_view::npos) return {};
  const auto resto = linea.substr(segundo + 1);
  return resto.substr(0, resto.find(':'));
}

}  // namespace

PatronesDeTipos PatronesDeTipos::Leer(const std::vector<std::string>& archivos) {
  PatronesDeTipos patrones;
  for (const auto& ruta : archivos)
    if (auto texto = LeerTexto(ruta)) patrones.Agregar(std::move(*texto), ruta);
  return patrones;
}

void PatronesDeTipos::Agregar(Texto texto, std::string origen) {
  archivos_.push_back({std::move(texto), std::move(origen)});
  indice_.reset();
}

namespace {

// The lines a lookup of the extension folded to buscada may read, in order: those with "*." and
// buscada's length of letters that may fold to it, before a ':' or the line's end, and those with
// "__NOGLOBS__". Every line EsDeLaExtension takes is among them, and EsDeLaExtension still judges
// each, so the lines between are passed over by memchr and find, many bytes at a time, without
// being split off one by one.
class Candidatas {
 public:
  Candidatas(std::string_view texto, std::string_view buscada)
      : texto_(texto), buscada_(buscada), estrella_(Estrella(0)), guion_(texto.find(kSinPatrones)) {}

  // The start of the next candidate line after the one last given, or npos.
  std::size_t Siguiente() {
    if (estrella_ < desde_) estrella_ = Estrella(desde_);
    if (guion_ < desde_) guion_ = texto_.find(kSinPatrones, desde_);
    const std::size_t hallado = std::min(estrella_, guion_);
    if (hallado == std::string_view::npos) return hallado;
    const auto fin = texto_.find('\n', hallado);
    desde_ = fin == std::string_view::npos ? texto_.size() : fin + 1;
    const void* anterior = hallado == 0 ? nullptr : ::memrchr(texto_.data(), '\n', hallado);
    return anterior == nullptr ? 0 : static_cast<std::size_t>(static_cast<const char*>(anterior) - texto_.data()) + 1;
  }

 private:
  // The next '*' from desde on that starts "*." and buscada's length of letters that may fold to
  // it, followed by a ':' or the line's end.
  std::size_t Estrella(std::size_t desde) const {
    while (desde < texto_.size()) {
      const void* hallada = std::memchr(texto_.data() + desde, '*', texto_.size() - desde);
      if (hallada == nullptr) break;
      const auto p = static_cast<std::size_t>(static_cast<const char*>(hallada) - texto_.data());
      desde = p + 1;
      if (EsCandidata(p)) return p;
    }
    return std::string_view::npos;
  }

  // Whether the '*' at p starts "*." and buscada's length of letters that may fold to it, then a
  // ':' or the line's end.
  bool EsCandidata(std::size_t p) const {
    const std::size_t tras = p + 2 + buscada_.size();
    if (tras > texto_.size() || texto_[p + 1] != '.') return false;
    if (tras < texto_.size() && texto_[tras] != ':' && texto_[tras] != '\n') return false;
    return MismasLetras(texto_.substr(p + 2, buscada_.size()));
  }

  // ASCII compared folded; anything else is left to EsDeLaExtension.
  bool MismasLetras(std::string_view letras) const {
    for (std::size_t i = 0; i < letras.size(); ++i) {
      const char c = letras[i];
      if (static_cast<unsigned char>(c) >= 0x80) return true;
      if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) != buscada_[i]) return false;
    }
    return true;
  }

  std::string_view texto_;
  std::string_view buscada_;  // folded
  std::size_t desde_ = 0;     // where the line after the last one given starts
  std::size_t estrella_;      // the first '*' candidate from some point up to desde_ on
  std::size_t guion_;         // likewise for __NOGLOBS__
};

// The number of the line that starts at inicio, counting on from a line already numbered.
struct Numeracion {
  std::string_view texto;
  std::size_t hasta = 0;  // the start of the line numbered
  std::size_t numero = 1;
  std::size_t De(std::size_t inicio) {
    numero += static_cast<std::size_t>(std::count(texto.begin() + static_cast<std::ptrdiff_t>(hasta),
                                                  texto.begin() + static_cast<std::ptrdiff_t>(inicio), '\n'));
    hasta = inicio;
    return numero;
  }
};

}  // namespace

template <typename Usar>
void PatronesDeTipos::Recorrer(std::optional<std::string_view> solo, Usar usar) const {
  std::unordered_map<std::string, std::size_t> sin_globos;  // type -> most important level
  const std::optional<std::string> buscada = solo ? std::optional<std::string>(Plegar(*solo)) : std::nullopt;
  for (std::size_t nivel = 0; nivel < archivos_.size(); ++nivel) {
    const std::string_view todo = archivos_[nivel].texto;
    std::unordered_map<std::string, std::size_t> sin_globos_aqui;
    const auto leer = [&](std::string_view linea, const auto& numero) {
      const bool quita = CampoDelGlob(linea) == kSinPatrones;
      const auto campos = Campos(linea);
      int peso = -1;
      if (campos.size() >= 3) std::from_chars(campos[0].data(), campos[0].data() + campos[0].size(), peso);
      if (campos.size() < 3 || peso < 0 || peso > 100 || campos[1].find('/') == std::string_view::npos ||
          campos[2].empty()) {
        Avisar(archivos_[nivel].origen + ":" + std::to_string(numero()), "línea de globs2 no válida; se ignora");
        return;
      }
      const std::string tipo(campos[1]);
      if (quita) {
        sin_globos_aqui.emplace(tipo, nivel);
        return;
      }
      if (sin_globos.count(tipo) != 0 || !EsSimple(campos[2])) return;
      const bool exactas = campos.size() > 3 && TieneBandera(campos[3], "cs");
      usar(Patron{std::string(campos[2].substr(2)), 0, peso, exactas}, tipo);
    };
    if (buscada) {
      // Only the lines that may be the extension's are looked at, and numbered only for a warning.
      Candidatas candidatas(todo, *buscada);
      Numeracion numeracion{todo};
      for (std::size_t inicio = candidatas.Siguiente(); inicio != std::string_view::npos;
           inicio = candidatas.Siguiente()) {
        const std::string_view resto = todo.substr(inicio);
        const std::string_view linea = resto.substr(0, resto.find('\n'));
        if (linea.empty() || linea.front() == '#' || !EsDeLaExtension(linea, *buscada)) continue;
        leer(linea, [&] { return numeracion.De(inicio); });
      }
    } else {
      std::string_view texto = todo;
      for (std::size_t numero = 1; !texto.empty(); ++numero) {
        const auto fin = texto.find('\n');
        const std::string_view linea = texto.substr(0, fin);
        texto.remove_prefix(fin == std::string_view::npos ? texto.size() : fin + 1);
        if (linea.empty() || linea.front() == '#') continue;
        leer(linea, [numero] { return numero; });
      }
    }
    sin_globos.merge(sin_globos_aqui);
  }
}

const PatronesDeTipos::Indice& PatronesDeTipos::indice() const {
  if (indice_) return *indice_;
  indice_.emplace();
  Recorrer(std::nullopt, [&](Patron globo, const std::string& tipo) {
    const auto [lugar, nuevo] =
        indice_->indice_de_tipo.emplace(ClaveDeTipo(tipo), static_cast<std::uint32_t>(indice_->tipos.size()));
    if (nuevo) indice_->tipos.push_back(tipo);
    globo.tipo = lugar->second;
    indice_->por_extension[Plegar(globo.extension)].push_back(std::move(globo));
  });
  return *indice_;
}

namespace {

// The winner among the globs of one extension, given in order of importance.
template <typename Patron>
const Patron* Mejor(const std::vector<Patron>& patrones, std::string_view extension) {
  const Patron* mejor = nullptr;
  for (const Patron& globo : patrones) {
    if (globo.mayusculas_exactas && globo.extension != extension) continue;
    if (mejor == nullptr || globo.peso > mejor->peso ||
        (globo.peso == mejor->peso && globo.mayusculas_exactas && !mejor->mayusculas_exactas))
      mejor = &globo;
  }
  return mejor;
}

}  // namespace

std::string PatronesDeTipos::TipoDe(std::string_view extension) const {
  if (indice_) {
    const auto encontrados = indice_->por_extension.find(Plegar(extension));
    if (encontrados == indice_->por_extension.end()) return {};
    const Patron* mejor = Mejor(encontrados->second, extension);
    return mejor != nullptr ? indice_->tipos[mejor->tipo] : std::string{};
  }
  if (extension.empty()) return {};
  std::vector<Patron> candidatos;
  std::vector<std::string> tipos;
  Recorrer(extension, [&](Patron globo, const std::string& tipo) {
    globo.tipo = static_cast<std::uint32_t>(tipos.size());
    tipos.push_back(tipo);
    candidatos.push_back(std::move(globo));
  });
  const Patron* mejor = Mejor(candidatos, extension);
  return mejor != nullptr ? tipos[mejor->tipo] : std::string{};
}

std::vector<std::string> PatronesDeTipos::Extensiones() const {
  std::vector<std::string> extensiones;
  extensiones.reserve(indice().por_extension.size());
  for (const auto& [plegada, lista] : indice().por_extension) {
    const Patron* nombre = &lista.front();
    for (const Patron& globo : lista)
      if (!globo.mayusculas_exactas) {
        nombre = &globo;
        break;
      }
    extensiones.push_back(nombre->extension);
  }
  return extensiones;
}

const std::vector<std::string>& PatronesDeTipos::Tipos() const { return indice().tipos; }

bool PatronesDeTipos::NombraTipo(std::string_view tipo) const {
  return indice().indice_de_tipo.count(ClaveDeTipo(tipo)) != 0;
}

}  // namespace pelorin::xdg
