// CargarExtensiones on the SQLite hive through the window model, with 1k, 10k and 100k
// extensions of which half have a file type. Each run reports its cost per extension; the run
// ends by printing the whole load at 10k and by comparing the per-extension costs: exit status 1
// when 100k extensions cost twice as much per extension as 1k (a sorted insert or an
// enumeration that costs O(n) per line makes it about 100 times dearer). Each size runs three
// times and keeps its lowest cost, so a moment of load on the machine does not decide the check.
//
// Some names begin with an underscore. The registry lists "_" after the digits and before the
// letters (lower case), while List2 sorts by upper case, where "_" comes after the letters: those
// lines arrive before the lines they must follow, which is what makes a sorted insert pay.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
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

constexpr int kPocas = 1000;
constexpr int kMedia = 10000;
constexpr int kMuchas = 100000;
constexpr double kRazonMaxima = 2.0;
constexpr double kObjetivoMedioMs = 50.0;

// A hive in a temporary folder whose root holds n extensions, added out of order as a catalog
// grows; every other one has a file type, and one in four names begins with an underscore.
class ColmenaDeCatalogo {
 public:
  explicit ColmenaDeCatalogo(int n) : hive_("pelorin-catalogo") {
    Colmena& colmena = hive_.colmena();
    hive_.Llenar([&] {
      for (long i = 0; i < n; ++i) {
        const long j = (i * 7919L) % n;
        const std::string nombre = (j % 4 == 0 ? "._e" : ".e") + std::to_string(j);
        if (j % 2 == 0) {
          const std::string tipo = "tipo" + nombre;
          if (colmena.RegSetValueA(kHkeyClassesRoot, nombre, kRegSz, tipo, 0) != kErrorSuccess) return false;
          continue;
        }
        Clave clave = 0;
        if (colmena.RegCreateKeyA(kHkeyClassesRoot, nombre, clave) != kErrorSuccess) return false;
        colmena.RegCloseKey(clave);
      }
      return true;
    });
  }
  Colmena& colmena() { return hive_.colmena(); }

 private:
  ColmenaTemporal hive_;
};

// Each size's hive, filled once for all its repetitions.
ColmenaDeCatalogo& ColmenaCon(int extensiones) {
  static std::map<int, std::unique_ptr<ColmenaDeCatalogo>> colmenas;
  auto& colmena = colmenas[extensiones];
  if (!colmena) colmena = std::make_unique<ColmenaDeCatalogo>(extensiones);
  return *colmena;
}

void CargarExtensiones(benchmark::State& state) {
  const int extensiones = static_cast<int>(state.range(0));
  ColmenaDeCatalogo& colmena = ColmenaCon(extensiones);
  AjustesColmena ajustes(colmena.colmena());
  prueba::ProcesosFalsos procesos;
  prueba::SistemaFalso sistema(Convencion::Posix);
  ModeloDeVentana ventana;
  Pelorin pelorin(Plataforma{colmena.colmena(), ajustes, procesos, sistema}, ventana.elementos());
  for (auto _ : state) {
    pelorin.CargarExtensiones();
  }
  if (ventana.List2.Cantidad() != extensiones / 2) state.SkipWithError("the catalog did not load whole");
  state.counters["segundos_por_extension"] = CostePorUnidad(extensiones);
}
BENCHMARK(CargarExtensiones)->Arg(kPocas)->Arg(kMedia)->Arg(kMuchas)->Repetitions(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelorin

int main(int argc, char** argv) {
  using namespace pelorin;
  InformeDeProporcion informe("segundos_por_extension");
  const int estado =
      CorrerYComprobar(argc, argv, informe, Comparacion{{"extension", "extensions"}, kPocas, kMuchas, kRazonMaxima});
  if (const auto coste = informe.Coste(kMedia)) {
    std::printf("whole load at %d extensions: %.1f ms (target under %.0f ms)\n", kMedia, *coste * kMedia * 1e3,
                kObjetivoMedioMs);
  }
  return estado;
}
