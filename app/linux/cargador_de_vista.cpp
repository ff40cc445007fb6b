#include "app/linux/cargador_de_vista.h"

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>

#include "platform/fltk/modulo.h"

namespace pelorin {

namespace {

bool Definida(const char* variable) {
  const char* valor = std::getenv(variable);
  return valor != nullptr && *valor != '\0';
}

// FLTK 1.4 picks X11 or Wayland for each of its drivers as it makes them, and takes Wayland's
// default socket whenever a compositor answers there, even with only DISPLAY set, as GTK 3 (its
// open-file dialog) does: then the window and its dialog are to be X11 clients. FLTK reads the
// variable again for drivers made late (an image surface at the first double-buffered paint),
// so both stay set, and the programs Pelorin starts from such a session inherit them. FLTK 1.3
// reads neither, and GTK 2 knows only X11. FLTK_BACKEND=x11 set by the user takes the dialog to
// X11 too; any other value the user set is left alone.
void SoloX11SinWayland() {
  const char* elegido = std::getenv("FLTK_BACKEND");
  const bool x11 = elegido != nullptr && *elegido != '\0' ? std::strcmp(elegido, "x11") == 0
                                                          : !Definida("WAYLAND_DISPLAY") && Definida("DISPLAY");
  if (!x11) return;
  ::setenv("FLTK_BACKEND", "x11", 0);
  ::setenv("GDK_BACKEND", "x11", 0);
}

}  // namespace

CargadorDeVista::CargadorDeVista(std::vector<std::filesystem::path> lugares) : lugares_(std::move(lugares)) {}

// The module stays loaded until the process ends: Xlib and fontconfig keep process-wide state
// that is not meant to be unloaded, and the view is destroyed first anyway.
CargadorDeVista::~CargadorDeVista() = default;

Vista* CargadorDeVista::Abrir(ModeloParaVista& modelo, Eventos& eventos) {
  if (intentado_) return vista_.get();
  intentado_ = true;
  SoloX11SinWayland();
  for (const auto& lugar : lugares_) {
    modulo_ = dlopen(lugar.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (modulo_ != nullptr) break;
    if (!error_.empty()) error_ += "; ";
    error_ += dlerror();
  }
  if (modulo_ == nullptr) {
    error_ = "no se encuentra el módulo de la ventana (" + error_ + ")";
    return nullptr;
  }
  error_.clear();
  const auto abrir = reinterpret_cast<PelorinAbrirVista>(dlsym(modulo_, kSimboloAbrirVista));
  if (abrir == nullptr || dlsym(modulo_, kSimboloEjecutarVista) == nullptr) {
    error_ = "el módulo de la ventana no es de esta versión de Pelorin";
    return nullptr;
  }
  vista_.reset(abrir(modelo, eventos));
  if (vista_ == nullptr) {
    const char* pantalla = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    error_ = "no hay pantalla donde mostrarla (DISPLAY=" + std::string(pantalla ? pantalla : "") +
             ", WAYLAND_DISPLAY=" + std::string(wayland ? wayland : "") + ")";
  }
  return vista_.get();
}

void CargadorDeVista::Ejecutar() {
  if (vista_ == nullptr) return;
  reinterpret_cast<PelorinEjecutarVista>(dlsym(modulo_, kSimboloEjecutarVista))();
}

}  // namespace pelorin
