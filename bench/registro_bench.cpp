// Registry benchmarks on the Linux hive: enumerating 1k, 10k and 100k subkeys of one key
// through EnumerarClave, as CargarExtensiones does with HKEY_CLASSES_ROOT, and 10k
// LeerValorRegistro calls. Each reports its cost per key (por_clave) or per call (por_llamada).
//
// --check runs the enumerations in this one process and fails unless the per-key cost with
// 100k subkeys stays under twice the cost with 1k: the cached child list keeps each index O(1).

#include <stdlib.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "platform/posix/colmena.h"
#include "registry/ayudantes.h"

namespace pelorin {
namespace {

constexpr int kLecturas = 10000;
constexpr double kProporcionMaxima = 2.0;

// One hive for the whole run, in a temporary folder removed at exit.
class ColmenaDePrueba {
 public:
  ColmenaDePrueba() {
    std::string plantilla = (std::filesystem::temp_directory_path() / "pelorin-bench-XXXXXX").string();
    if (::mkdtemp(plantilla.data()) == nullptr) std::abort();
    carpeta_ = plantilla;
    std::string error;
    colmena_ = Colmena::Abrir(carpeta_ / "registro.db", error);
    if (!error.empty()) {
      std::cerr << error << '\n';
      std::abort();
    }
  }
  ~ColmenaDePrueba() {
    colmena_.reset();
    std::error_code ec;
    std::filesystem::remove_all(carpeta_, ec);
  }

  Colmena& colmena() { return *colmena_; }

  // HKCR\n<n> with n subkeys, created the first time it is asked for.
  std::string PadreCon(int n) {
    const std::string padre = "n" + std::to_string(n);
    if (!hechos_[n]) {
      hechos_[n] = true;
      Llenar(padre, n, false);
    }
    return padre;
  }

  // HKCR\lecturas\e<i> with default values, i < kLecturas.
  void PrepararLecturas() {
    if (lecturas_) return;
    lecturas_ = true;
    Llenar("lecturas", kLecturas, true);
  }

 private:
  void Llenar(const std::string& padre, int n, bool con_valor) {
    const Estado estado = colmena_->EnTransaccion([&] {
      Clave clave = 0;
      if (colmena_->RegCreateKeyA(kHkeyClassesRoot, padre, clave) != kErrorSuccess) return false;
      ClaveAbierta abierta(*colmena_, clave);
      for (int i = 0; i < n; ++i) {
        // Inserted out of order, as a real catalog grows.
        const std::string nombre = ".e" + std::to_string((i * 7919L) % n);
        if (con_valor) {
          if (colmena_->RegSetValueA(clave, nombre, kRegSz, "tipo" + nombre, 0) != kErrorSuccess) return false;
          continue;
        }
        Clave hija = 0;
        if (colmena_->RegCreateKeyA(clave, nombre, hija) != kErrorSuccess) return false;
        colmena_->RegCloseKey(hija);
      }
      return true;
    });
    if (estado != kErrorSuccess) {
      std::cerr << "no se pudo llenar " << padre << ": " << estado << '\n';
      std::abort();
    }
  }

  std::filesystem::path carpeta_;
  std::unique_ptr<Colmena> colmena_;
  std::map<int, bool> hechos_;
  bool lecturas_ = false;
};

ColmenaDePrueba& Colmena_() {
  static ColmenaDePrueba colmena;
  return colmena;
}

// Opens the key, lists every subkey through EnumerarClave up to 259, closes it: what the
// catalog load does, so each iteration builds the child list afresh.
void BM_EnumerarClave(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto& prueba = Colmena_();
  const std::string padre = prueba.PadreCon(n);
  Colmena& colmena = prueba.colmena();
  for (auto _ : state) {
    Clave clave = 0;
    if (colmena.RegOpenKeyA(kHkeyClassesRoot, padre, clave) != kErrorSuccess) {
      state.SkipWithError("RegOpenKeyA");
      break;
    }
    int vistas = 0;
    for (std::uint32_t i = 0;; ++i) {
      const auto resultado = EnumerarClave(colmena, clave, i);
      if (resultado.estado != kErrorSuccess) break;
      benchmark::DoNotOptimize(resultado.nombre.data());
      ++vistas;
    }
    colmena.RegCloseKey(clave);
    if (vistas != n) {
      state.SkipWithError("faltan subclaves");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["por_clave"] =
      benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EnumerarClave)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_LeerValorRegistro(benchmark::State& state) {
  auto& prueba = Colmena_();
  prueba.PrepararLecturas();
  std::vector<std::string> rutas;
  for (int i = 0; i < kLecturas; ++i) rutas.push_back("lecturas\\.e" + std::to_string(i));
  Colmena& colmena = prueba.colmena();
  for (auto _ : state) {
    for (const auto& ruta : rutas) {
      const std::string valor = LeerValorRegistro(colmena, ruta);
      if (valor.empty()) {
        state.SkipWithError("valor vacío");
        return;
      }
      benchmark::DoNotOptimize(valor.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * kLecturas);
  state.counters["por_llamada"] =
      benchmark::Counter(kLecturas, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LeerValorRegistro)->Unit(benchmark::kMillisecond);

// The console report, keeping the lowest per-key cost of each size for the check.
class Comprobador : public benchmark::ConsoleReporter {
 public:
  Comprobador() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& informes) override {
    ConsoleReporter::ReportRuns(informes);
    for (const auto& informe : informes) {
      if (informe.run_type != Run::RT_Iteration || informe.error_occurred) continue;
      const auto contador = informe.counters.find("por_clave");
      if (contador == informe.counters.end()) continue;
      const std::string nombre = informe.run_name.function_name + "/" + informe.run_name.args;
      auto [it, nuevo] = por_clave.emplace(nombre, contador->second.value);
      if (!nuevo) it->second = std::min(it->second, contador->second.value);
    }
  }
  std::map<std::string, double> por_clave;
};

int Comprobar(int argc, char** argv) {
  std::vector<char*> argumentos(argv, argv + argc);
  std::string filtro = "--benchmark_filter=BM_EnumerarClave/(1000|100000)$";
  std::string repeticiones = "--benchmark_repetitions=3";
  argumentos.push_back(filtro.data());
  argumentos.push_back(repeticiones.data());
  int n = static_cast<int>(argumentos.size());
  benchmark::Initialize(&n, argumentos.data());
  Comprobador comprobador;
  benchmark::RunSpecifiedBenchmarks(&comprobador);
  const auto mil = comprobador.por_clave.find("BM_EnumerarClave/1000");
  const auto cienmil = comprobador.por_clave.find("BM_EnumerarClave/100000");
  if (mil == comprobador.por_clave.end() || cienmil == comprobador.por_clave.end()) {
    std::cerr << "faltan medidas\n";
    return 1;
  }
  const double proporcion = cienmil->second / mil->second;
  std::cout << "por clave: " << mil->second * 1e9 << " ns con 1k, " << cienmil->second * 1e9
            << " ns con 100k; proporción " << proporcion << " (máximo " << kProporcionMaxima << ")\n";
  return proporcion < kProporcionMaxima ? 0 : 1;
}

}  // namespace
}  // namespace pelorin

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--check") != 0) continue;
    std::copy(argv + i + 1, argv + argc + 1, argv + i);
    return pelorin::Comprobar(argc - 1, argv);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
