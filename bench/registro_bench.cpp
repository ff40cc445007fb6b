// Registry benchmarks on the Linux hive: enumerating 1k, 10k and 100k subkeys of one key
// through EnumerarClave, as CargarExtensiones does with HKEY_CLASSES_ROOT, and 10k
// LeerValorRegistro calls. Each reports its cost per key (por_clave) or per call (por_llamada).
//
// --check runs the enumerations in this one process and fails unless the per-key cost with
// 100k subkeys stays under twice the cost with 1k: the cached child list keeps each index O(1).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/colmena_temporal.h"
#include "bench/proporcion.h"
#include "hive/colmena.h"
#include "registry/ayudantes.h"

namespace pelorin {
namespace {

constexpr int kLecturas = 10000;
constexpr double kProporcionMaxima = 2.0;

// One hive for the whole run, in a temporary folder removed at exit.
class ColmenaDePrueba {
 public:
  ColmenaDePrueba() : hive_("pelorin-bench") {}
  Colmena& colmena() { return hive_.colmena(); }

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
    Colmena& colmena = hive_.colmena();
    hive_.Llenar([&] {
      Clave clave = 0;
      if (colmena.RegCreateKeyA(kHkeyClassesRoot, padre, clave) != kErrorSuccess) return false;
      ClaveAbierta abierta(colmena, clave);
      for (int i = 0; i < n; ++i) {
        // Inserted out of order, as a real catalog grows.
        const std::string nombre = ".e" + std::to_string((i * 7919L) % n);
        if (con_valor) {
          if (colmena.RegSetValueA(clave, nombre, kRegSz, "tipo" + nombre, 0) != kErrorSuccess) return false;
          continue;
        }
        Clave hija = 0;
        if (colmena.RegCreateKeyA(clave, nombre, hija) != kErrorSuccess) return false;
        colmena.RegCloseKey(hija);
      }
      return true;
    });
  }

  ColmenaTemporal hive_;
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
  state.counters["por_clave"] = CostePorUnidad(n);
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
  state.counters["por_llamada"] = CostePorUnidad(kLecturas);
}
BENCHMARK(BM_LeerValorRegistro)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelorin

int main(int argc, char** argv) {
  using namespace pelorin;
  std::vector<char*> argumentos(argv, argv + argc);
  const auto check = std::find_if(argumentos.begin() + 1, argumentos.end(),
                                  [](const char* argumento) { return std::strcmp(argumento, "--check") == 0; });
  const bool comprobar = check != argumentos.end();
  // --check: only the two enumerations it compares, three times each.
  std::string filtro = "--benchmark_filter=BM_EnumerarClave/(1000|100000)$";
  std::string repeticiones = "--benchmark_repetitions=3";
  if (comprobar) {
    argumentos.erase(check);
    argumentos.push_back(filtro.data());
    argumentos.push_back(repeticiones.data());
  }
  int n = static_cast<int>(argumentos.size());
  InformeDeProporcion informe("por_clave");
  return CorrerYComprobar(
      n, argumentos.data(), informe,
      comprobar ? std::optional(Comparacion{{"key", "keys"}, 1000, 100000, kProporcionMaxima}) : std::nullopt);
}
