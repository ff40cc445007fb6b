// pelorin [FILE | /C]: the Linux program. Wires the hive, the settings on it, process start and
// the system services to the logic, and opens the window only when something must be shown.

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/linux/cargador_de_vista.h"
#include "platform/fltk/modulo.h"
#include "platform/headless/ventana_en_memoria.h"
#include "platform/posix/ajustes_colmena.h"
#include "platform/posix/colmena.h"
#include "platform/posix/procesos_posix.h"
#include "platform/posix/sistema_posix.h"
#include "state/pelorin.h"
#include "window/disposicion.h"

namespace {

// Next to the executable in the build tree; in the library folder once installed.
std::vector<std::filesystem::path> LugaresDelModulo(const std::filesystem::path& carpeta_propia) {
  return {carpeta_propia / pelorin::kNombreDelModulo,
          carpeta_propia / PELORIN_MODULO_INSTALADO / pelorin::kNombreDelModulo};
}

}  // namespace

int main(int argc, char** argv) {
  using namespace pelorin;
  const auto ruta_de_la_colmena = Colmena::RutaPorDefecto();
  std::string error;
  const auto colmena = Colmena::Abrir(ruta_de_la_colmena, error);
  // A hive that cannot be read answers every call with a failure, as an empty registry would.
  if (!error.empty()) std::cerr << "pelorin: " << error << "; se sigue con el registro vacío\n";

  AjustesColmena ajustes(*colmena);
  ProcesosPosix procesos;
  SistemaPosix sistema({argv + 1, argv + argc}, RutaDelCandado(ruta_de_la_colmena.parent_path()));
  VentanaEnMemoria ventana;
  // The size the logic captures at start-up is the one the window will report once shown: its
  // client area, since on X11 the window manager owns the frame.
  ventana.Redimensionar(disposicion::kAnchoDelArea, disposicion::kAltoDelArea);
  Pelorin programa(Plataforma{*colmena, ajustes, procesos, sistema}, ventana.elementos());
  CargadorDeVista cargador(LugaresDelModulo(sistema.CarpetaPropia()));
  ventana.abrir_vista = [&] { return cargador.Abrir(ventana, programa); };

  programa.Form_Load();
  // An auto-run launch ended the program before anything had to be shown.
  if (ventana.Cerrada()) return 0;
  if (ventana.vista() == nullptr) {
    std::cerr << "pelorin: no se puede abrir la ventana: " << cargador.error() << '\n';
    for (const std::string& mensaje : ventana.mensajes()) std::cerr << "pelorin: " << mensaje << '\n';
    return 1;
  }
  cargador.Ejecutar();
  return 0;
}
