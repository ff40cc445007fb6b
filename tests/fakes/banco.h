#pragma once

// Everything a core test needs to run Pelorin against fakes of the platform.

#include "fakes/ajustes_en_memoria.h"
#include "fakes/procesos_falsos.h"
#include "fakes/registro_en_memoria.h"
#include "fakes/sistema_falso.h"
#include "platform/headless/ventana_en_memoria.h"
#include "state/pelorin.h"

namespace pelorin::prueba {

struct Banco {
  explicit Banco(Convencion convencion = Convencion::Windows) : sistema(convencion) {}

  RegistroEnMemoria registro;
  AjustesEnMemoria ajustes;
  ProcesosFalsos procesos;
  SistemaFalso sistema;
  VentanaEnMemoria ventana;
  Pelorin pelorin{Plataforma{registro, ajustes, procesos, sistema}, ventana.elementos()};
};

}  // namespace pelorin::prueba
