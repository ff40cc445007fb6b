#include "registry/ayudantes.h"

namespace pelorin {

namespace {
constexpr std::uint32_t kTamBuffer = 300;
}

std::string LeerValorRegistro(Registro& registro, std::string_view subclave) {
  std::string buffer(kTamBuffer, '\0');
  std::int32_t tam = kTamBuffer;
  if (registro.RegQueryValueA(kHkeyClassesRoot, subclave, buffer, tam) != kErrorSuccess) return {};
  if (tam < 2) return {};
  // tam counts the terminating NUL.
  return buffer.substr(0, std::min<std::size_t>(tam - 1, buffer.size()));
}

ResultadoEnumeracion EnumerarClave(Registro& registro, Clave clave, std::uint32_t indice) {
  std::string buffer(kTamBuffer, ' ');
  const Estado estado = registro.RegEnumKeyA(clave, indice, buffer, kTamBuffer);
  const auto nul = buffer.find('\0');
  if (nul != std::string::npos) return {estado, buffer.substr(0, nul)};
  // An untouched buffer of spaces gives the empty name.
  const auto inicio = buffer.find_first_not_of(' ');
  if (inicio == std::string::npos) return {estado, {}};
  return {estado, buffer.substr(inicio, buffer.find_last_not_of(' ') - inicio + 1)};
}

std::vector<std::string> NombresDeSubclaves(Registro& registro, Clave clave) {
  std::vector<std::string> nombres;
  std::uint32_t fallos_seguidos = 0;
  for (std::uint32_t indice = 0;; ++indice) {
    auto [estado, nombre] = EnumerarClave(registro, clave, indice);
    if (estado == kErrorNoMoreItems) break;
    nombres.push_back(std::move(nombre));
    fallos_seguidos = estado == kErrorSuccess ? 0 : fallos_seguidos + 1;
    if (fallos_seguidos == kFallosSeguidosMaximos) {
      // A registry that keeps failing has no more subkeys worth listing.
      nombres.resize(nombres.size() - kFallosSeguidosMaximos);
      break;
    }
  }
  return nombres;
}

}  // namespace pelorin
