// The command-line tail under both path conventions: any tail leaves either configuration mode
// or a current file whose folder, name and extension are consistent parts of it.

#include <cstdint>
#include <string>
#include <string_view>

#include "fakes/pelorin_de_prueba.h"
#include "fuzz/comprobar.h"

using namespace pelorin;
using pelorin::fuzz::Comprobar;

namespace {

bool SinBlancos(std::string_view texto) { return texto.find(' ') == std::string_view::npos; }

void Interpretar(prueba::PelorinDePrueba& banco, std::string_view cola) {
  Pelorin& p = banco.pelorin;
  const char separador = SeparadorDeCarpetas(banco.sistema.convencion());
  p.sArchivo = p.sCarpeta = p.sNombre = p.sExtension = "previo";
  p.InterpretarLineaDeComandos(cola);

  if (p.sArchivo == kModoDeConfiguracion && p.sExtension.empty()) return;
  Comprobar(cola.find_first_not_of(' ') != std::string_view::npos, "una cola de blancos es el modo de configuración");
  Comprobar(p.sArchivo.empty() || (p.sArchivo.front() != ' ' && p.sArchivo.back() != ' '),
            "sin blancos en los extremos");
  Comprobar(p.sNombre.find(separador) == std::string::npos, "el nombre no tiene carpeta");
  Comprobar(std::string_view(p.sArchivo).ends_with(p.sNombre), "el nombre es el final de la ruta");
  const auto punto = p.sNombre.find('.');
  Comprobar(p.sExtension == (punto == std::string::npos ? "" : p.sNombre.substr(punto + 1)),
            "la extensión sigue al primer punto del nombre");
  const auto barra = p.sArchivo.rfind(separador);
  if (barra != std::string::npos && barra > 0) {
    Comprobar(p.sCarpeta == p.sArchivo.substr(0, barra), "la carpeta es lo que hay antes del último separador");
  } else {
    Comprobar(p.sCarpeta == "previo", "sin carpeta en la ruta, la anterior se conserva");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tam) {
  static prueba::PelorinDePrueba windows{Convencion::Windows};
  static prueba::PelorinDePrueba posix{Convencion::Posix};
  const std::string_view cola(reinterpret_cast<const char*>(datos), tam);
  Interpretar(windows, cola);
  Interpretar(posix, cola);
  // Only a whole word /C asks for configuration on POSIX, and /C anywhere on Windows.
  if (SinBlancos(cola) && cola.find('"') == std::string_view::npos) {
    const bool es_c = cola == "/C" || cola == "/c";
    Comprobar(es_c || posix.pelorin.sArchivo != kModoDeConfiguracion || cola.empty(),
              "en POSIX una sola palabra que no es /C es un archivo");
    Comprobar(cola.find("/c") != std::string_view::npos || cola.find("/C") != std::string_view::npos ||
                  windows.pelorin.sArchivo != kModoDeConfiguracion || cola.empty(),
              "en Windows sin /C no hay modo de configuración");
  }
  return 0;
}
