/* lanzador_minimo_win32 [--mayusculas] EXTENSION FILE: the floor of the Win32 auto-run path under
 * Wine, built by scripts/bench. It reads the Programa setting of EXTENSION from the registry, as
 * Pelorin.exe does (HKEY_CURRENT_USER\Software\VB and VBA Program Settings\Pelorin.ini), puts
 * FILE where "%1" stands, and starts the line with CreateProcessA in a normal window, with
 * nothing else. With --mayusculas it first reads Shift as Pelorin.exe does, so the two floors
 * side by side show what that reading costs. Both load user32, as Pelorin.exe does. */
#include <windows.h>

#include <stdio.h>
#include <string.h>

int main(int argc, char** argv) {
  const int mayusculas = argc > 1 && strcmp(argv[1], "--mayusculas") == 0;
  const int primero = mayusculas ? 2 : 1;
  /* Both ways import user32; only --mayusculas calls it. */
  if (mayusculas && (GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0) return 3;
  if (argc - primero != 2) return 2;
  char clave[512];
  if (snprintf(clave, sizeof clave, "Software\\VB and VBA Program Settings\\Pelorin.ini\\%s", argv[primero]) >=
      (int)sizeof clave)
    return 2;
  HKEY seccion;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, clave, 0, KEY_READ, &seccion) != ERROR_SUCCESS) return 1;
  char programa[4096];
  DWORD tamano = sizeof programa - 1, tipo = 0;
  const LONG leido = RegQueryValueExA(seccion, "Programa", NULL, &tipo, (BYTE*)programa, &tamano);
  RegCloseKey(seccion);
  if (leido != ERROR_SUCCESS || tipo != REG_SZ) return 1;
  programa[tamano] = '\0';
  char linea[8192];
  const char* marca = strstr(programa, "%1");
  if (marca == NULL) return 1;
  if (snprintf(linea, sizeof linea, "%.*s%s%s", (int)(marca - programa), programa, argv[primero + 1], marca + 2) >=
      (int)sizeof linea)
    return 2;
  STARTUPINFOA inicio = {0};
  inicio.cb = sizeof inicio;
  inicio.dwFlags = STARTF_USESHOWWINDOW;
  inicio.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION proceso;
  if (!CreateProcessA(NULL, linea, NULL, NULL, FALSE, 0, NULL, NULL, &inicio, &proceso)) return 1;
  CloseHandle(proceso.hThread);
  CloseHandle(proceso.hProcess);
  return 0;
}
