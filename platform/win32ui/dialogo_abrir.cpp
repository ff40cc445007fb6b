#include "platform/win32ui/dialogo_abrir.h"

#include <commdlg.h>

#include "platform/win32/texto_ansi.h"
#include "platform/win32ui/texto_visible.h"

namespace pelorin::win32ui {

namespace {

// Room for any path the Explorer-style dialog can return.
constexpr DWORD kTamDelNombre = 32768;

using AbrirArchivo = BOOL(WINAPI*)(OPENFILENAMEA*);

// comdlg32 brings shell32 and the print spooler with it, which the window does not need to
// show: it is loaded the first time the dialog opens, and only from the system folder.
AbrirArchivo GetOpenFileNameDelSistema() {
  static const AbrirArchivo funcion = [] {
    HMODULE modulo = LoadLibraryExW(L"comdlg32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (modulo == nullptr) return AbrirArchivo{};
    return reinterpret_cast<AbrirArchivo>(reinterpret_cast<void*>(GetProcAddress(modulo, "GetOpenFileNameA")));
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

std::optional<std::string> ElegirArchivoWin32(HWND dueno, const PeticionDeArchivo& peticion) {
  const AbrirArchivo abrir = GetOpenFileNameDelSistema();
  if (abrir == nullptr) return std::nullopt;
  const std::string filtro = FiltroWin32(TextoVisible(peticion.filtro));
  const std::string titulo = TextoVisible(peticion.titulo);
  const std::string carpeta = TextoVisible(peticion.carpeta_inicial);
  std::string nombre(kTamDelNombre, '\0');

  OPENFILENAMEA dialogo{};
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
  nombre.resize(nombre.find('\0'));
  return win32::DesdeAnsi(nombre);
}

}  // namespace pelorin::win32ui
