#include "platform/win32/ajustes_win32.h"

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "launch/ruta_de_ajustes.h"
#include "platform/win32/texto_ansi.h"

namespace pelorin::win32 {

namespace {

struct CerrarClave {
  void operator()(HKEY clave) const { RegCloseKey(clave); }
};
using ClaveWin32 = std::unique_ptr<std::remove_pointer_t<HKEY>, CerrarClave>;

// A NUL inside would cut the text short in the registry.
std::optional<std::string> Ansi(std::string_view utf8) {
  if (utf8.find('\0') != std::string_view::npos) return std::nullopt;
  return AAnsi(utf8);
}

// The REG_SZ data of a value, up to its first NUL; nothing for any other type or a failure.
std::optional<std::string> LeerTexto(HKEY clave, const std::string& nombre) {
  DWORD tipo = 0;
  DWORD tam = 0;
  LONG estado = RegQueryValueExA(clave, nombre.c_str(), nullptr, &tipo, nullptr, &tam);
  std::string datos;
  // The value may grow between the size query and the read.
  while (estado == ERROR_SUCCESS || estado == ERROR_MORE_DATA) {
    datos.resize(tam);
    estado = RegQueryValueExA(clave, nombre.c_str(), nullptr, &tipo, reinterpret_cast<BYTE*>(datos.data()), &tam);
    if (estado == ERROR_SUCCESS) break;
  }
  if (estado != ERROR_SUCCESS || tipo != REG_SZ) return std::nullopt;
  datos.resize(tam);
  return datos.substr(0, datos.find('\0'));
}

}  // namespace

std::string AjustesWin32::Leer(std::string_view aplicacion, std::string_view seccion, std::string_view clave,
                               std::string_view por_defecto) {
  const auto ruta = Ansi(RutaDeAjustes(aplicacion, seccion));
  const auto nombre = Ansi(clave);
  if (!ruta || !nombre) return std::string(por_defecto);
  HKEY abierta = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, ruta->c_str(), 0, KEY_QUERY_VALUE, &abierta) != ERROR_SUCCESS)
    return std::string(por_defecto);
  const ClaveWin32 cerrar(abierta);
  const auto texto = LeerTexto(abierta, *nombre);
  return texto ? DesdeAnsi(*texto) : std::string(por_defecto);
}

bool AjustesWin32::Guardar(std::string_view aplicacion, std::string_view seccion, std::string_view clave,
                           std::string_view valor) {
  const auto ruta = Ansi(RutaDeAjustes(aplicacion, seccion));
  const auto nombre = Ansi(clave);
  const auto texto = Ansi(valor);
  if (!ruta || !nombre || !texto) return false;
  HKEY abierta = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, ruta->c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr,
                      &abierta, nullptr) != ERROR_SUCCESS)
    return false;
  const ClaveWin32 cerrar(abierta);
  const auto datos = reinterpret_cast<const BYTE*>(texto->c_str());
  return RegSetValueExA(abierta, nombre->c_str(), 0, REG_SZ, datos, static_cast<DWORD>(texto->size() + 1)) ==
         ERROR_SUCCESS;
}

}  // namespace pelorin::win32
