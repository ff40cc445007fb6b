#include "platform/fltk/vista_fltk.h"

#include <dlfcn.h>

#include <chrono>
#include <string>

#include <FL/Fl.H>
#include <FL/Fl_Native_File_Chooser.H>
#include <FL/platform.H>

#include "platform/fltk/filtro_fltk.h"
#include "platform/fltk/mensaje_fltk.h"

namespace pelorin {

using namespace disposicion;

namespace {

// How long the first showing waits for the window manager to map the window.
constexpr std::chrono::milliseconds kEsperaDelMapa{2000};

// GTK's chooser goes (hidden by FLTK, or destroyed by GTK itself on Escape) through requests on
// GDK's own X connection, which nothing may send on before the next GTK call: the dialog then
// stays on the screen, dead, while the window behind it works again (seen under load). GTK is
// FLTK's to load, so it is looked for among what is loaded. On Wayland there is no such link.
void EnviarLoPendienteDeGdk() {
#if FL_API_VERSION >= 10400
  if (fl_x11_display() == nullptr) return;
#endif
  using Funcion = void (*)();
  if (const auto gdk_flush = reinterpret_cast<Funcion>(::dlsym(RTLD_DEFAULT, "gdk_flush"))) gdk_flush();
}

}  // namespace

VistaFltk::VistaFltk(ModeloParaVista& modelo, Eventos& eventos, Escala escala)
    : modelo_(modelo),
      eventos_(eventos),
      escala_(escala),
      ventana_(escala_),
      tinta_de_casilla_(ventana_.Casilla(chkExtAuto).selection_color()) {
  for (const Pieza& pieza : kDisposicion) {
    if (!EsLista(pieza.tipo)) continue;
    ventana_.Lista(pieza.id).Mostrar(modelo_, pieza.id);
    ventana_.Lista(pieza.id).textfont(FL_COURIER);
  }
  Conectar();
}

template <void (Eventos::*evento)()>
void VistaFltk::Lanzar(Fl_Widget*, void* vista) {
  (static_cast<VistaFltk*>(vista)->eventos_.*evento)();
}

void VistaFltk::CasillaPulsada(Fl_Widget* boton, void* datos) {
  const auto& casilla = *static_cast<const CasillaDeLaVista*>(datos);
  casilla.vista->modelo_.CasillaCambiada(casilla.id, static_cast<Fl_Check_Button*>(boton)->value());
}

void VistaFltk::Conectar() {
  auto& v = ventana_;
  v.Boton(cmdExaminar).callback(&Lanzar<&Eventos::cmdExaminar_Click>, this);
  v.Boton(cmdGuardarSelec).callback(&Lanzar<&Eventos::cmdGuardarSelec_Click>, this);
  v.Boton(cmdExec).callback(&Lanzar<&Eventos::cmdExec_Click>, this);
  v.Boton(cmdAsociar).callback(&Lanzar<&Eventos::cmdAsociar_Click>, this);
  v.Boton(cmdDesasociar).callback(&Lanzar<&Eventos::cmdDesasociar_Click>, this);
  v.Boton(cmdSalir).callback(&Lanzar<&Eventos::cmdSalir_Click>, this);
  for (const Pieza& pieza : kDisposicion) {
    if (pieza.tipo == Tipo::Casilla) {
      casillas_[Indice(pieza.id)] = {this, pieza.id};
      v.Casilla(pieza.id).callback(&CasillaPulsada, &casillas_[Indice(pieza.id)]);
    }
    if (EsLista(pieza.tipo)) ConectarTeclado(pieza.id);
  }
  v.Lista(List1).callback([](Fl_Widget*, void* vista) { static_cast<VistaFltk*>(vista)->List1Pulsada(); }, this);
  v.Lista(List2).callback([](Fl_Widget*, void* vista) { static_cast<VistaFltk*>(vista)->List2Pulsada(); }, this);
  v.Pestanas(TabStrip1).callback([](Fl_Widget*, void* vista) { static_cast<VistaFltk*>(vista)->PestanaPulsada(); },
                                 this);
  v.callback([](Fl_Widget*, void* vista) { static_cast<VistaFltk*>(vista)->CierrePedido(); }, this);
  v.al_redimensionar = [this] { eventos_.Form_Resize(); };
}

void VistaFltk::ConectarTeclado(Id id) {
  ListaFltk& lista = ventana_.Lista(id);
  lista.al_mover = [this, id, &lista](Movimiento tecla) {
    modelo_.MovimientoEnLista(id, tecla, lista.LineasVisibles(), eventos_);
  };
  lista.al_teclear = [this, id](std::string_view caracter) { modelo_.CaracterEnLista(id, caracter, eventos_); };
}

void VistaFltk::List1Pulsada() {
  modelo_.List1Elegida(ventana_.Lista(List1).Seleccionada(), ListaFltk::DobleClic(), eventos_);
}

void VistaFltk::List2Pulsada() { modelo_.List2Elegida(ventana_.Lista(List2).Seleccionada(), eventos_); }

void VistaFltk::PestanaPulsada() { modelo_.PestanaElegida(ventana_.Pestanas(TabStrip1).value(), eventos_); }

// The close box. Esc also lands here when "Salir" is disabled; like a disabled cancel button,
// it then does nothing.
void VistaFltk::CierrePedido() {
  if (Fl::event() == FL_CLOSE) modelo_.CierrePedido(eventos_);
}

void VistaFltk::TextoCambiado(std::string_view texto) { ventana_.CuadroTexto(Text1).value(std::string(texto).c_str()); }

void VistaFltk::ListaLimpiada(Id lista) { ventana_.Lista(lista).LineasBorradas(); }

void VistaFltk::LineaAgregada(Id lista, int posicion, std::string_view) {
  ventana_.Lista(lista).LineaInsertada(posicion);
}

void VistaFltk::SeleccionCambiada(Id lista, int indice) { ventana_.Lista(lista).Seleccionar(indice); }

// A greyed box (2) shows its mark in grey; any other value but 0 shows it checked.
void VistaFltk::ValorCambiado(Id casilla, int valor) {
  Fl_Check_Button& boton = ventana_.Casilla(casilla);
  boton.value(valor != 0);
  boton.selection_color(valor == 2 ? FL_INACTIVE_COLOR : tinta_de_casilla_);
  boton.redraw();
}

void VistaFltk::BotonHabilitado(Id boton, bool habilitado) {
  if (habilitado)
    ventana_.Boton(boton).activate();
  else
    ventana_.Boton(boton).deactivate();
}

// Every control but the pages, which only hold others.
void VistaFltk::ControlesHabilitados(bool activar) {
  if (!activar && Fl::focus() != nullptr && ventana_.contains(Fl::focus())) foco_previo_ = Fl::focus();
  for (const Pieza& pieza : kDisposicion) {
    if (pieza.tipo == Tipo::Panel) continue;
    if (activar)
      ventana_.Control(pieza.id).activate();
    else
      ventana_.Control(pieza.id).deactivate();
  }
  if (activar && foco_previo_ != nullptr) {
    if (foco_previo_->visible_r()) foco_previo_->take_focus();
    foco_previo_ = nullptr;
  }
}

void VistaFltk::PanelAlFrente(int panel) {
  ventana_.Panel(panel == 1 ? ContSolapa0 : ContSolapa1).hide();
  ventana_.Panel(panel == 1 ? ContSolapa1 : ContSolapa0).show();
}

void VistaFltk::PestanaSeleccionada(int pestana) { ventana_.Pestanas(TabStrip1).value(pestana); }

// The window manager maps a new window in its own time, and what is drawn before then is lost:
// without the wait, the catalog load that follows in configuration mode would leave the window
// blank, its status text never shown, until the load had ended. The wait has a limit: a manager
// that keeps the window unmapped (on a workspace out of sight, or one that lost the request)
// would otherwise hold the program before its first event for as long as it pleased.
void VistaFltk::Mostrar(bool minimizada) {
  if (minimizada) {
    ventana_.Minimizar();
    return;
  }
  ventana_.show();
  const auto limite = std::chrono::steady_clock::now() + kEsperaDelMapa;
  while (!ventana_.Pintada() && ventana_.shown() && std::chrono::steady_clock::now() < limite) Fl::wait(0.05);
}

void VistaFltk::Minimizar() { ventana_.Minimizar(); }

bool VistaFltk::Minimizada() const { return ventana_.Minimizada(); }

int VistaFltk::Ancho() const { return escala_.TwipsX(ventana_.w()); }

int VistaFltk::Alto() const { return escala_.TwipsY(ventana_.h()); }

void VistaFltk::EstablecerAncho(int twips) {
  const int pixeles = escala_.PixelesX(twips);
  if (pixeles != ventana_.w()) ventana_.RedimensionarDesdeElModelo(pixeles, ventana_.h());
}

void VistaFltk::EstablecerAlto(int twips) {
  const int pixeles = escala_.PixelesY(twips);
  if (pixeles != ventana_.h()) ventana_.RedimensionarDesdeElModelo(ventana_.w(), pixeles);
}

// Once hidden, no window of the module is left shown, so the event loop ends.
void VistaFltk::Cerrar() { ventana_.hide(); }

void VistaFltk::MostrarMensaje(std::string_view texto) { MostrarMensajeFltk(texto, &ventana_); }

void VistaFltk::ProcesarEventos() { Fl::check(); }

void VistaFltk::ElegirArchivo(const PeticionDeDialogo& peticion, RutaElegida& elegida) {
  Fl_Native_File_Chooser dialogo(Fl_Native_File_Chooser::BROWSE_FILE);
  const std::string titulo(peticion.titulo);
  dialogo.title(titulo.c_str());
  const std::string filtro = FiltroFltk(peticion.filtro);
  dialogo.filter(filtro.c_str());
  dialogo.filter_value(peticion.indice_filtro - 1);
  const std::string carpeta(peticion.carpeta_inicial);
  if (!carpeta.empty()) dialogo.directory(carpeta.c_str());
  const int resultado = dialogo.show();
  EnviarLoPendienteDeGdk();
  if (resultado != 0) return;
  const char* elegido = dialogo.filename();
  if (elegido != nullptr && *elegido != '\0') elegida.Recibir(elegido);
}

}  // namespace pelorin
