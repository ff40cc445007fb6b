/*
 * Keeps a registry as a tree of nodes and answers the registry calls from it. A call turns its
 * handle into a node through Raiz, then Resolver walks the subkey path from there, creating keys
 * when asked. The tree owns the nodes, while the table of open handles only points into it, so
 * deleting a key must also drop its handles. The set-up and inspection methods reach the same tree
 * by text paths instead of handles.
 */
#include "fakes/registro_falso.h"

#include <cstring>

#include "registry/partes_de_ruta.h"
#include "state/texto.h"

namespace pelorin::prueba {

namespace {

std::vector<std::string_view> Partes(std::string_view ruta) {
  std::vector<std::string_view> partes;
  AnadirPartesDeRuta(ruta, partes);
  return partes;
}

RegistroFalso::Nodo* Hijo(RegistroFalso::Nodo* nodo, std::string_view nombre, bool crear) {
  // The folded name is the map key, while nombre keeps the spelling the key was first created
  // with, which enumeration gives back.
  const std::string clave = OrdenDeRegistro(nombre);
  auto encontrado = nodo->hijos.find(clave);
  if (encontrado != nodo->hijos.end()) return encontrado->second.get();
  if (!crear) return nullptr;
  auto nuevo = std::make_unique<RegistroFalso::Nodo>();
  nuevo->nombre = std::string(nombre);
  return nodo->hijos.emplace(clave, std::move(nuevo)).first->second.get();
}

}  // namespace

// Makes the branch exist from the start, before any use of HKEY_CLASSES_ROOT.
RegistroFalso::RegistroFalso() { Resolver(kHkeyLocalMachine, "Software\\Classes", true); }

RegistroFalso::Nodo* RegistroFalso::Raiz(Clave clave) {
  if (clave == kHkeyLocalMachine) return &hklm_;
  if (clave == kHkeyCurrentUser) return &hkcu_;
  // This root has no tree of its own: HKCR\.txt and HKLM\Software\Classes\.txt are one node.
  if (clave == kHkeyClassesRoot) return Hijo(Hijo(&hklm_, "Software", true), "Classes", true);
  const auto abierta = abiertas_.find(clave);
  return abierta == abiertas_.end() ? nullptr : abierta->second;
}

RegistroFalso::Nodo* RegistroFalso::Resolver(Clave clave, std::string_view subclave, bool crear) {
  Nodo* nodo = Raiz(clave);
  // A path with no parts gives the node of clave itself. Null comes back for an unknown handle or,
  // without crear, a missing step.
  for (auto parte : Partes(subclave)) {
    if (nodo == nullptr) return nullptr;
    nodo = Hijo(nodo, parte, crear);
  }
  return nodo;
}

Estado RegistroFalso::RegOpenKeyA(Clave clave, std::string_view subclave, Clave& abierta) {
  if (Raiz(clave) == nullptr) return kErrorInvalidHandle;
  Nodo* nodo = Resolver(clave, subclave, false);
  if (nodo == nullptr) return kErrorFileNotFound;
  // Each open gets a new number, even for a key already open, so each needs its own close.
  abierta = siguiente_++;
  abiertas_[abierta] = nodo;
  return kErrorSuccess;
}

Estado RegistroFalso::RegCreateKeyA(Clave clave, std::string_view subclave, Clave& abierta) {
  if (Raiz(clave) == nullptr) return kErrorInvalidHandle;
  abierta = siguiente_++;
  abiertas_[abierta] = Resolver(clave, subclave, true);
  return kErrorSuccess;
}

// Closing the same handle twice fails the second time, as erase then finds nothing.
Estado RegistroFalso::RegCloseKey(Clave clave) { return abiertas_.erase(clave) ? kErrorSuccess : kErrorInvalidHandle; }

Estado RegistroFalso::RegEnumKeyA(Clave clave, std::uint32_t indice, std::string& buffer, std::uint32_t tam) {
  Nodo* nodo = Raiz(clave);
  if (nodo == nullptr) return kErrorInvalidHandle;
  if (indice >= nodo->hijos.size()) return kErrorNoMoreItems;
  auto hijo = nodo->hijos.begin();
  // The index is a position in the sorted map, so adding or deleting a subkey between calls shifts
  // the ones after it.
  std::advance(hijo, indice);
  const std::string& nombre = hijo->second->nombre;
  // The closing NUL must fit too: "open" needs a tam of 5.
  if (nombre.size() + 1 > tam) return kErrorMoreData;
  // Overwrites just the start of the buffer; a longer one keeps its size and old tail, so the
  // caller cuts at the NUL.
  buffer.replace(0, nombre.size() + 1, nombre + '\0');
  return kErrorSuccess;
}

Estado RegistroFalso::RegQueryValueA(Clave clave, std::string_view subclave, std::string& buffer, std::int32_t& tam) {
  if (Raiz(clave) == nullptr) return kErrorInvalidHandle;
  Nodo* nodo = Resolver(clave, subclave, false);
  if (nodo == nullptr) return kErrorFileNotFound;
  // A key whose value was never set reads as empty text with success, and tam becomes 1.
  const std::string& valor = nodo->valor;
  if (static_cast<std::int32_t>(valor.size() + 1) > tam) return kErrorMoreData;
  buffer.replace(0, valor.size() + 1, valor + '\0');
  tam = static_cast<std::int32_t>(valor.size() + 1);
  return kErrorSuccess;
}

Estado RegistroFalso::RegSetValueA(Clave clave, std::string_view subclave, std::uint32_t tipo, std::string_view texto,
                                   std::uint32_t) {
  if (tipo != kRegSz) return kErrorInvalidParameter;
  if (Raiz(clave) == nullptr) return kErrorInvalidHandle;
  // Creates the missing keys on the way, so the result is not null once the handle is known to be
  // good.
  Nodo* nodo = Resolver(clave, subclave, true);
  nodo->tiene_valor = true;
  nodo->valor = std::string(texto);
  return kErrorSuccess;
}

Estado RegistroFalso::RegDeleteKeyA(Clave clave, std::string_view subclave) {
  auto partes = Partes(subclave);
  if (partes.empty()) return kErrorInvalidParameter;
  const auto nombre = partes.back();
  partes.pop_back();
  Nodo* padre = Raiz(clave);
  for (auto parte : partes) {
    if (padre == nullptr) break;
    padre = Hijo(padre, parte, false);
  }
  if (padre == nullptr) return kErrorFileNotFound;
  const auto hijo = padre->hijos.find(OrdenDeRegistro(nombre));
  if (hijo == padre->hijos.end()) return kErrorFileNotFound;
  // Subkeys must go first: a verb cannot be deleted while its command key remains.
  if (!hijo->second->hijos.empty()) return kErrorAccessDenied;
  // Handles to the key are dropped before its node is destroyed, or they would dangle; later calls
  // with them get kErrorInvalidHandle.
  for (auto abierta = abiertas_.begin(); abierta != abiertas_.end();)
    abierta = abierta->second == hijo->second.get() ? abiertas_.erase(abierta) : std::next(abierta);
  padre->hijos.erase(hijo);
  return kErrorSuccess;
}

namespace {

// Takes the root off the front of ruta: "HKCR\.txt" gives kHkeyClassesRoot and leaves ".txt".
// Without a backslash nothing is left, which means the root itself.
Clave RaizDeRuta(std::string_view& ruta) {
  const auto fin = ruta.find('\\');
  const auto raiz = ruta.substr(0, fin);
  ruta = fin == std::string_view::npos ? std::string_view{} : ruta.substr(fin + 1);
  if (raiz == "HKCR") return kHkeyClassesRoot;
  if (raiz == "HKCU") return kHkeyCurrentUser;
  return kHkeyLocalMachine;
}

}  // namespace

void RegistroFalso::Crear(std::string_view ruta) {
  const Clave raiz = RaizDeRuta(ruta);
  Resolver(raiz, ruta, true);
}

void RegistroFalso::Poner(std::string_view ruta, std::string_view valor) {
  const Clave raiz = RaizDeRuta(ruta);
  Nodo* nodo = Resolver(raiz, ruta, true);
  nodo->tiene_valor = true;
  nodo->valor = std::string(valor);
}

const RegistroFalso::Nodo* RegistroFalso::ResolverRuta(std::string_view ruta) const {
  const Clave raiz = RaizDeRuta(ruta);
  // Resolver is not const because it can create keys; with crear false it adds none from the path.
  return const_cast<RegistroFalso*>(this)->Resolver(raiz, ruta, false);
}

bool RegistroFalso::Existe(std::string_view ruta) const { return ResolverRuta(ruta) != nullptr; }

std::string RegistroFalso::Valor(std::string_view ruta) const {
  const Nodo* nodo = ResolverRuta(ruta);
  // A missing key also gives "", so only Existe tells it from a key with no value.
  return nodo == nullptr ? std::string{} : nodo->valor;
}

int RegistroFalso::claves_abiertas() const { return static_cast<int>(abiertas_.size()); }

}  // namespace pelorin::prueba
