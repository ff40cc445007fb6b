#include "bench/proporcion.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace pelorin {

benchmark::Counter CostePorUnidad(int unidades) {
  return benchmark::Counter(unidades, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

InformeDeProporcion::InformeDeProporcion(std::string contador)
    : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular), contador_(std::move(contador)) {}

void InformeDeProporcion::ReportRuns(const std::vector<Run>& runs) {
  for (const auto& run : runs) {
    const auto contador = run.counters.find(contador_);
    if (run.run_type != Run::RT_Iteration || run.error_occurred || contador == run.counters.end()) continue;
    const int tamano = std::stoi(run.run_name.args);
    const auto [donde, nuevo] = costes_.emplace(tamano, contador->second.value);
    if (!nuevo) donde->second = std::min(donde->second, contador->second.value);
  }
  ConsoleReporter::ReportRuns(runs);
}

std::optional<double> InformeDeProporcion::Coste(int tamano) const {
  const auto coste = costes_.find(tamano);
  if (coste == costes_.end()) return std::nullopt;
  return coste->second;
}

namespace {

constexpr int kRondas = 3;

// The ratio of the costs kept, after printing it; none when a size did not run.
std::optional<double> Razon(const InformeDeProporcion& informe, const Comparacion& c) {
  const auto con_pocas = informe.Coste(c.pocas);
  const auto con_muchas = informe.Coste(c.muchas);
  if (!con_pocas || !con_muchas) {
    std::fprintf(stderr, "both %d and %d %s must run to compare them\n", c.pocas, c.muchas, c.unidad.varias);
    return std::nullopt;
  }
  const double razon = *con_muchas / *con_pocas;
  std::printf("cost per %s, %d %s against %d: %.2f (at most %.1f)\n", c.unidad.una, c.muchas, c.unidad.varias,
              c.pocas, razon, c.maxima);
  return razon;
}

}  // namespace

int CorrerYComprobar(int& argc, char** argv, InformeDeProporcion& informe, const std::optional<Comparacion>& comparacion) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  int estado = 0;
  for (int ronda = 1; ronda <= kRondas; ++ronda) {
    benchmark::RunSpecifiedBenchmarks(&informe);
    if (!comparacion) break;
    const auto razon = Razon(informe, *comparacion);
    estado = razon && *razon <= comparacion->maxima ? 0 : 1;
    if (estado == 0 || !razon) break;
    if (ronda < kRondas) std::printf("above the bound: measuring again (round %d of %d)\n", ronda + 1, kRondas);
  }
  benchmark::Shutdown();
  return estado;
}

}  // namespace pelorin
