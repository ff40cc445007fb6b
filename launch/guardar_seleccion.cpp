#include <string>

#include "launch/ajustes_de_pelorin.h"
#include "state/pelorin.h"

namespace pelorin {

// The store's refusals are carried past: the button shows nothing either way, and the next
// load shows what the store really holds.
void Pelorin::cmdGuardarSelec_Click() {
  if (sExtension.empty()) return;
  auto& ajustes = plataforma_.ajustes;
  auto& e = elementos_;
  GuardarCasilla(ajustes, sExtension, "CargarAuto", e.chkExtAuto.Valor());

  // With no program line selected (none at all, or a message line) the empty text is stored:
  // it is what a missing choice reads as, so the extension behaves as if nothing had been
  // chosen, and an older choice cannot go on auto-running a program the user did not pick here.
  const int linea = e.List1.Seleccionado();
  const bool hay_programa = linea >= 0 && static_cast<std::size_t>(linea) < colProgramas.size();
  const std::string programa = hay_programa ? colProgramas[static_cast<std::size_t>(linea)].Exec : std::string{};
  ajustes.Guardar(kAplicacion, sExtension, "Programa", programa);
}

}  // namespace pelorin
