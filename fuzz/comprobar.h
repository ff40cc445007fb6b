#pragma once

#include <cstdio>
#include <cstdlib>

namespace pelorin::fuzz {

// A broken invariant ends the run like a crash, so libFuzzer saves the input that broke it.
inline void Comprobar(bool bien, const char* que) {
  if (bien) return;
  std::fprintf(stderr, "invariante rota: %s\n", que);
  std::abort();
}

}  // namespace pelorin::fuzz
