#include "app/linux/cargador_de_vista.h"

#include <dlfcn.h>

#include <cstdlib>

#include "platform/fltk/modulo.h"

namespace pelorin {

CargadorDeVista::CargadorDeVista(std::vector<std::filesystem::path> lugares) : lugares_(std::move(lugares)) {}

// The module stays loaded until the process ends: Xlib and fontconfig keep process-wide state
// that is not meant to be unloaded, and the view is destroyed first anyway.
CargadorDeVista::~CargadorDeVista() = default;

Vista* CargadorDeVista::Abrir(ModeloParaVista& modelo, Eventos& eventos) {
  if (intentado_) return vista_.get();
  intentado_ = true;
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
    error_ = "no hay pantalla donde mostrarla (DISPLAY=" + std::string(pantalla ? pantalla : "") + ")";
  }
  return vista_.get();
}

void CargadorDeVista::Ejecutar() {
  if (vista_ == nullptr) return;
  reinterpret_cast<PelorinEjecutarVista>(dlsym(modulo_, kSimboloEjecutarVista))();
}

}  // namespace pelorin
