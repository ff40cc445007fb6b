#include "state/pelorin.h"

namespace pelorin {

Pelorin::Pelorin(Plataforma plataforma, Elementos elementos) : plataforma_(plataforma), elementos_(elementos) {}

void Catalogo::Limpiar() {
  items_.clear();
  por_clave_.clear();
}

void Catalogo::Agregar(cAsoc item) {
  if (por_clave_.contains(item.Key)) return;
  por_clave_.emplace(item.Key, items_.size());
  items_.push_back(std::move(item));
}

const cAsoc* Catalogo::Buscar(std::string_view key) const {
  const auto encontrado = por_clave_.find(std::string(key));
  return encontrado == por_clave_.end() ? nullptr : &items_[encontrado->second];
}

}  // namespace pelorin
