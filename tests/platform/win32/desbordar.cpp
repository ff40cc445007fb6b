// desbordar canario|comprobada|nada: overruns a buffer on its own stack, past its canary or
// through a checked memcpy; "nada" writes within it. A hardened build never returns from an
// overrun.

#include <cstddef>
#include <cstring>
#include <string>

namespace {

void Usar(char* buffer) { asm volatile("" : : "r"(buffer) : "memory"); }

// Not inlined and the length unknown to the compiler, so no check can see the overrun coming.
__attribute__((noinline)) void PasadoElCanario(std::size_t largo) {
  char buffer[16];
  for (std::size_t i = 0; i < largo; ++i) reinterpret_cast<volatile char*>(buffer)[i] = 'x';
  Usar(buffer);
}

__attribute__((noinline)) void PorUnaCopiaComprobada(std::size_t largo) {
  char buffer[16];
  const std::string origen(64, 'x');
  std::memcpy(buffer, origen.data(), largo);
  Usar(buffer);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string modo = argv[1];
  const volatile std::size_t largo = modo == "nada" ? 8 : 64;
  if (modo == "comprobada")
    PorUnaCopiaComprobada(largo);
  else
    PasadoElCanario(largo);
  return 0;
}
