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

bool CorrerBancos(int& argc, char** argv, InformeDeProporcion& informe) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
  benchmark::RunSpecifiedBenchmarks(&informe);
  benchmark::Shutdown();
  return true;
}

int ComprobarProporcion(const InformeDeProporcion& informe, Unidad unidad, int pocas, int muchas, double maxima) {
  const auto con_pocas = informe.Coste(pocas);
  const auto con_muchas = informe.Coste(muchas);
  if (!con_pocas || !con_muchas) {
    std::fprintf(stderr, "both %d and %d %s must run to compare them\n", pocas, muchas, unidad.varias);
    return 1;
  }
  const double razon = *con_muchas / *con_pocas;
  std::printf("cost per %s, %d %s against %d: %.2f (at most %.1f)\n", unidad.una, muchas, unidad.varias, pocas, razon,
              maxima);
  return razon <= maxima ? 0 : 1;
}

}  // namespace pelorin
