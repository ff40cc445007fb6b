// pelorin [FILE | /C]: the Linux program. Wires the hive with the desktop's own file types over
// it, the settings on the hive, process start, the system services and Asociar on the desktop
// to the logic, and opens the window only when something must be shown.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/linux/cargador_de_vista.h"
#include "hive/colmena.h"
#include "model/modelo_de_ventana.h"
#include "platform/fltk/modulo.h"
#include "platform/posix/ajustes_colmena.h"
#include "platform/posix/avisar.h"
#include "platform/posix/escritorio_xdg.h"
#include "platform/posix/procesos_posix.h"
#include "platform/posix/registro_xdg.h"
#include "platform/posix/sistema_posix.h"
#include "state/pelorin.h"
#include "window/disposicion.h"
#include "xdg/claves_xdg.h"
#include "xdg/datos_xdg.h"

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
  if (!error.empty()) Avisar(error + "; se sigue con el registro vacío");
  if (!colmena->aviso().empty()) Avisar(colmena->aviso());

  // Nothing of the desktop is read until a call needs it. PELORIN_ESCRITORIO=0 leaves it out, so
  // Pelorin sees its hive alone (what the GUI tests seed, and nothing of the machine's own).
  const char* escritorio_elegido = std::getenv("PELORIN_ESCRITORIO");
  const bool con_escritorio = escritorio_elegido == nullptr || std::string_view(escritorio_elegido) != "0";
  const auto carpetas = xdg::CarpetasDelEntorno();
  xdg::DatosXdg datos(carpetas, xdg::Idioma::DelEntorno(std::getenv));
  xdg::ClavesXdg vista(datos);
  RegistroXdg registro(*colmena, vista);
  AjustesColmena ajustes(*colmena);
  ProcesosPosix procesos;
  SistemaPosix sistema({argv + 1, argv + argc}, RutaDelCandado(ruta_de_la_colmena.parent_path()),
                       argc > 0 ? argv[0] : "");
  EscritorioXdg en_el_escritorio(*colmena, carpetas, sistema.CarpetaPropia() + "/" + sistema.NombrePropio());
  ModeloDeVentana ventana;
  // The size the logic captures at start-up is the one the window will report once shown: its
  // client area, since on X11 the window manager owns the frame.
  ventana.Redimensionar(disposicion::kAnchoDelArea, disposicion::kAltoDelArea);
  Registro& registro_elegido = con_escritorio ? static_cast<Registro&>(registro) : *colmena;
  Pelorin programa(
      Plataforma{registro_elegido, ajustes, procesos, sistema, con_escritorio ? &en_el_escritorio : nullptr},
      ventana.elementos());
  CargadorDeVista cargador(LugaresDelModulo(sistema.CarpetaPropia()));
  ventana.abrir_vista = [&] { return cargador.Abrir(ventana, programa); };

  programa.Form_Load();
  // An auto-run launch ended the program before anything had to be shown.
  if (ventana.Cerrada()) return 0;
  if (ventana.vista() == nullptr) {
    Avisar("no se puede abrir la ventana: " + cargador.error());
    for (const std::string& mensaje : ventana.mensajes()) Avisar(mensaje);
    return 1;
  }
  cargador.Ejecutar();
  return 0;
}
