/* The floor for the Win32 window measurement: one empty top-level window the size of Pelorin's
 * client area at 96 dpi (393 x 306 pixels), shown until it is closed. */
#include <windows.h>

static LRESULT CALLBACK Procedimiento(HWND ventana, UINT mensaje, WPARAM w, LPARAM l) {
  if (mensaje == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(ventana, mensaje, w, l);
}

int WINAPI WinMain(HINSTANCE instancia, HINSTANCE anterior, LPSTR linea, int mostrar) {
  (void)anterior;
  (void)linea;
  WNDCLASSA clase = {0};
  clase.lpfnWndProc = Procedimiento;
  clase.hInstance = instancia;
  clase.hCursor = LoadCursorA(NULL, (LPCSTR)IDC_ARROW);
  clase.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
  clase.lpszClassName = "VentanaMinima";
  if (!RegisterClassA(&clase)) return 1;
  RECT area = {0, 0, 393, 306};
  const DWORD estilo = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  AdjustWindowRect(&area, estilo, FALSE);
  HWND ventana = CreateWindowA("VentanaMinima", "Ventana mínima", estilo, CW_USEDEFAULT, CW_USEDEFAULT,
                               area.right - area.left, area.bottom - area.top, NULL, NULL, instancia, NULL);
  if (ventana == NULL) return 1;
  ShowWindow(ventana, mostrar);
  MSG mensaje;
  while (GetMessageA(&mensaje, NULL, 0, 0) > 0) {
    TranslateMessage(&mensaje);
    DispatchMessageA(&mensaje);
  }
  return 0;
}
