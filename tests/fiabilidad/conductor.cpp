// pelorin_conductor: Pelorin without a window, on the real hive, its settings and the other-
// instance lock, for the tests that kill it or race it against other writers.
//   pelorin_conductor cerrar-sin-fin           closes again and again, each time storing other
//                                              general options, until it is killed
//   pelorin_conductor guardar ARCHIVO LINEA SENAL
//                                              starts with ARCHIVO, waits until the file SENAL
//                                              exists, then Guardar Selección on LINEA with
//                                              chkExtAuto ticked and closes the window
// Says on stderr what the real program would say, and that it was a second instance.

#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>

#include "hive/colmena.h"
#include "model/modelo_de_ventana.h"
#include "platform/posix/ajustes_colmena.h"
#include "platform/posix/procesos_posix.h"
#include "platform/posix/sistema_posix.h"
#include "state/pelorin.h"

namespace {

using namespace pelorin;

int Conducir(int argc, char** argv) {
  const std::string_view modo = argc > 1 ? argv[1] : "";
  const bool sin_fin = modo == "cerrar-sin-fin" && argc == 2;
  if (!sin_fin && !(modo == "guardar" && argc == 5)) {
    std::cerr << "uso: pelorin_conductor cerrar-sin-fin | guardar ARCHIVO LINEA SENAL\n";
    return 2;
  }
  const auto ruta = Colmena::RutaPorDefecto();
  std::string error;
  const auto colmena = Colmena::Abrir(ruta, error);
  if (!error.empty()) std::cerr << "pelorin: " << error << '\n';
  AjustesColmena ajustes(*colmena);
  ProcesosPosix procesos;
  SistemaPosix sistema(sin_fin ? std::vector<std::string>{"/C"} : std::vector<std::string>{argv[2]},
                       RutaDelCandado(ruta.parent_path()));
  ModeloDeVentana ventana;
  Pelorin programa(Plataforma{*colmena, ajustes, procesos, sistema}, ventana.elementos());

  if (sin_fin) {
    for (int i = 0;; ++i) {
      ventana.chkNoMostrar.EstablecerValor(i % 3);
      ventana.chkDescargar.EstablecerValor((i + 1) % 3);
      programa.Form_Unload();
    }
  }
  programa.Form_Load();
  if (programa.bOtraInstancia) std::cerr << "pelorin: otra instancia\n";
  while (!std::filesystem::exists(argv[4])) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ventana.List1.Seleccionar(std::stoi(argv[3]));
  ventana.chkExtAuto.EstablecerValor(1);
  programa.cmdGuardarSelec_Click();
  programa.cmdSalir_Click();
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return Conducir(argc, argv); }
