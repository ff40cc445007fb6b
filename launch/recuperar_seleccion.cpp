#include <algorithm>
#include <string>

#include "launch/ajustes_de_pelorin.h"
#include "state/pelorin.h"
#include "state/texto.h"

namespace pelorin {

void Pelorin::RecuperarSeleccion(bool autoEjecutar) {
  auto& ajustes = plataforma_.ajustes;
  auto& e = elementos_;
  e.chkExtAuto.EstablecerValor(LeerCasilla(ajustes, sExtension, "CargarAuto", "0"));
  const std::string programa = ajustes.Leer(kAplicacion, sExtension, "Programa", "");

  // The first program with the remembered command wins; without one the default verb stays.
  // Nothing remembered is the empty text, which must not pick a verb that has no command over
  // the default verb.
  const auto recordado = std::ranges::find_if(
      colProgramas, [&](const cAsoc& item) { return !programa.empty() && IgualesSinMayusculas(item.Exec, programa); });
  if (recordado != colProgramas.end()) e.List1.Seleccionar(static_cast<int>(recordado - colProgramas.begin()));

  // The remembered text itself is started, even when no verb carries it any more.
  if (autoEjecutar && e.chkExtAuto.Valor() != 0) EjecutarPrograma(programa);
}

}  // namespace pelorin
