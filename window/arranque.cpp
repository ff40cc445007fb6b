#include <algorithm>
#include <cstdint>
#include <limits>

#include "state/pelorin.h"

namespace pelorin {

namespace {

std::int16_t ComoEnteroDe16Bits(int valor) {
  return static_cast<std::int16_t>(
      std::clamp<int>(valor, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

}  // namespace

void Pelorin::Form_Load() {
  auto& e = elementos_;
  InterpretarArgumentos(plataforma_.sistema.Argumentos());
  iAlto = ComoEnteroDe16Bits(e.ventana.Alto());
  iAncho = ComoEnteroDe16Bits(e.ventana.Ancho());
  bOtraInstancia = plataforma_.sistema.OtraInstancia();
  if (bOtraInstancia) {
    e.chkNoMostrar.EstablecerValor(1);
    e.chkDescargar.EstablecerValor(1);
  } else {
    CargarOpciones();
  }
  e.Text1.EstablecerTexto(TextoDelArchivo());

  if (!sExtension.empty()) {
    e.ContSolapa0.TraerAlFrente();
    // The remembered choice is applied, and an auto-run choice started, before the programs
    // list is read: a launch that ends the program never needs the list, and the list and its
    // selection come out the same either way, since the load ends by applying the choice again.
    // Nothing shows before the window does, which is after both. A start that skips the auto-run
    // shows the chooser as the choice has it, box ticked, and stores nothing.
    RecuperarSeleccion(!plataforma_.sistema.SaltarEjecucionAutomatica());
    // An auto-run launch may have ended the program: then the window is never shown.
    if (e.ventana.Cerrada()) return;
    CargarProgramas();
    e.ventana.Mostrar();
    return;
  }
  e.ventana.Mostrar();
  e.ventana.ProcesarEventos();
  if (e.ventana.Cerrada()) return;
  e.TabStrip1.Seleccionar(2);
  TabStrip1_Click();
}

void Pelorin::Form_Resize() {
  auto& ventana = elementos_.ventana;
  if (ventana.Minimizada()) return;
  if (ventana.Ancho() != iAncho) ventana.EstablecerAncho(iAncho);
  if (ventana.Alto() != iAlto) ventana.EstablecerAlto(iAlto);
}

void Pelorin::cmdSalir_Click() {
  Form_Unload();
  elementos_.ventana.Cerrar();
}

void Pelorin::TabStrip1_Click() {
  auto& e = elementos_;
  const int pestana = e.TabStrip1.Seleccionada();
  (pestana == 2 ? e.ContSolapa1 : e.ContSolapa0).TraerAlFrente();
  if (pestana == 2 && e.List2.Cantidad() == 0) CargarExtensiones();
}

}  // namespace pelorin
