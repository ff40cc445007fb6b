// The module's entry points (modulo.h).

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include <FL/Fl.H>
#include <FL/platform.H>

#include "platform/fltk/estilo_fltk.h"
#include "platform/fltk/modulo.h"
#include "platform/fltk/opciones_fltk.h"
#include "platform/fltk/vista_fltk.h"

namespace {

#if FL_API_VERSION >= 10400

bool Definida(const char* variable) {
  const char* valor = std::getenv(variable);
  return valor != nullptr && *valor != '\0';
}

// Whether a compositor answers where WAYLAND_DISPLAY says. The client library is FLTK's, already
// loaded with it; the connection is closed again and FLTK opens its own.
bool HayCompositor() {
  void* biblioteca = ::dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
  if (biblioteca == nullptr) return false;
  using Conectar = void* (*)(const char*);
  using Desconectar = void (*)(void*);
  const auto conectar = reinterpret_cast<Conectar>(::dlsym(biblioteca, "wl_display_connect"));
  const auto desconectar = reinterpret_cast<Desconectar>(::dlsym(biblioteca, "wl_display_disconnect"));
  void* conexion = conectar != nullptr && desconectar != nullptr ? conectar(nullptr) : nullptr;
  if (conexion != nullptr) desconectar(conexion);
  ::dlclose(biblioteca);
  return conexion != nullptr;
}

// A Wayland client when WAYLAND_DISPLAY names a compositor that answers, else an X11 one: FLTK
// alone would try Wayland's default socket even when only DISPLAY is set. FLTK_BACKEND, when
// set, is the user's choice and FLTK's to follow. FLTK's own opening ends the process when it
// finds no display; this one answers false.
bool AbrirPantalla() {
  const char* pedido = std::getenv("FLTK_BACKEND");
  const bool elegido = pedido != nullptr && *pedido != '\0';
  if (elegido ? std::strcmp(pedido, "wayland") == 0 : Definida("WAYLAND_DISPLAY")) {
    if (HayCompositor()) {
      fl_open_display();
      return true;
    }
    if (elegido) return false;
  }
  Display* pantalla = XOpenDisplay(nullptr);
  if (pantalla == nullptr) return false;
  fl_x11_use_display(pantalla);
  // Read once, when FLTK makes its drivers, and not left for the programs Pelorin starts.
  if (!elegido) ::setenv("FLTK_BACKEND", "x11", 1);
  fl_open_display();
  if (!elegido) ::unsetenv("FLTK_BACKEND");
  return true;
}

#else

bool AbrirPantalla() {
  Display* pantalla = XOpenDisplay(nullptr);
  if (pantalla == nullptr) return false;
  fl_open_display(pantalla);
  return true;
}

#endif

}  // namespace

extern "C" __attribute__((visibility("default"))) pelorin::Vista* pelorin_abrir_vista(pelorin::ModeloParaVista& modelo,
                                                                                      pelorin::Eventos& eventos) {
  pelorin::LeerOpcionesDeFltk();
  if (!AbrirPantalla()) return nullptr;
  const pelorin::Escala escala = pelorin::EscalaDeLaPantalla();
  pelorin::ElegirEstilo(escala);
  return std::make_unique<pelorin::VistaFltk>(modelo, eventos, escala).release();
}

extern "C" __attribute__((visibility("default"))) void pelorin_ejecutar_vista() { Fl::run(); }

static_assert(std::is_same_v<decltype(&pelorin_abrir_vista), PelorinAbrirVista>);
static_assert(std::is_same_v<decltype(&pelorin_ejecutar_vista), PelorinEjecutarVista>);
