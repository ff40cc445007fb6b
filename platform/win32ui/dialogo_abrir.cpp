#include "platform/win32ui/dialogo_abrir.h"

#include <commdlg.h>

#include "platform/win32/texto_ansi.h"

namespace pelorin::win32ui {

namespace {

// Room for any path the Explorer-style dialog can return.
constexpr DWORD kTamDelNombre = 32768;

using AbrirArchivo = BOOL(WINAPI*)(OPENFILENAMEW*);

// comdlg32 brings shell32 and the print spooler with it, which the window does not need to
// show: it is loaded the first time the dialog opens, and only from the system folder.
AbrirArchivo GetOpenFileNameDelSistema() {
  static const AbrirArchivo funcion = [] {
    HMODULE modulo = LoadLibraryExW(L"comdlg32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (modulo == nullptr) return AbrirArchivo{};
    return reinterpret_cast<AbrirArchivo>(reinterpret_cast<void*>(GetProcAddress(modulo, "GetOpenFileNameW")));
  }();
  return funcion;
}

}  // namespace

std::string FiltroWin32(std::string_view filtro) {
  std::string partes(filtro);
  for (char& c : partes) {
    if (c == '|') c = '\0';
  }
  partes += '\0';
  partes += '\0';
  return partes;
}

// The wide ("W") dialog: the "A" one hands a chosen name outside the ANSI code page back with
// look-alike letters, which can name another file.
std::optional<std::string> ElegirArchivoWin32(HWND dueno, const PeticionDeDialogo& peticion) {
  const AbrirArchivo abrir = GetOpenFileNameDelSistema();
  if (abrir == nullptr) return std::nullopt;
  const auto ancho = [](std::string_view utf8) { return win32::AAncho(utf8).value_or(std::wstring{}); };
  const std::wstring filtro = ancho(FiltroWin32(peticion.filtro));
  const std::wstring titulo = ancho(peticion.titulo);
  const std::wstring carpeta = ancho(peticion.carpeta_inicial);
  std::wstring nombre(kTamDelNombre, L'\0');

  OPENFILENAMEW dialogo{};
  dialogo.lStructSize = sizeof dialogo;
  dialogo.hwndOwner = dueno;
  dialogo.lpstrFilter = filtro.c_str();
  dialogo.nFilterIndex = static_cast<DWORD>(peticion.indice_filtro);
  dialogo.lpstrFile = nombre.data();
  dialogo.nMaxFile = kTamDelNombre;
  dialogo.lpstrInitialDir = carpeta.empty() ? nullptr : carpeta.c_str();
  dialogo.lpstrTitle = titulo.c_str();
  // The dialog would otherwise move the process's current folder to the chosen file's.
  dialogo.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  if (!abrir(&dialogo)) return std::nullopt;
  nombre.resize(nombre.find(L'\0'));
  return win32::DesdeAncho(nombre);
}

}  // namespace pelorin::win32ui
