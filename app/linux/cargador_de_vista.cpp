#include "app/linux/cargador_de_vista.h"

#include <dlfcn.h>

#include <cstdlib>

#include "platform/fltk/modulo.h"

namespace pelorin {

namespace {

bool Definida(const char* variable) {
  const char* valor = std::getenv(variable);
  return valor != nullptr && *valor != '\0';
}

// FLTK 1.4 picks X11 or Wayland for each of its drivers as it makes them, and takes Wayland's
// default socket whenever a compositor answers there, even with only DISPLAY set: then the
// window is to be an X11 client. FLTK reads the variable again for drivers made late (an image
// surface at the first double-buffered paint), so it stays set, and the programs Pelorin starts
// from such a session inherit it. FLTK 1.3 reads no such variable; one the user set is FLTK's.
void SoloX11SinWayland() {
  if (!Definida("FLTK_BACKEND") && !Definida("WAYLAND_DISPLAY") && Definida("DISPLAY"))
    ::setenv("FLTK_BACKEND", "x11", 1);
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
