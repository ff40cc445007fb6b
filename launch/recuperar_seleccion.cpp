#include <algorithm>
#include <string>

#include "launch/ajustes_de_pelorin.h"
#include "launch/expandir_comando.h"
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
  // the default verb. A desktop entry that takes a list of files had "%1" where it now has %*,
  // and a choice remembered then still names it.
  const auto recordado = std::ranges::find_if(colProgramas, [&](const cAsoc& item) {
    return !programa.empty() && (IgualesSinMayusculas(item.Exec, programa) ||
                                 (TomaLosArchivos(item.Exec, plataforma_.sistema.convencion()) &&
                                  IgualesSinMayusculas(Reemplazar(item.Exec, "%*", "\"%1\""), programa)));
  });
  if (recordado != colProgramas.end()) e.List1.Seleccionar(static_cast<int>(recordado - colProgramas.begin()));

  // The remembered text itself is started, even when no verb carries it any more; with several
  // files, only when every one has the extension it was remembered for.
  if (autoEjecutar && e.chkExtAuto.Valor() != 0 && TodosConLaExtension()) EjecutarPrograma(programa);
}

}  // namespace pelorin
