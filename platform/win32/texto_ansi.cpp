#include "platform/win32/texto_ansi.h"

#include <windows.h>

namespace pelorin::win32 {

namespace {

std::optional<std::wstring> Ancho(UINT pagina, DWORD opciones, std::string_view texto) {
  if (texto.empty()) return std::wstring{};
  const int entrada = static_cast<int>(texto.size());
  const int largo = MultiByteToWideChar(pagina, opciones, texto.data(), entrada, nullptr, 0);
  if (largo == 0) return std::nullopt;
  std::wstring ancho(static_cast<std::size_t>(largo), L'\0');
  MultiByteToWideChar(pagina, opciones, texto.data(), entrada, ancho.data(), largo);
  return ancho;
}

// WideCharToMultiByte rejects the used-default flag for UTF-8, which a system may use as its
// ANSI code page; UTF-8 holds every character anyway.
std::optional<std::string> Estrecho(UINT pagina, const std::wstring& ancho) {
  if (ancho.empty()) return std::string{};
  const bool es_utf8 = pagina == CP_UTF8;
  const DWORD opciones = es_utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
  BOOL sustituido = FALSE;
  BOOL* aviso = es_utf8 ? nullptr : &sustituido;
  const int entrada = static_cast<int>(ancho.size());
  const int largo = WideCharToMultiByte(pagina, opciones, ancho.data(), entrada, nullptr, 0, nullptr, aviso);
  if (largo == 0 || sustituido) return std::nullopt;
  std::string estrecho(static_cast<std::size_t>(largo), '\0');
  WideCharToMultiByte(pagina, opciones, ancho.data(), entrada, estrecho.data(), largo, nullptr, nullptr);
  return estrecho;
}

}  // namespace

std::optional<std::string> AAnsi(std::string_view utf8) {
  const auto ancho = Ancho(CP_UTF8, MB_ERR_INVALID_CHARS, utf8);
  if (!ancho) return std::nullopt;
  return Estrecho(GetACP(), *ancho);
}

std::string DesdeAnsi(std::string_view ansi) {
  const auto ancho = Ancho(CP_ACP, 0, ansi);
  return ancho ? DesdeAncho(*ancho) : std::string{};
}

std::string DesdeAncho(const std::wstring& ancho) { return Estrecho(CP_UTF8, ancho).value_or(std::string{}); }

std::optional<std::wstring> AAncho(std::string_view utf8) { return Ancho(CP_UTF8, MB_ERR_INVALID_CHARS, utf8); }

}  // namespace pelorin::win32
