#include "platform/win32/procesos_win32.h"

#include <windows.h>

#include <string>

#include "platform/win32/texto_ansi.h"

namespace pelorin::win32 {

namespace {

// A GUI program has no stderr: the line goes where a debugger or a debug viewer shows it, in
// the ANSI code page OutputDebugStringA takes, or whole through the wide call when that page
// cannot hold it.
void Decir(std::string_view orden, std::string_view motivo) {
  std::string texto = "pelorin: ";
  texto.append(orden).append(": ").append(motivo).push_back('\n');
  if (const auto ansi = AAnsi(texto)) {
    OutputDebugStringA(ansi->c_str());
  } else if (const auto ancho = AAncho(texto)) {
    OutputDebugStringW(ancho->c_str());
  }
}

// The system's own text for the error, in the user's language, without its line end.
std::string Motivo(DWORD error) {
  wchar_t* texto = nullptr;
  const DWORD largo =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, error, 0, reinterpret_cast<wchar_t*>(&texto), 0, nullptr);
  std::wstring motivo = largo != 0 ? std::wstring(texto, largo) : std::wstring();
  LocalFree(texto);
  while (!motivo.empty() && (motivo.back() == L'\r' || motivo.back() == L'\n' || motivo.back() == L' '))
    motivo.pop_back();
  return motivo.empty() ? "error " + std::to_string(error) : DesdeAncho(motivo);
}

}  // namespace

bool ProcesosWin32::Iniciar(std::string_view linea_de_comandos) {
  const auto nulo = linea_de_comandos.find('\0');
  if (nulo != std::string_view::npos) {
    Decir(linea_de_comandos.substr(0, nulo), "la orden lleva un carácter nulo; no se ejecuta");
    return false;
  }
  auto linea = AAnsi(linea_de_comandos);
  if (!linea) {
    Decir(linea_de_comandos, "la orden lleva un carácter que el código ANSI no tiene; no se ejecuta");
    return false;
  }
  STARTUPINFOA inicio{};
  inicio.cb = sizeof inicio;
  inicio.dwFlags = STARTF_USESHOWWINDOW;
  inicio.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION proceso{};
  // CreateProcessA may write into the line, so it gets a copy of its own. No handle is
  // inherited.
  if (!CreateProcessA(nullptr, linea->data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &inicio, &proceso)) {
    const DWORD error = GetLastError();
    Decir(linea_de_comandos, "no se puede ejecutar: " + Motivo(error));
    return false;
  }
  CloseHandle(proceso.hThread);
  CloseHandle(proceso.hProcess);
  return true;
}

}  // namespace pelorin::win32
