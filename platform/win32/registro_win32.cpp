#include "platform/win32/registro_win32.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/win32/texto_ansi.h"

namespace pelorin::win32 {

namespace {

static_assert(sizeof(HKEY) == sizeof(Clave), "a Clave carries the HKEY itself: build for 32-bit Windows");

HKEY Hkey(Clave clave) { return reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(clave)); }
Clave DeHkey(HKEY hkey) { return static_cast<Clave>(reinterpret_cast<std::uintptr_t>(hkey)); }

// The ANSI form of a name or text argument, or the status that refuses it.
struct Argumento {
  std::string ansi;
  Estado rechazo = ERROR_SUCCESS;
};

Argumento Convertir(std::string_view utf8) {
  if (utf8.find('\0') != std::string_view::npos) return {{}, ERROR_INVALID_PARAMETER};
  auto ansi = AAnsi(utf8);
  if (!ansi) return {{}, ERROR_NO_UNICODE_TRANSLATION};
  return {std::move(*ansi)};
}

// Puts text and its NUL over the start of buffer, as the registry does with a caller's buffer.
void Escribir(std::string& buffer, const std::string& texto) { buffer.replace(0, texto.size() + 1, texto + '\0'); }

// The text before the first NUL among the bytes the registry wrote.
std::string_view HastaNul(const std::string& bytes, std::size_t escritos) {
  const std::string_view vista(bytes.data(), std::min(escritos, bytes.size()));
  return vista.substr(0, vista.find('\0'));
}

using Apertura = LONG(WINAPI*)(HKEY, LPCSTR, PHKEY);

Estado Abrir(Apertura llamada, Clave clave, std::string_view subclave, Clave& abierta) {
  const Argumento nombre = Convertir(subclave);
  if (nombre.rechazo != ERROR_SUCCESS) return nombre.rechazo;
  HKEY hkey = nullptr;
  const LONG estado = llamada(Hkey(clave), nombre.ansi.c_str(), &hkey);
  if (estado == ERROR_SUCCESS) abierta = DeHkey(hkey);
  return estado;
}

}  // namespace

Estado RegistroWin32::RegOpenKeyA(Clave clave, std::string_view subclave, Clave& abierta) {
  return Abrir(::RegOpenKeyA, clave, subclave, abierta);
}

Estado RegistroWin32::RegCreateKeyA(Clave clave, std::string_view subclave, Clave& abierta) {
  return Abrir(::RegCreateKeyA, clave, subclave, abierta);
}

Estado RegistroWin32::RegCloseKey(Clave clave) { return ::RegCloseKey(Hkey(clave)); }

Estado RegistroWin32::RegEnumKeyA(Clave clave, std::uint32_t indice, std::string& buffer, std::uint32_t tam) {
  // No key name passes 255 characters (765 bytes and a NUL in UTF-8, which takes three for a
  // character of the wide form), so a larger size changes no answer and need not be allocated.
  constexpr std::uint32_t kMayorNombre = 1024;
  const std::uint32_t tam_ansi = std::min(tam, kMayorNombre);
  // One byte more than the registry is told, so it never writes over the string's own end.
  std::string ansi(tam_ansi + 1, '\0');
  const LONG estado = ::RegEnumKeyA(Hkey(clave), indice, ansi.data(), tam_ansi);
  if (estado == ERROR_SUCCESS) Escribir(buffer, DesdeAnsi(HastaNul(ansi, tam_ansi)));
  return estado;
}

Estado RegistroWin32::RegQueryValueA(Clave clave, std::string_view subclave, std::string& buffer, std::int32_t& tam) {
  // A negative size would reach the registry as a huge unsigned one.
  if (tam < 0) return ERROR_INVALID_PARAMETER;
  const Argumento nombre = Convertir(subclave);
  if (nombre.rechazo != ERROR_SUCCESS) return nombre.rechazo;
  std::string ansi(static_cast<std::size_t>(tam) + 1, '\0');
  LONG escritos = tam;
  const LONG estado = ::RegQueryValueA(Hkey(clave), nombre.ansi.c_str(), ansi.data(), &escritos);
  if (estado != ERROR_SUCCESS) return estado;
  // Every byte the registry wrote, the NULs of a text included: they are the stored data's.
  const std::string datos = DesdeAnsi(std::string_view(ansi.data(), std::min<std::size_t>(escritos, ansi.size())));
  buffer.replace(0, datos.size(), datos);
  tam = static_cast<std::int32_t>(datos.size());
  return estado;
}

Estado RegistroWin32::RegSetValueA(Clave clave, std::string_view subclave, std::uint32_t tipo, std::string_view texto,
                                   std::uint32_t) {
  const Argumento nombre = Convertir(subclave);
  if (nombre.rechazo != ERROR_SUCCESS) return nombre.rechazo;
  const Argumento valor = Convertir(texto);
  if (valor.rechazo != ERROR_SUCCESS) return valor.rechazo;
  // The registry measures the text itself; the length passed on is the ANSI text's.
  return ::RegSetValueA(Hkey(clave), nombre.ansi.c_str(), tipo, valor.ansi.c_str(),
                        static_cast<DWORD>(valor.ansi.size()));
}

Estado RegistroWin32::RegDeleteKeyA(Clave clave, std::string_view subclave) {
  const Argumento nombre = Convertir(subclave);
  if (nombre.rechazo != ERROR_SUCCESS) return nombre.rechazo;
  return ::RegDeleteKeyA(Hkey(clave), nombre.ansi.c_str());
}

bool RegistroWin32::AdmiteTexto(std::string_view texto) const { return Convertir(texto).rechazo == ERROR_SUCCESS; }

}  // namespace pelorin::win32
