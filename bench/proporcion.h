#pragma once

// The console report of a benchmark whose runs set a per-unit cost counter, and the check that
// compares that cost at two sizes: a cost that grows with the size (a sorted insert, an index
// that costs O(i)) gives a ratio near the ratio of the sizes, a linear one about 1.

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pelorin {

// The per-unit cost each run reports, as a counter of its iteration-invariant inverted rate.
benchmark::Counter CostePorUnidad(int unidades);

// Reports as the console does and keeps, for each size (the run's first argument), the lowest
// value of the counter over its repetitions, so a moment of load on the machine does not
// decide the check. In colour only on a terminal.
class InformeDeProporcion final : public benchmark::ConsoleReporter {
 public:
  explicit InformeDeProporcion(std::string contador);
  void ReportRuns(const std::vector<Run>& runs) override;
  // Seconds per unit at that size, when it ran.
  std::optional<double> Coste(int tamano) const;

 private:
  std::string contador_;
  std::map<int, double> costes_;
};

// Runs the benchmarks the command line selects into informe; false (after saying so) when
// the command line holds arguments the library does not know.
bool CorrerBancos(int& argc, char** argv, InformeDeProporcion& informe);

// How a check names what it counts: "extension", "extensions".
struct Unidad {
  const char* una;
  const char* varias;
};

// Prints "cost per <una>, <muchas> <varias> against <pocas>: <ratio> (at most <maxima>)" and
// answers the exit status: 0 when the ratio is at most maxima, 1 when not or when a size did
// not run.
int ComprobarProporcion(const InformeDeProporcion& informe, Unidad unidad, int pocas, int muchas, double maxima);

}  // namespace pelorin
