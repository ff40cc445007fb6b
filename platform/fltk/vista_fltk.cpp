#include "platform/fltk/vista_fltk.h"

#include <dlfcn.h>

#include <chrono>
#include <string>

#include <FL/Fl.H>
#include <FL/Fl_Native_File_Chooser.H>

#include "platform/fltk/filtro_fltk.h"
#include "platform/fltk/mensaje_fltk.h"

namespace pelorin {

namespace {

// How long the first showing waits for the window manager to map the window.
constexpr std::chrono::milliseconds kEsperaDelMapa{2000};

// GTK's chooser goes (hidden by FLTK, or destroyed by GTK itself on Escape) through requests on
// GDK's own X connection, which nothing may send on before the next GTK call: the dialog then
// stays on the screen, dead, while the window behind it works again (seen under load). GTK is
// FLTK's to load, so it is looked for among what is loaded.
void EnviarLoPendienteDeGdk() {
  using Funcion = void (*)();
  if (const auto gdk_flush = reinterpret_cast<Funcion>(::dlsym(RTLD_DEFAULT, "gdk_flush"))) gdk_flush();
}

}  // namespace

VistaFltk::VistaFltk(ModeloParaVista& modelo, Eventos& eventos, Escala escala)
    : modelo_(modelo), eventos_(eventos), escala_(escala), ventana_(escala_),
      tinta_de_casilla_(ventana_.chkExtAuto->selection_color()) {
  ventana_.List1->Mostrar(modelo_, ListaId::List1);
  ventana_.List2->Mostrar(modelo_, ListaId::List2);
  for (ListaFltk* lista : {ventana_.List1, ventana_.List2}) lista->textfont(FL_COURIER);
  Conectar();
}

template <void (Eventos::*evento)()>
void VistaFltk::Lanzar(Fl_Widget*, void* vista) {
  (static_cast<VistaFltk*>(vista)->eventos_.*evento)();
}

template <CasillaId casilla>
void VistaFltk::CasillaPulsada(Fl_Widget* boton, void* vista) {
  static_cast<VistaFltk*>(vista)->modelo_.CasillaCambiada(casilla, static_cast<Fl_Check_Button*>(boton)->value());
}

void VistaFltk::Conectar() {
  auto& v = ventana_;
  v.cmdExaminar->callback(&Lanzar<&Eventos::cmdExaminar_Click>, this);
  v.cmdGuardarSelec->callback(&Lanzar<&Eventos::cmdGuardarSelec_Click>, this);
  v.cmdExec->callback(&Lanzar<&Eventos::cmdExec_Click>, this);
  v.cmdAsociar->callback(&Lanzar<&Eventos::cmdAsociar_Click>, this);
  v.cmdDesasociar->callback(&Lanzar<&Eventos::cmdDesasociar_Click>, this);
  v.cmdSalir->callback(&Lanzar<&Eventos::cmdSalir_Click>, this);
  v.chkExtAuto->callback(&CasillaPulsada<CasillaId::chkExtAuto>, this);
  v.chkDescargar->callback(&CasillaPulsada<CasillaId::chkDescargar>, this);
  v.chkNoMostrar->callback(&CasillaPulsada<CasillaId::chkNoMostrar>, this);
  for (const ListaId id : {ListaId::List1, ListaId::List2}) {
    ListaFltk& lista = Lista(id);
    lista.al_mover = [this, id, &lista](Movimiento tecla) {
      modelo_.MovimientoEnLista(id, tecla, lista.LineasVisibles(), eventos_);
    };
    lista.al_teclear = [this, id](std::string_view caracter) {
      modelo_.CaracterEnLista(id, caracter, eventos_);
    };
  }
  v.List1->callback([](Fl_Widget*, void* vista) { static_cast<VistaFltk*>(vista)->List1Pulsada(); }, this);
  v.List2->callback([](Fl_Widget*, void* vista) { static_cast<VistaFltk*>(vista)->List2Pulsada(); }, this);
  v.TabStrip1->callback([](Fl_Widget*, void* vista) { static_cast<VistaFltk*>(vista)->PestanaPulsada(); }, this);
  v.callback([](Fl_Widget*, void* vista) { static_cast<VistaFltk*>(vista)->CierrePedido(); }, this);
  v.al_redimensionar = [this] { eventos_.Form_Resize(); };
}

void VistaFltk::List1Pulsada() { modelo_.List1Elegida(ventana_.List1->Seleccionada(), ListaFltk::DobleClic(), eventos_); }

void VistaFltk::List2Pulsada() { modelo_.List2Elegida(ventana_.List2->Seleccionada(), eventos_); }

void VistaFltk::PestanaPulsada() { modelo_.PestanaElegida(ventana_.TabStrip1->value(), eventos_); }

// The close box. Esc also lands here when "Salir" is disabled; like a disabled cancel button,
// it then does nothing.
void VistaFltk::CierrePedido() {
  if (Fl::event() == FL_CLOSE) modelo_.CierrePedido(eventos_);
}

void VistaFltk::TextoCambiado(std::string_view texto) { ventana_.Text1->value(std::string(texto).c_str()); }

void VistaFltk::ListaLimpiada(ListaId lista) { Lista(lista).LineasBorradas(); }

void VistaFltk::LineaAgregada(ListaId lista, int posicion, std::string_view) { Lista(lista).LineaInsertada(posicion); }

void VistaFltk::SeleccionCambiada(ListaId lista, int indice) { Lista(lista).Seleccionar(indice); }

// A greyed box (2) shows its mark in grey; any other value but 0 shows it checked.
void VistaFltk::ValorCambiado(CasillaId casilla, int valor) {
  Fl_Check_Button& boton = Casilla(casilla);
  boton.value(valor != 0);
  boton.selection_color(valor == 2 ? FL_INACTIVE_COLOR : tinta_de_casilla_);
  boton.redraw();
}

void VistaFltk::BotonHabilitado(BotonId boton, bool habilitado) {
  if (habilitado)
    Boton(boton).activate();
  else
    Boton(boton).deactivate();
}

void VistaFltk::ControlesHabilitados(bool activar) {
  if (!activar && Fl::focus() != nullptr && ventana_.contains(Fl::focus())) foco_previo_ = Fl::focus();
  for (Fl_Widget* control : ventana_.Controles()) {
    if (activar)
      control->activate();
    else
      control->deactivate();
  }
  if (activar && foco_previo_ != nullptr) {
    if (foco_previo_->visible_r()) foco_previo_->take_focus();
    foco_previo_ = nullptr;
  }
}

void VistaFltk::PanelAlFrente(int panel) {
  ventana_.ContSolapa[static_cast<std::size_t>(panel == 1 ? 0 : 1)]->hide();
  ventana_.ContSolapa[static_cast<std::size_t>(panel == 1 ? 1 : 0)]->show();
}

void VistaFltk::PestanaSeleccionada(int pestana) { ventana_.TabStrip1->value(pestana); }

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

ListaFltk& VistaFltk::Lista(ListaId lista) const { return lista == ListaId::List1 ? *ventana_.List1 : *ventana_.List2; }

Fl_Check_Button& VistaFltk::Casilla(CasillaId casilla) const {
  switch (casilla) {
    case CasillaId::chkExtAuto: return *ventana_.chkExtAuto;
    case CasillaId::chkDescargar: return *ventana_.chkDescargar;
    case CasillaId::chkNoMostrar: break;
  }
  return *ventana_.chkNoMostrar;
}

Fl_Button& VistaFltk::Boton(BotonId boton) const {
  return boton == BotonId::cmdAsociar ? *ventana_.cmdAsociar : *ventana_.cmdDesasociar;
}

}  // namespace pelorin
