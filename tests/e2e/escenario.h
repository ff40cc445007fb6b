#pragma once

// What the end-to-end tests share: seeding the build's registry from txt.reg, the current file,
// the arguments registrar_argv recorded, and one run of the program over the stores.

#include <optional>
#include <string>
#include <vector>

#include "e2e/entorno.h"
#include "model/modelo_de_ventana.h"
#include "state/pelorin.h"

namespace pelorin::prueba {

// txt.reg with the helper's path and a missing program's path put in, imported.
void Sembrar(Entorno& entorno);

// A txt file in a folder whose name has blanks, as the shell hands it over.
std::string CrearArchivo(Entorno& entorno);

// The arguments the helper was started with, once it has written them (it renames its file into
// place, so the file is whole when it appears); nothing when it never ran.
std::optional<std::vector<std::string>> ArgumentosDelAyudante(const Entorno& entorno);

// One run of the program over the environment's stores.
struct Corrida {
  explicit Corrida(Entorno& entorno) : Corrida(entorno, entorno.sistema()) {}
  Corrida(Entorno& entorno, Sistema& sistema)
      : pelorin(Plataforma{entorno.registro(), entorno.ajustes(), entorno.procesos(), sistema}, ventana.elementos()) {}
  ModeloDeVentana ventana;
  Pelorin pelorin;
};

}  // namespace pelorin::prueba
