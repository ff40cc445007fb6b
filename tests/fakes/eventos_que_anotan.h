#pragma once

// The logic's events, written down in the order they come, with the selection they see where it
// matters: what a view or a key handed to the window model made the logic hear.

#include <string>
#include <vector>

#include "model/modelo_de_ventana.h"
#include "seam/eventos.h"

namespace pelorin::prueba {

class EventosQueAnotan final : public Eventos {
 public:
  explicit EventosQueAnotan(ModeloDeVentana& ventana) : ventana_(ventana) {}
  std::vector<std::string> anotados;
  bool cerrar_al_descargar = false;

  void Form_Resize() override { anotados.push_back("Form_Resize"); }
  void Form_Unload() override {
    anotados.push_back("Form_Unload");
    if (cerrar_al_descargar) ventana_.Cerrar();
  }
  void cmdSalir_Click() override { anotados.push_back("cmdSalir_Click"); }
  void TabStrip1_Click() override {
    anotados.push_back("TabStrip1_Click=" + std::to_string(ventana_.TabStrip1.Seleccionada()));
  }
  void cmdExaminar_Click() override { anotados.push_back("cmdExaminar_Click"); }
  void cmdExec_Click() override { anotados.push_back("cmdExec_Click"); }
  void List1_DblClick() override {
    anotados.push_back("List1_DblClick=" + std::to_string(ventana_.List1.Seleccionado()));
  }
  void cmdGuardarSelec_Click() override { anotados.push_back("cmdGuardarSelec_Click"); }
  void List2_Click() override { anotados.push_back("List2_Click=" + std::to_string(ventana_.List2.Seleccionado())); }
  void cmdAsociar_Click() override { anotados.push_back("cmdAsociar_Click"); }
  void cmdDesasociar_Click() override { anotados.push_back("cmdDesasociar_Click"); }

 private:
  ModeloDeVentana& ventana_;
};

}  // namespace pelorin::prueba
