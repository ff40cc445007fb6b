#include "platform/win32/procesos_win32.h"

#include <windows.h>

#include <string>

#include "platform/win32/texto_ansi.h"

namespace pelorin::win32 {

bool ProcesosWin32::Iniciar(std::string_view linea_de_comandos) {
  auto linea = AAnsi(linea_de_comandos);
  if (!linea || linea->find('\0') != std::string::npos) return false;
  STARTUPINFOA inicio{};
  inicio.cb = sizeof inicio;
  inicio.dwFlags = STARTF_USESHOWWINDOW;
  inicio.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION proceso{};
  // CreateProcessA may write into the line, so it gets a copy of its own. No handle is
  // inherited.
  if (!CreateProcessA(nullptr, linea->data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &inicio, &proceso))
    return false;
  CloseHandle(proceso.hThread);
  CloseHandle(proceso.hProcess);
  return true;
}

}  // namespace pelorin::win32
