#pragma once

// Everything a core test needs to run Pelorin against fakes of the platform.

#include "fakes/ajustes_falsos.h"
#include "fakes/diario.h"
#include "fakes/procesos_falsos.h"
#include "fakes/registro_falso.h"
#include "fakes/sistema_falso.h"
#include "model/modelo_de_ventana.h"
#include "state/pelorin.h"

namespace pelorin::prueba {

struct PelorinDePrueba {
  explicit PelorinDePrueba(Convencion convencion = Convencion::Windows) : sistema(convencion) {}

  RegistroFalso registro;
  AjustesFalsos ajustes;
  ProcesosFalsos procesos;
  SistemaFalso sistema;
  ModeloDeVentana ventana;
  Diario diario{ventana};
  Pelorin pelorin{Plataforma{registro, ajustes, procesos, sistema}, ventana.elementos()};
};

}  // namespace pelorin::prueba
