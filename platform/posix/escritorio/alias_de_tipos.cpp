#include "platform/posix/escritorio/alias_de_tipos.h"

#include <algorithm>

#include "platform/posix/escritorio/archivo_ini.h"

namespace pelorin::escritorio {

namespace {

char Minuscula(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EsTipo(std::string_view tipo) {
  const auto barra = tipo.find('/');
  return barra != 0 && barra != std::string_view::npos && barra + 1 < tipo.size() &&
         tipo.find(' ') == std::string_view::npos && tipo.find('\t') == std::string_view::npos;
}

}  // namespace

// Setting bit 5 folds ASCII letters and keeps every other character of a type name apart, which
// is all a hash needs: equality still compares exactly.
std::size_t AliasDeTipos::SinMayusculas::operator()(std::string_view tipo) const {
  std::size_t hash = 14695981039346656037ull;
  for (const char c : tipo) hash = (hash ^ (static_cast<unsigned char>(c) | 0x20u)) * 1099511628211ull;
  return hash;
}

bool AliasDeTipos::SinMayusculas::operator()(std::string_view a, std::string_view b) const {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Minuscula(x) == Minuscula(y); });
}

AliasDeTipos AliasDeTipos::Leer(const std::vector<std::filesystem::path>& archivos) {
  AliasDeTipos alias;
  for (const auto& ruta : archivos)
    if (auto texto = LeerArchivo(ruta)) alias.Agregar(std::move(*texto), ruta.string());
  return alias;
}

void AliasDeTipos::Agregar(std::string texto_nuevo, std::string_view origen) {
  std::string_view texto = textos_.emplace_back(std::move(texto_nuevo));
  canonicos_.reserve(canonicos_.size() + static_cast<std::size_t>(std::count(texto.begin(), texto.end(), '\n')) + 1);
  for (std::size_t numero = 1; !texto.empty(); ++numero) {
    const auto fin = texto.find('\n');
    std::string_view linea = texto.substr(0, fin);
    texto.remove_prefix(fin == std::string_view::npos ? texto.size() : fin + 1);
    if (!linea.empty() && linea.back() == '\r') linea.remove_suffix(1);
    if (linea.empty() || linea.front() == '#') continue;
    const auto blanco = linea.find(' ');
    const std::string_view otro = linea.substr(0, blanco);
    const std::string_view canonico = blanco == std::string_view::npos ? std::string_view{} : linea.substr(blanco + 1);
    if (!EsTipo(otro) || !EsTipo(canonico)) {
      Avisar(std::string(origen) + ":" + std::to_string(numero), "línea de aliases no válida; se ignora");
      continue;
    }
    if (!SinMayusculas{}(otro, canonico)) canonicos_.emplace(otro, canonico);
  }
}

std::string_view AliasDeTipos::Canonico(std::string_view tipo) const {
  const auto encontrado = canonicos_.find(tipo);
  return encontrado == canonicos_.end() ? tipo : encontrado->second;
}

// Asked for a few types a run, so not worth an index of its own.
std::vector<std::string_view> AliasDeTipos::AliasDe(std::string_view canonico) const {
  std::vector<std::string_view> alias;
  for (const auto& [otro, suyo] : canonicos_)
    if (SinMayusculas{}(suyo, canonico)) alias.push_back(otro);
  return alias;
}

}  // namespace pelorin::escritorio
