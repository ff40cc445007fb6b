#include "model/bloques_de_texto.h"

#include <algorithm>
#include <cstring>

namespace pelorin {

namespace {

constexpr std::size_t kTamanoDeBloque = 64 * 1024;

}  // namespace

std::string_view BloquesDeTexto::Guardar(std::string_view texto) {
  while (actual_ < bloques_.size() && usados_ + texto.size() > bloques_[actual_].tamano) {
    ++actual_;
    usados_ = 0;
  }
  if (actual_ == bloques_.size()) {
    const std::size_t tamano = std::max(texto.size(), kTamanoDeBloque);
    bloques_.push_back({std::make_unique_for_overwrite<char[]>(tamano), tamano});
  }
  char* destino = bloques_[actual_].bytes.get() + usados_;
  if (!texto.empty()) std::memcpy(destino, texto.data(), texto.size());
  usados_ += texto.size();
  return {destino, texto.size()};
}

void BloquesDeTexto::Vaciar() {
  actual_ = 0;
  usados_ = 0;
}

}  // namespace pelorin
