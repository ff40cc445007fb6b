// Pelorin's own path with a letter outside the ANSI code page: SistemaWin32 must report the real
// path, and Asociar must refuse one the registry would store altered instead of writing a verb
// that cannot start Pelorin. (A path longer than MAX_PATH cannot be tested here: Wine starts no
// program from one.)

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "fakes/ajustes_falsos.h"
#include "fakes/procesos_falsos.h"
#include "fakes/sistema_falso.h"
#include "model/modelo_de_ventana.h"
#include "platform/win32/registro_win32.h"
#include "platform/win32/texto_ansi.h"
#include "state/pelorin.h"

namespace pelorin::win32 {
namespace {

// Not in code page 1252, which the tests run under, nor near any of its letters.
constexpr wchar_t kOmega[] = L"\u03A9";

std::wstring CarpetaDeEstePrograma() {
  std::wstring ruta(32768, L'\0');
  ruta.resize(GetModuleFileNameW(nullptr, ruta.data(), static_cast<DWORD>(ruta.size())));
  return ruta.substr(0, ruta.rfind(L'\\'));
}

// A folder of its own under the temporary folder, removed with what it holds.
class CarpetaTemporal {
 public:
  CarpetaTemporal() {
    std::wstring temporal(MAX_PATH + 1, L'\0');
    temporal.resize(GetTempPathW(static_cast<DWORD>(temporal.size()), temporal.data()));
    raiz_ = temporal + L"pelorin-ruta-" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(raiz_.c_str(), nullptr);
  }
  ~CarpetaTemporal() { Borrar(raiz_); }
  CarpetaTemporal(const CarpetaTemporal&) = delete;
  CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;

  std::wstring Crear(const std::wstring& nombre) {
    const std::wstring ruta = raiz_ + L"\\" + nombre;
    CreateDirectoryW(ruta.c_str(), nullptr);
    return ruta;
  }
  const std::wstring& raiz() const { return raiz_; }

 private:
  static void Borrar(const std::wstring& carpeta) {
    WIN32_FIND_DATAW dato;
    HANDLE busqueda = FindFirstFileW((carpeta + L"\\*").c_str(), &dato);
    if (busqueda != INVALID_HANDLE_VALUE) {
      do {
        const std::wstring nombre = dato.cFileName;
        if (nombre == L"." || nombre == L"..") continue;
        const std::wstring ruta = carpeta + L"\\" + nombre;
        if (dato.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
          Borrar(ruta);
        else
          DeleteFileW(ruta.c_str());
      } while (FindNextFileW(busqueda, &dato));
      FindClose(busqueda);
    }
    RemoveDirectoryW(carpeta.c_str());
  }

  std::wstring raiz_;
};

// Copies the helper into carpeta as nombre, runs it there and gives what it wrote.
std::string RutaQueDaUnaCopia(CarpetaTemporal& temporal, const std::wstring& carpeta, const std::wstring& nombre) {
  const std::wstring copia = carpeta + L"\\" + nombre;
  if (!CopyFileW((CarpetaDeEstePrograma() + L"\\pelorin_ruta_propia.exe").c_str(), copia.c_str(), FALSE))
    return "<sin copia>";
  const std::wstring salida = temporal.raiz() + L"\\salida.txt";
  DeleteFileW(salida.c_str());
  // The helper opens its file with the narrow runtime; the temporary root is plain ASCII.
  std::wstring linea = L"\"" + nombre + L"\" \"" + salida + L"\"";
  STARTUPINFOW inicio{};
  inicio.cb = sizeof inicio;
  PROCESS_INFORMATION proceso{};
  if (!CreateProcessW(copia.c_str(), linea.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &inicio, &proceso))
    return "<no arranca: " + std::to_string(GetLastError()) + ">";
  WaitForSingleObject(proceso.hProcess, 30000);
  CloseHandle(proceso.hThread);
  CloseHandle(proceso.hProcess);
  std::ifstream leida(DesdeAncho(salida).c_str(), std::ios::binary);
  std::stringstream texto;
  texto << leida.rdbuf();
  return texto.str();
}

TEST(RutaPropia, SistemaWin32DaLaRutaVerdadera) {
  if (AAnsi(DesdeAncho(kOmega))) GTEST_SKIP() << "the ANSI code page " << GetACP() << " holds the letter";
  CarpetaTemporal temporal;
  const struct {
    const char* nombre;
    std::wstring carpeta;
    std::wstring programa;
  } casos[] = {
      {"carpeta fuera de la pagina", std::wstring(L"Programas ") + kOmega, L"Pelorin.exe"},
      {"nombre fuera de la pagina", L"Programas", std::wstring(L"Pelorin") + kOmega + L".exe"},
  };
  for (const auto& caso : casos) {
    const std::wstring carpeta = temporal.Crear(caso.carpeta);
    const std::string esperada = DesdeAncho(carpeta) + "\n" + DesdeAncho(caso.programa);
    EXPECT_EQ(RutaQueDaUnaCopia(temporal, carpeta, caso.programa), esperada) << caso.nombre;
  }
}

// A first association, and one made before from another folder, which still starts Pelorin.
TEST(RutaPropia, AsociarNoEscribeUnaRutaQueElRegistroAlteraria) {
  if (AAnsi(DesdeAncho(kOmega))) GTEST_SKIP() << "the ANSI code page " << GetACP() << " holds the letter";
  constexpr char kTipo[] = "Software\\Classes\\Pelorin.RutaAjena";
  constexpr char kShell[] = "Software\\Classes\\Pelorin.RutaAjena\\shell";
  constexpr char kOrden[] = "Software\\Classes\\Pelorin.RutaAjena\\shell\\Ejecutar_con_Pelorin\\command";
  constexpr char kOrdenVieja[] = "\"C:\\Viejo\\Pelorin.exe\" \"%1\"";
  const std::string carpeta = "C:\\Programas " + DesdeAncho(kOmega);
  for (const bool ya_asociado : {false, true}) {
    SCOPED_TRACE(ya_asociado ? "ya asociado" : "primera vez");
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, kTipo);
    ASSERT_EQ(RegSetValueA(HKEY_LOCAL_MACHINE, "Software\\Classes\\.pelruta", REG_SZ, "Pelorin.RutaAjena", 17),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueA(HKEY_LOCAL_MACHINE, kShell, REG_SZ, "open", 4), ERROR_SUCCESS);
    if (ya_asociado) {
      ASSERT_EQ(RegSetValueA(HKEY_LOCAL_MACHINE, kOrden, REG_SZ, kOrdenVieja, 0), ERROR_SUCCESS);
    }
    RegistroWin32 registro;
    prueba::AjustesFalsos ajustes;
    prueba::ProcesosFalsos procesos;
    prueba::SistemaFalso sistema;
    sistema.carpeta = carpeta;
    ModeloDeVentana ventana;
    Pelorin pelorin(Plataforma{registro, ajustes, procesos, sistema}, ventana.elementos());
    pelorin.sExtension = "pelruta";
    pelorin.cmdAsociar_Click();

    char valor[300] = "";
    LONG tam = sizeof valor;
    ASSERT_EQ(RegQueryValueA(HKEY_LOCAL_MACHINE, kShell, valor, &tam), ERROR_SUCCESS);
    EXPECT_STREQ(valor, "open");
    tam = sizeof valor;
    const LONG orden = RegQueryValueA(HKEY_LOCAL_MACHINE, kOrden, valor, &tam);
    if (ya_asociado) {
      EXPECT_STREQ(valor, kOrdenVieja);
    } else {
      EXPECT_EQ(orden, ERROR_FILE_NOT_FOUND);
    }
    EXPECT_TRUE(ventana.mensajes().empty());
  }
  RegDeleteTreeA(HKEY_LOCAL_MACHINE, kTipo);
  RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\Classes\\.pelruta");
}

}  // namespace
}  // namespace pelorin::win32
