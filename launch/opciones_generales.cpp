#include "launch/ajustes_de_pelorin.h"
#include "state/pelorin.h"

namespace pelorin {

void Pelorin::CargarOpciones() {
  auto& ajustes = plataforma_.ajustes;
  elementos_.chkNoMostrar.EstablecerValor(LeerCasilla(ajustes, kSeccionGeneral, "CargarAuto", "0"));
  elementos_.chkDescargar.EstablecerValor(LeerCasilla(ajustes, kSeccionGeneral, "Descargar", "1"));
}

// A store that refuses is carried past: closing is never held up by it.
void Pelorin::GuardarOpciones() {
  auto& ajustes = plataforma_.ajustes;
  GuardarCasilla(ajustes, kSeccionGeneral, "CargarAuto", elementos_.chkNoMostrar.Valor());
  GuardarCasilla(ajustes, kSeccionGeneral, "Descargar", elementos_.chkDescargar.Valor());
}

// A second instance runs with both boxes forced on; storing them would overwrite the options
// of the instance that was there first.
void Pelorin::Form_Unload() {
  if (!bOtraInstancia) GuardarOpciones();
}

}  // namespace pelorin
