#pragma once

// The window model with an event waiting, as a click made while the logic is busy waits:
// it runs when the logic next lets events through, the vez-th time from now.

#include <functional>
#include <utility>

#include "fakes/pelorin_de_prueba.h"

namespace pelorin::prueba {

class VentanaConEventos final : public Ventana {
 public:
  explicit VentanaConEventos(ModeloDeVentana& ventana) : v_(ventana) {}

  void Esperar(int vez, std::function<void()> evento) {
    faltan_ = vez;
    evento_ = std::move(evento);
  }
  // The model's elements, with this window in its place.
  Elementos elementos() {
    Elementos e = v_.elementos();
    return {e.Text1,         e.List1,       e.List2,       e.chkExtAuto, e.chkDescargar, e.chkNoMostrar, e.cmdAsociar,
            e.cmdDesasociar, e.ContSolapa0, e.ContSolapa1, e.TabStrip1,  *this,          e.CommonDialog1};
  }

  void Mostrar() override { v_.Mostrar(); }
  void Minimizar() override { v_.Minimizar(); }
  bool Minimizada() const override { return v_.Minimizada(); }
  int Ancho() const override { return v_.Ancho(); }
  int Alto() const override { return v_.Alto(); }
  void EstablecerAncho(int twips) override { v_.EstablecerAncho(twips); }
  void EstablecerAlto(int twips) override { v_.EstablecerAlto(twips); }
  void Cerrar() override { v_.Cerrar(); }
  bool Cerrada() const override { return v_.Cerrada(); }
  void HabilitarControles(bool activar) override { v_.HabilitarControles(activar); }
  void MostrarMensaje(std::string_view texto) override { v_.MostrarMensaje(texto); }
  void ProcesarEventos() override {
    v_.ProcesarEventos();
    if (faltan_ > 0 && --faltan_ == 0) std::exchange(evento_, nullptr)();
  }

 private:
  ModeloDeVentana& v_;
  int faltan_ = 0;
  std::function<void()> evento_;
};

// PelorinDePrueba, with its window's events able to wait.
struct BancoConEventos {
  RegistroFalso registro;
  AjustesFalsos ajustes;
  ProcesosFalsos procesos;
  SistemaFalso sistema{Convencion::Windows};
  ModeloDeVentana ventana;
  Diario diario{ventana};
  VentanaConEventos eventos{ventana};
  Pelorin pelorin{Plataforma{registro, ajustes, procesos, sistema}, eventos.elementos()};
};

}  // namespace pelorin::prueba
