// iniciar: starts the command line in PELORIN_ORDEN with ProcesosWin32; 0 when it started. The
// tests run it under a debugger of their own to read what it tells a debugger.

#include <windows.h>

#include <string>

#include "platform/win32/procesos_win32.h"
#include "platform/win32/texto_ansi.h"

int main() {
  wchar_t orden[4096];
  const DWORD largo = GetEnvironmentVariableW(L"PELORIN_ORDEN", orden, 4096);
  if (largo >= 4096) return 2;
  pelorin::win32::ProcesosWin32 procesos;
  return procesos.Iniciar(pelorin::win32::DesdeAncho(std::wstring(orden, largo))) ? 0 : 1;
}
