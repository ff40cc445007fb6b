#include "hive/tabla_de_claves.h"

namespace pelorin::colmena {

void TablaDeClaves::PonerRaices(std::int64_t hklm, std::int64_t hkcu, std::int64_t hkcr) {
  hklm_ = Entrada{hklm, true, true, {}};
  hkcu_ = Entrada{hkcu, true, true, {}};
  hkcr_ = Entrada{hkcr, true, true, {}};
}

Entrada* TablaDeClaves::Buscar(Clave clave) {
  if (clave == kHkeyClassesRoot) return &hkcr_;
  if (clave == kHkeyCurrentUser) return &hkcu_;
  if (clave == kHkeyLocalMachine) return &hklm_;
  const std::size_t indice = clave - 1;
  if (clave == 0 || indice >= abiertas_.size() || !abiertas_[indice].en_uso) return nullptr;
  return &abiertas_[indice];
}

Estado TablaDeClaves::Desde(Clave clave, Origen& origen) {
  const Entrada* entrada = Buscar(clave);
  if (entrada == nullptr) return kErrorInvalidHandle;
  if (entrada->id == 0) return kErrorFileNotFound;
  origen = {entrada->id, entrada->raiz};
  return kErrorSuccess;
}

Clave TablaDeClaves::Nueva(std::int64_t id) {
  std::size_t indice;
  if (!libres_.empty()) {
    indice = libres_.back();
    libres_.pop_back();
  } else {
    indice = abiertas_.size();
    abiertas_.emplace_back();
  }
  abiertas_[indice] = Entrada{id, false, true, {}};
  return static_cast<Clave>(indice + 1);
}

Estado TablaDeClaves::Cerrar(Clave clave) {
  if (clave == kHkeyClassesRoot || clave == kHkeyCurrentUser || clave == kHkeyLocalMachine) return kErrorSuccess;
  Entrada* entrada = Buscar(clave);
  if (entrada == nullptr) return kErrorInvalidHandle;
  *entrada = Entrada{};
  libres_.push_back(clave - 1);
  return kErrorSuccess;
}

}  // namespace pelorin::colmena
