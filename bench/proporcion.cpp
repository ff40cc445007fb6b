#include "bench/proporcion.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace pelorin {

namespace {

// Google Benchmark 1.8 (Debian 13) replaced Run::error_occurred by Run::skipped; 1.7 (Debian 12)
// has only the first.
template <typename Ejecucion>
bool NoMidio(const Ejecucion& run) {
  if constexpr (requires { run.skipped; })
    return static_cast<int>(run.skipped) != 0;
  else
    return run.error_occurred;
}

}  // namespace

benchmark::Counter CostePorUnidad(int unidades) {
  return benchmark::Counter(unidades, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

InformeDeProporcion::InformeDeProporcion(std::string contador)
    : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular), contador_(std::move(contador)) {}

void InformeDeProporcion::ReportRuns(const std::vector<Run>& runs) {
  for (const auto& run : runs) {
    const auto contador = run.counters.find(contador_);
    if (run.run_type != Run::RT_Iteration || NoMidio(run) || contador == run.counters.end()) continue;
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
constexpr int kProcesos = 3;

// How a process that measured ends: the ratio within its bound, above it in every round, or a
// size that did not run.
enum Medida { kDentro = 0, kFuera = 1, kSinMedir = 3 };

// The ratio of the costs kept, after printing it; none when a size did not run.
std::optional<double> Razon(const InformeDeProporcion& informe, const Comparacion& c) {
  const auto con_pocas = informe.Coste(c.pocas);
  const auto con_muchas = informe.Coste(c.muchas);
  if (!con_pocas || !con_muchas) {
    std::fprintf(stderr, "both %d and %d %s must run to compare them\n", c.pocas, c.muchas, c.unidad.varias);
    return std::nullopt;
  }
  const double razon = *con_muchas / *con_pocas;
  std::printf("cost per %s, %d %s against %d: %.2f (at most %.1f)\n", c.unidad.una, c.muchas, c.unidad.varias, c.pocas,
              razon, c.maxima);
  return razon;
}

Medida MedirEnRondas(InformeDeProporcion& informe, const Comparacion& c) {
  for (int ronda = 1; ronda <= kRondas; ++ronda) {
    if (ronda > 1) std::printf("above the bound: measuring again (round %d of %d)\n", ronda, kRondas);
    benchmark::RunSpecifiedBenchmarks(&informe);
    const auto razon = Razon(informe, c);
    if (!razon) return kSinMedir;
    if (*razon <= c.maxima) return kDentro;
  }
  return kFuera;
}

// Each measuring process is a child: on a shared virtual machine the processor a process runs on
// and where its memory lands can hold the large size's cost high for as long as it runs (one
// process measured 2.7 in all three rounds, the next one 1.3), so a miss in every round is
// measured once more in a new process; a cost that grows with the size misses in all of them.
// A child returns its Medida; the parent 0 or 1 once the check is decided.
int MedirEnProcesos(InformeDeProporcion& informe, const Comparacion& c) {
  for (int proceso = 1; proceso <= kProcesos; ++proceso) {
    if (proceso > 1)
      std::printf("above the bound in every round: measuring in a new process (%d of %d)\n", proceso, kProcesos);
    std::fflush(nullptr);
    const pid_t hijo = ::fork();
    if (hijo < 0) {
      std::perror("fork");
      return 1;
    }
    if (hijo == 0) return MedirEnRondas(informe, c);
    int estado = 0;
    if (::waitpid(hijo, &estado, 0) != hijo) {
      std::perror("waitpid");
      return 1;
    }
    if (!WIFEXITED(estado)) {
      std::fprintf(stderr, "the measuring process ended by signal %d\n", WTERMSIG(estado));
      return 1;
    }
    if (WEXITSTATUS(estado) != kFuera) return WEXITSTATUS(estado) == kDentro ? 0 : 1;
  }
  return 1;
}

}  // namespace

int CorrerYComprobar(int& argc, char** argv, InformeDeProporcion& informe,
                     const std::optional<Comparacion>& comparacion) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  int estado = 0;
  if (comparacion)
    estado = MedirEnProcesos(informe, *comparacion);
  else
    benchmark::RunSpecifiedBenchmarks(&informe);
  benchmark::Shutdown();
  return estado;
}

}  // namespace pelorin
