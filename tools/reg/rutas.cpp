#include "tools/reg/rutas.h"

#include "state/texto.h"

namespace pelorin::reg {

namespace {

struct Raiz {
  std::string_view nombre;
  std::string_view abreviatura;
  Clave clave;
};

constexpr Raiz kRaices[] = {
    {"HKEY_CLASSES_ROOT", "HKCR", kHkeyClassesRoot},
    {"HKEY_CURRENT_USER", "HKCU", kHkeyCurrentUser},
    {"HKEY_LOCAL_MACHINE", "HKLM", kHkeyLocalMachine},
};

}  // namespace

std::optional<RutaDeClave> AnalizarRuta(std::string_view texto, std::string& error) {
  const auto barra = texto.find('\\');
  const std::string_view raiz = texto.substr(0, barra);
  const Raiz* encontrada = nullptr;
  for (const auto& candidata : kRaices) {
    if (IgualesSinMayusculas(raiz, candidata.nombre) || IgualesSinMayusculas(raiz, candidata.abreviatura)) {
      encontrada = &candidata;
    }
  }
  if (!encontrada) {
    error = "raíz desconocida «" + std::string(raiz) +
            "»; se esperaba HKEY_CLASSES_ROOT, HKEY_CURRENT_USER o HKEY_LOCAL_MACHINE";
    return std::nullopt;
  }
  RutaDeClave ruta{encontrada->clave, {}};
  if (barra == std::string_view::npos) return ruta;
  ruta.subclave = texto.substr(barra + 1);
  const std::string_view sub = ruta.subclave;
  if (sub.empty() || sub.front() == '\\' || sub.back() == '\\' || sub.find("\\\\") != std::string_view::npos) {
    error = "nombre de clave vacío en «" + std::string(texto) + "»";
    return std::nullopt;
  }
  return ruta;
}

std::string_view NombreDeRaiz(Clave raiz) {
  for (const auto& candidata : kRaices) {
    if (candidata.clave == raiz) return candidata.nombre;
  }
  return "HKEY_DESCONOCIDA";
}

std::string EscribirRuta(const RutaDeClave& ruta) {
  std::string texto(NombreDeRaiz(ruta.raiz));
  if (!ruta.subclave.empty()) texto += "\\" + ruta.subclave;
  return texto;
}

}  // namespace pelorin::reg
