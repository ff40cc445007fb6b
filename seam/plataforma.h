#pragma once

// What main() hands the logic: the platform services, all owned by main().

namespace pelorin {

class Registro;
class Ajustes;
class Procesos;
class Sistema;
class Escritorio;

struct Plataforma {
  Registro& registro;
  Ajustes& ajustes;
  Procesos& procesos;
  Sistema& sistema;
  Escritorio* escritorio = nullptr;  // null where the shell reads the registry itself
};

}  // namespace pelorin
