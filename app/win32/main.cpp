// Pelorin.exe [FILE | /C]: the Windows program. Wires the registry, the settings in it, process
// start and the system services to the logic, and creates the window only when something must be
// shown, so an auto-run launch that ends the program never opens one.

#include <windows.h>

#include <commctrl.h>

#include <memory>

#include "model/modelo_de_ventana.h"
#include "platform/win32/ajustes_win32.h"
#include "platform/win32/procesos_win32.h"
#include "platform/win32/registro_win32.h"
#include "platform/win32/sistema_win32.h"
#include "platform/win32ui/escala.h"
#include "platform/win32ui/vista_win32.h"
#include "state/pelorin.h"

int WINAPI WinMain(HINSTANCE instancia, HINSTANCE, LPSTR, int) {
  using namespace pelorin;
  INITCOMMONCONTROLSEX controles{sizeof controles, ICC_STANDARD_CLASSES | ICC_TAB_CLASSES};
  InitCommonControlsEx(&controles);

  win32::RegistroWin32 registro;
  win32::AjustesWin32 ajustes;
  win32::ProcesosWin32 procesos;
  win32::SistemaWin32 sistema;
  const auto escala = win32ui::EscalaDelSistema();
  ModeloDeVentana ventana;
  // The size the logic captures at start-up is the one the window gets once created.
  const auto [ancho, alto] = win32ui::VistaWin32::TamanoExterior(escala);
  ventana.Redimensionar(ancho, alto);
  Pelorin programa(Plataforma{registro, ajustes, procesos, sistema}, ventana.elementos());
  std::unique_ptr<win32ui::VistaWin32> vista;
  ventana.abrir_vista = [&]() -> Vista* {
    vista = win32ui::VistaWin32::Crear(instancia, ventana, programa, escala);
    return vista.get();
  };

  programa.Form_Load();
  // An auto-run launch ended the program before anything had to be shown.
  if (ventana.Cerrada()) return 0;
  if (vista == nullptr) return 1;
  vista->Ejecutar();
  return 0;
}
