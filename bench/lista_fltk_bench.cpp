// Filling List2 in the Linux window: the model's list with the real window module attached,
// as pelorin loads it, shown on the catalog's page. Each iteration clears the list, adds 1k or
// 100k catalog lines in the order the hive lists them and lets the window paint. The run ends by
// comparing the per-line costs: exit status 1 when 100k lines cost twice as much per line as 1k
// (a sorted insert that moves the lines after it, or a list that repaints or re-measures itself
// at each line, makes it about 100 times dearer). Needs a display; ctest gives it Xvfb.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/linux/cargador_de_vista.h"
#include "bench/proporcion.h"
#include "fakes/pelorin_de_prueba.h"
#include "state/texto.h"

namespace pelorin {
namespace {

constexpr int kPocas = 1000;
constexpr int kMuchas = 100000;
constexpr double kRazonMaxima = 2.0;

// Catalog lines in the hive's order (lower case, so "._e4" comes before ".e1"), which is not
// the list's order (upper case, "_" after the letters).
std::vector<std::string> LineasDelCatalogo(int n) {
  std::vector<std::string> nombres;
  for (int j = 0; j < n; ++j) nombres.push_back((j % 2 == 0 ? "._e" : ".e") + std::to_string(j));
  std::sort(nombres.begin(), nombres.end(),
            [](const std::string& a, const std::string& b) { return OrdenDeRegistro(a) < OrdenDeRegistro(b); });
  std::vector<std::string> lineas;
  for (const auto& nombre : nombres) lineas.push_back(nombre + " (tipo" + nombre + ")");
  return lineas;
}

// The window, opened once for the whole run and shown on tab 2.
struct Ventana {
  Ventana() : cargador({PELORIN_MODULO}) {
    banco.ventana.abrir_vista = [this] { return cargador.Abrir(banco.ventana, banco.pelorin); };
    banco.ventana.TabStrip1.Seleccionar(2);
    banco.ventana.ContSolapa1.TraerAlFrente();
    banco.ventana.Mostrar();
    banco.ventana.ProcesarEventos();
  }
  prueba::PelorinDePrueba banco{Convencion::Posix};
  CargadorDeVista cargador;
};

Ventana& LaVentana() {
  static Ventana ventana;
  return ventana;
}

void LlenarList2(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const auto lineas = LineasDelCatalogo(n);
  auto& ventana = LaVentana();
  if (ventana.banco.ventana.vista() == nullptr) {
    state.SkipWithError(("no window: " + ventana.cargador.error()).c_str());
    return;
  }
  auto& List2 = ventana.banco.ventana.List2;
  for (auto _ : state) {
    List2.Limpiar();
    for (const auto& linea : lineas) List2.Agregar(linea);
    ventana.banco.ventana.ProcesarEventos();
  }
  if (List2.Cantidad() != n || List2.Linea(0) != ".e1 (tipo.e1)")
    state.SkipWithError("List2 is not whole or not sorted");
  state.counters["segundos_por_linea"] = CostePorUnidad(n);
}
BENCHMARK(LlenarList2)->Arg(kPocas)->Arg(kMuchas)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelorin

int main(int argc, char** argv) {
  using namespace pelorin;
  InformeDeProporcion informe("segundos_por_linea");
  const int estado =
      CorrerYComprobar(argc, argv, informe, Comparacion{{"line", "lines"}, kPocas, kMuchas, kRazonMaxima});
  if (const auto coste = informe.Coste(kMuchas))
    std::printf("List2 with %d lines in the window: %.1f ms\n", kMuchas, *coste * kMuchas * 1e3);
  return estado;
}
