// CargarExtensiones through the desktop view: a desktop of 10k simple globs over 500 types and
// 200 desktop entries with their mimeinfo.cache, on an empty hive. Reports the whole load (the
// first, which reads and parses everything, and the later ones) next to the catalog's bound for
// 10k extensions. A figure to read, not a test: absolute times depend on the machine.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/colmena_temporal.h"
#include "fakes/procesos_falsos.h"
#include "fakes/sistema_falso.h"
#include "model/modelo_de_ventana.h"
#include "platform/posix/ajustes_colmena.h"
#include "platform/posix/registro_xdg.h"
#include "state/pelorin.h"

namespace pelorin {
namespace {

constexpr int kExtensiones = 10000;
constexpr int kTipos = 500;
constexpr int kEntradas = 200;
constexpr double kCotaMs = 50.0;

class EscritorioDePrueba {
 public:
  EscritorioDePrueba() : hive_("pelorin-bench-escritorio") {
    const prueba::CarpetaTemporal& raiz = hive_.carpeta();
    std::string patrones, cache = "[MIME Cache]\n";
    for (int i = 0; i < kExtensiones; ++i)
      patrones += "50:application/x-t" + std::to_string(i % kTipos) + ":*.e" + std::to_string(i) + "\n";
    for (int t = 0; t < kTipos; ++t) {
      cache += "application/x-t" + std::to_string(t) + "=";
      for (int e = t % kEntradas; e < kEntradas; e += kTipos / 5) cache += "app" + std::to_string(e) + ".desktop;";
      cache += "\n";
    }
    raiz.Escribir("sistema/mime/globs2", patrones);
    raiz.Escribir("sistema/applications/mimeinfo.cache", cache);
    for (int e = 0; e < kEntradas; ++e)
      raiz.Escribir("sistema/applications/app" + std::to_string(e) + ".desktop",
                    "[Desktop Entry]\nType=Application\nName=App " + std::to_string(e) + "\nExec=app" +
                        std::to_string(e) + " %U\n");
  }
  xdg::CarpetasXdg Carpetas() const {
    const auto& raiz = hive_.carpeta();
    return {raiz / "usuario", {raiz / "sistema"}, raiz / "config", {}, {}};
  }
  Colmena& colmena() { return hive_.colmena(); }

 private:
  ColmenaTemporal hive_;
};

double primera_ms = 0;

void CargarExtensiones(benchmark::State& state) {
  EscritorioDePrueba escritorio;
  xdg::DatosXdg datos(escritorio.Carpetas(), {});
  xdg::ClavesXdg vista(datos);
  RegistroXdg registro(escritorio.colmena(), vista);
  AjustesColmena ajustes(escritorio.colmena());
  prueba::ProcesosFalsos procesos;
  prueba::SistemaFalso sistema(Convencion::Posix);
  ModeloDeVentana ventana;
  Pelorin pelorin(Plataforma{registro, ajustes, procesos, sistema}, ventana.elementos());
  const auto inicio = std::chrono::steady_clock::now();
  pelorin.CargarExtensiones();
  primera_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
  for (auto _ : state) {
    pelorin.CargarExtensiones();
  }
  if (ventana.List2.Cantidad() != kExtensiones) state.SkipWithError("the catalog did not load whole");
}
BENCHMARK(CargarExtensiones)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelorin

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("first load of %d desktop extensions: %.1f ms (bound %.0f ms)\n", pelorin::kExtensiones,
              pelorin::primera_ms, pelorin::kCotaMs);
  return 0;
}
