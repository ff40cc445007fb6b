// CargarProgramas on the SQLite hive for a file type with few and with many verbs. Loading must
// cost about the same per verb whatever the count (enumerating index i must not cost O(i)), so
// the run ends by comparing the two per-verb costs: exit status 1 when 1,000 verbs cost more
// than twice as much per verb as 10.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/colmena_temporal.h"
#include "bench/proporcion.h"
#include "fakes/procesos_falsos.h"
#include "fakes/sistema_falso.h"
#include "hive/colmena.h"
#include "model/modelo_de_ventana.h"
#include "platform/posix/ajustes_colmena.h"
#include "state/pelorin.h"

namespace pelorin {
namespace {

constexpr int kPocos = 10;
constexpr int kMuchos = 1000;
constexpr double kRazonMaxima = 2.0;

// A hive in a temporary folder with the type "banco" and its verbs, each with a command.
class ColmenaDeBanco {
 public:
  explicit ColmenaDeBanco(int verbos) : hive_("pelorin-banco") {
    Colmena& colmena = hive_.colmena();
    hive_.Llenar([&] {
      if (colmena.RegSetValueA(kHkeyClassesRoot, ".banco", kRegSz, "banco", 5) != kErrorSuccess) return false;
      for (int i = 0; i < verbos; ++i) {
        char verbo[32];
        std::snprintf(verbo, sizeof verbo, "verbo%04d", i);
        const std::string comando = std::string("programa_") + verbo + ".exe %1";
        if (colmena.RegSetValueA(kHkeyClassesRoot, std::string("banco\\shell\\") + verbo + "\\command", kRegSz, comando,
                                 static_cast<std::uint32_t>(comando.size())) != kErrorSuccess)
          return false;
      }
      return true;
    });
  }
  Colmena& colmena() { return hive_.colmena(); }

 private:
  ColmenaTemporal hive_;
};

void CargarProgramas(benchmark::State& state) {
  const int verbos = static_cast<int>(state.range(0));
  ColmenaDeBanco colmena(verbos);
  AjustesColmena ajustes(colmena.colmena());
  prueba::ProcesosFalsos procesos;
  prueba::SistemaFalso sistema(Convencion::Posix);
  ModeloDeVentana ventana;
  Pelorin pelorin(Plataforma{colmena.colmena(), ajustes, procesos, sistema}, ventana.elementos());
  pelorin.sExtension = "banco";
  for (auto _ : state) pelorin.CargarProgramas();
  if (ventana.List1.Cantidad() != verbos) state.SkipWithError("the verbs did not all load");
  state.counters["segundos_por_verbo"] = CostePorUnidad(verbos);
}
BENCHMARK(CargarProgramas)->Arg(kPocos)->Arg(kMuchos)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelorin

int main(int argc, char** argv) {
  using namespace pelorin;
  InformeDeProporcion informe("segundos_por_verbo");
  return CorrerYComprobar(argc, argv, informe, Comparacion{{"verb", "verbs"}, kPocos, kMuchos, kRazonMaxima});
}
