#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "state/pelorin.h"
#include "state/texto.h"

namespace pelorin {

void QuitarComillas(std::string& texto) {
  std::string_view resto = RecortarBlancos(texto);
  if (!resto.empty() && resto.front() == '"') {
    resto.remove_prefix(1);
    resto = resto.substr(std::min(resto.find_first_not_of(' '), resto.size()));
  }
  if (!resto.empty() && resto.back() == '"') {
    resto.remove_suffix(1);
    const auto ultimo = resto.find_last_not_of(' ');
    resto = ultimo == std::string_view::npos ? std::string_view{} : resto.substr(0, ultimo + 1);
  }
  texto = std::string(resto);
}

void SepararRuta(std::string_view ruta, std::string& carpeta, std::string& nombre, Convencion convencion) {
  const auto separador = ruta.rfind(SeparadorDeCarpetas(convencion));
  // A separator in first place (\file.txt) names no folder: the previous folder stays.
  if (separador != std::string_view::npos && separador != 0) carpeta = std::string(ruta.substr(0, separador));
  nombre = std::string(separador == std::string_view::npos ? ruta : ruta.substr(separador + 1));
}

PartesDeNombre SepararExtension(std::string_view nombre) {
  const auto punto = nombre.find('.');
  if (punto == std::string_view::npos) return {std::string(nombre), {}};
  return {std::string(nombre.substr(0, punto)), std::string(nombre.substr(punto + 1))};
}

namespace {

// A path as every reading of one takes it: trimmed, then its quotes stripped.
std::string Limpia(std::string_view ruta) {
  std::string limpia(RecortarBlancos(ruta));
  QuitarComillas(limpia);
  return limpia;
}

}  // namespace

void Pelorin::EstablecerArchivo(std::string_view ruta) {
  sArchivo = Limpia(ruta);
  SepararRuta(sArchivo, sCarpeta, sNombre, plataforma_.sistema.convencion());
  sExtension = SepararExtension(sNombre).extension;
}

namespace {

bool PideConfiguracion(std::string_view cola, Convencion convencion) {
  if (convencion == Convencion::Windows) return ContieneSinMayusculas(cola, "/C");
  while (!cola.empty()) {
    const auto fin = cola.find(' ');
    if (IgualesSinMayusculas(cola.substr(0, fin), "/C")) return true;
    if (fin == std::string_view::npos) break;
    cola.remove_prefix(fin + 1);
  }
  return false;
}

}  // namespace

void Pelorin::InterpretarLineaDeComandos(std::string_view cola) {
  colArchivos.clear();
  sArchivo = Limpia(cola);
  if (!sArchivo.empty() && !PideConfiguracion(sArchivo, plataforma_.sistema.convencion())) {
    EstablecerArchivo(sArchivo);
    return;
  }
  sArchivo = std::string(kModoDeConfiguracion);
  sExtension.clear();
}

void Pelorin::InterpretarArgumentos(const std::vector<std::string>& argumentos) {
  const Convencion convencion = plataforma_.sistema.convencion();
  if (convencion == Convencion::Windows || argumentos.size() <= 1) {
    std::string cola;
    for (const auto& argumento : argumentos) cola += (cola.empty() ? "" : " ") + argumento;
    InterpretarLineaDeComandos(cola);
    return;
  }
  // Each argument is read as a tail alone would be; an empty one names no file.
  std::vector<std::string> archivos;
  const std::string* unico = nullptr;
  std::string primera_cola;
  for (const auto& argumento : argumentos) {
    std::string cola = Limpia(argumento);
    if (cola.empty()) continue;
    if (PideConfiguracion(cola, convencion)) {
      InterpretarLineaDeComandos(argumento);
      return;
    }
    // Then as EstablecerArchivo takes it, so each file is the one it would be alone.
    std::string archivo = Limpia(cola);
    if (archivo.empty()) continue;
    if (archivos.empty()) primera_cola = std::move(cola);
    archivos.push_back(std::move(archivo));
    unico = &argumento;
  }
  if (archivos.size() <= 1) {
    InterpretarLineaDeComandos(unico == nullptr ? std::string_view{} : std::string_view(*unico));
    return;
  }
  // The first file's tail, which EstablecerArchivo cleans once more into archivos.front().
  EstablecerArchivo(primera_cola);
  colArchivos = std::move(archivos);
}

bool Pelorin::TodosConLaExtension() const {
  return std::ranges::all_of(colArchivos, [this](const std::string& archivo) {
    std::string carpeta, nombre;
    SepararRuta(archivo, carpeta, nombre, plataforma_.sistema.convencion());
    return IgualesSinMayusculas(SepararExtension(nombre).extension, sExtension);
  });
}

std::string Pelorin::TextoDelArchivo() const {
  if (colArchivos.size() <= 1) return sArchivo;
  const std::size_t mas = colArchivos.size() - 1;
  return sArchivo + " (y " + std::to_string(mas) + (mas == 1 ? " archivo más)" : " archivos más)");
}

}  // namespace pelorin
