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

// How a check names what it counts: "extension", "extensions".
struct Unidad {
  const char* una;
  const char* varias;
};

// A check of the per-unit cost at muchas against pocas: at most maxima times as much.
struct Comparacion {
  Unidad unidad;
  int pocas;
  int muchas;
  double maxima;
};

// Runs the benchmarks the command line selects into informe and, given a comparacion, prints
// "cost per <una>, <muchas> <varias> against <pocas>: <ratio> (at most <maxima>)". A ratio
// above its bound is measured again, up to three rounds in all, each keeping the lowest costs
// so far, and a miss in all three is measured again in a new process, up to three: a busy spell
// of the machine does not decide the check, while a cost that grows with the size misses in
// every round. With a comparacion the measuring is done in a child process, which returns from
// here with its own status (and informe filled); the caller's process returns once the check is
// decided, its informe empty. Exit status: 0; 1 when the ratio misses or a size did not run; 2
// (after saying so) when the command line holds arguments the library does not know.
int CorrerYComprobar(int& argc, char** argv, InformeDeProporcion& informe,
                     const std::optional<Comparacion>& comparacion);

}  // namespace pelorin
