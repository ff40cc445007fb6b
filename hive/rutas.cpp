#include "hive/rutas.h"

#include "registry/partes_de_ruta.h"

namespace pelorin::colmena {

std::size_t UnidadesUtf16(std::string_view texto) {
  std::size_t unidades = 0;
  for (const unsigned char c : texto) {
    if ((c & 0xC0) == 0x80) continue;
    unidades += c >= 0xF0 ? 2 : 1;
  }
  return unidades;
}

Estado ComprobarRuta(std::string_view ruta) {
  if (ruta.find('\0') != std::string_view::npos) return kErrorInvalidParameter;
  if (UnidadesUtf16(ruta) > kRutaMaxima) return kErrorMoreData;
  return kErrorSuccess;
}

Estado Partir(std::string_view ruta, std::vector<std::string_view>& partes) {
  if (!ruta.empty() && ruta.front() == '\\') return kErrorBadPathname;
  AnadirPartesDeRuta(ruta, partes);
  return kErrorSuccess;
}

}  // namespace pelorin::colmena
