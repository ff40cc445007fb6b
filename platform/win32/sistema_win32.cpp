#include "platform/win32/sistema_win32.h"

#include "platform/win32/texto_ansi.h"

namespace pelorin::win32 {

namespace {

// Per session, as the desktop the windows live on.
constexpr const char* kNombreDelMutex = "Local\\Pelorin";

bool EsBlanco(char c) { return c == ' ' || c == '\t'; }

// The wide path: the ANSI one holds "?" for every character the code page lacks. The call cuts
// a path that does not fit and says so only by filling the buffer; no path passes 32767
// characters.
std::string RutaDelEjecutable() {
  constexpr std::size_t kMayorRuta = 32768;
  std::wstring ruta(MAX_PATH, L'\0');
  for (;;) {
    const DWORD largo = GetModuleFileNameW(nullptr, ruta.data(), static_cast<DWORD>(ruta.size()));
    if (largo == 0) return {};
    if (largo < ruta.size()) {
      ruta.resize(largo);
      return DesdeAncho(ruta);
    }
    if (ruta.size() > kMayorRuta) return {};
    ruta.resize(ruta.size() * 2);
  }
}

}  // namespace

std::string_view ColaDeLaLinea(std::string_view linea) {
  std::size_t fin = 0;
  if (!linea.empty() && linea.front() == '"') {
    const std::size_t cierre = linea.find('"', 1);
    fin = cierre == std::string_view::npos ? linea.size() : cierre + 1;
  } else {
    while (fin < linea.size() && !EsBlanco(linea[fin])) ++fin;
  }
  while (fin < linea.size() && EsBlanco(linea[fin])) ++fin;
  return linea.substr(fin);
}

SistemaWin32::SistemaWin32() : ruta_propia_(RutaDelEjecutable()) {}

SistemaWin32::~SistemaWin32() {
  if (mutex_ != nullptr) CloseHandle(mutex_);
}

// The wide line: the ANSI one holds "?" for every character the code page lacks, which would
// make another path current and start a program with it.
std::vector<std::string> SistemaWin32::Argumentos() const {
  return {std::string(ColaDeLaLinea(DesdeAncho(GetCommandLineW())))};
}

std::string SistemaWin32::CarpetaPropia() const {
  const std::size_t barra = ruta_propia_.rfind('\\');
  return barra == std::string::npos ? std::string{} : ruta_propia_.substr(0, barra);
}

std::string SistemaWin32::NombrePropio() const { return ruta_propia_.substr(ruta_propia_.rfind('\\') + 1); }

bool SistemaWin32::OtraInstancia() {
  if (comprobado_) return otra_instancia_;
  comprobado_ = true;
  mutex_ = CreateMutexA(nullptr, FALSE, kNombreDelMutex);
  otra_instancia_ = mutex_ != nullptr && GetLastError() == ERROR_ALREADY_EXISTS;
  return otra_instancia_;
}

// The key as it is now, not as a message queue saw it: Pelorin has none yet.
bool SistemaWin32::SaltarEjecucionAutomatica() const { return (GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0; }

}  // namespace pelorin::win32
