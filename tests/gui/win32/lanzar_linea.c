/* lanzar_linea.exe: starts the command line in PELORIN_LINEA exactly as written, with
 * CreateProcessW, waits for it and exits with its status. Wine's own start quotes each argument
 * it is given, so a tail with unbalanced quotes or characters outside the ANSI code page could
 * not reach Pelorin.exe any other way. Exits 255 when the line cannot be started. */
#include <windows.h>

int main(void) {
  static wchar_t linea[32768];
  if (GetEnvironmentVariableW(L"PELORIN_LINEA", linea, 32768) == 0) return 255;
  STARTUPINFOW inicio = {0};
  inicio.cb = sizeof inicio;
  PROCESS_INFORMATION proceso;
  if (!CreateProcessW(NULL, linea, NULL, NULL, FALSE, 0, NULL, NULL, &inicio, &proceso)) return 255;
  WaitForSingleObject(proceso.hProcess, INFINITE);
  DWORD estado = 255;
  GetExitCodeProcess(proceso.hProcess, &estado);
  CloseHandle(proceso.hThread);
  CloseHandle(proceso.hProcess);
  return (int)estado;
}
