#pragma once

// The journal: every change the logic made to the window model, written down in order, each
// control by its name in the layout ("Text1=...", "List1.Seleccionar=2", "HabilitarControles(0)"),
// so a test can check the order of effects. A test's own fakes may write in it too.

#include <string>
#include <string_view>
#include <vector>

#include "model/modelo_de_ventana.h"
#include "window/disposicion.h"

namespace pelorin::prueba {

class Diario final : public Observador {
 public:
  explicit Diario(ModeloDeVentana& ventana) { ventana.Observar(*this); }
  Diario(const Diario&) = delete;
  Diario& operator=(const Diario&) = delete;

  void Anotar(std::string entrada) { entradas_.push_back(std::move(entrada)); }
  const std::vector<std::string>& entradas() const { return entradas_; }
  void Vaciar() { entradas_.clear(); }

  void TextoCambiado(disposicion::Id cuadro, std::string_view texto) override { Anotar(De(cuadro, "=", texto)); }
  void ListaLimpiada(disposicion::Id lista) override { Anotar(De(lista, ".Limpiar")); }
  void SeleccionCambiada(disposicion::Id lista, int indice) override {
    Anotar(De(lista, ".Seleccionar=", std::to_string(indice)));
  }
  void ValorCambiado(disposicion::Id casilla, int valor) override { Anotar(De(casilla, "=", std::to_string(valor))); }
  void BotonHabilitado(disposicion::Id boton, bool habilitado) override {
    Anotar(De(boton, habilitado ? ".Habilitar" : ".Deshabilitar"));
  }
  void PanelAlFrente(disposicion::Id panel) override { Anotar(De(panel, ".AlFrente")); }
  void PestanaSeleccionada(disposicion::Id pestanas, int pestana) override {
    Anotar(De(pestanas, "=", std::to_string(pestana)));
  }
  void DialogoMostrado() override { Anotar("CommonDialog1.Mostrar"); }
  void VentanaMostrada() override { Anotar("Ventana.Mostrar"); }
  void VentanaMinimizada() override { Anotar("Ventana.Minimizar"); }
  void VentanaCerrada() override { Anotar("Ventana.Cerrar"); }
  void ControlesHabilitados(bool activar) override {
    Anotar(activar ? "HabilitarControles(1)" : "HabilitarControles(0)");
  }
  void MensajeMostrado(std::string_view texto) override { Anotar("Mensaje=" + std::string(texto)); }
  void EventosProcesados() override { Anotar("ProcesarEventos"); }

 private:
  static std::string De(disposicion::Id control, std::string_view que, std::string_view valor = {}) {
    return std::string(disposicion::NombreDe(control)).append(que).append(valor);
  }

  std::vector<std::string> entradas_;
};

}  // namespace pelorin::prueba
