/*
 * Answers registry calls for keys under HKEY_CLASSES_ROOT from two sources: the hive (colmena_)
 * first, then what the desktop view (vista_) says of the same path. Opening a key takes a slot in
 * abiertas_ that pairs its path with a hive handle, or with 0 when the hive gave none; handles
 * outside that table go straight to the hive. Creating, setting and deleting go to the hive alone
 * and raise generacion_, which makes older child lists and notes of missing roots stale. Between
 * EmpezarLecturas and TerminarLecturas, raices_ spares the hive repeated lookups below a first
 * name it has already reported missing.
 */
#include "platform/posix/registro_xdg.h"

#include <algorithm>
#include <tuple>
#include <unordered_set>

#include "hive/rutas.h"
#include "registry/partes_de_ruta.h"
#include "state/texto.h"

namespace pelorin {

namespace {

// Handles of ours lie far above the hive's small numbers and below the predefined roots.
constexpr Clave kPrimera = 0x40000000u;
constexpr std::uint32_t kTamNombre = 2048;  // any name the hive takes, in UTF-8

// Abrir, Hijos and RegQueryValueA treat these two errors like a missing key, so a damaged hive
// still lets the desktop's answer through.
bool Ilegible(Estado estado) { return estado == kErrorRegistryCorrupt || estado == kErrorRegistryIoFailed; }

xdg::RutaDeClave Bajo(xdg::RutaDeClave ruta, std::string_view subclave) {
  AnadirPartesDeRuta(subclave, ruta);
  return ruta;
}

std::string Unir(const xdg::RutaDeClave& ruta) {
  std::string camino;
  for (const auto& nombre : ruta) camino += (camino.empty() ? "" : "\\") + nombre;
  return camino;
}

// Overwrites the front of buffer and leaves the rest: "ab" put into "xxxxxx" gives "ab", a NUL,
// then "xxx". A shorter buffer grows to fit, so callers check the size they were given beforehand.
void PonerEnBuffer(std::string& buffer, std::string_view texto) {
  buffer.replace(0, texto.size(), texto);
  buffer.replace(texto.size(), 1, 1, '\0');
}

}  // namespace

void RegistroXdg::EmpezarLecturas() {
  ++lecturas_;
  colmena_.EmpezarLecturas();
}

void RegistroXdg::TerminarLecturas() {
  // Read spans nest, and the notes go when the outermost one ends. The test for > 0 keeps an
  // unmatched call from taking the count below zero.
  if (lecturas_ > 0 && --lecturas_ == 0) raices_.clear();
  colmena_.TerminarLecturas();
}

// True when this read span already found the first name of camino missing from the hive: once
// "txtfile" is noted so, "txtfile\shell\open" is answered without asking again.
bool RegistroXdg::SinRaiz(Clave desde, std::string_view camino) {
  if (lecturas_ == 0 || desde != kHkeyClassesRoot) return false;
  if (generacion_de_raices_ != generacion_) {
    raices_.clear();
    generacion_de_raices_ = generacion_;
  }
  const auto barra = camino.find('\\');
  // A path the hive would refuse whole is still its to refuse.
  if (barra == std::string_view::npos || raices_.empty() || colmena::ComprobarRuta(camino) != kErrorSuccess)
    return false;
  const auto raiz = raices_.find(Mayusculas(camino.substr(0, barra)));
  return raiz != raices_.end() && !raiz->second;
}

// Called after a path was not found, to learn whether its first name is what is missing; each
// first name is probed once while its note lasts. SinRaiz must run before it, as it drops the
// notes of an older generation.
void RegistroXdg::AnotarRaiz(Clave desde, std::string_view camino) {
  const auto barra = camino.find('\\');
  if (lecturas_ == 0 || desde != kHkeyClassesRoot || barra == std::string_view::npos) return;
  const auto [raiz, nueva] = raices_.try_emplace(Mayusculas(camino.substr(0, barra)), true);
  if (!nueva) return;
  Clave clave = 0;
  const Estado estado = colmena_.RegOpenKeyA(kHkeyClassesRoot, camino.substr(0, barra), clave);
  if (estado == kErrorSuccess) colmena_.RegCloseKey(clave);
  // Only a key the hive answers is missing is taken for missing: a hive that cannot be read is
  // asked again each time, as it would be without this.
  raiz->second = estado != kErrorFileNotFound;
}

Estado RegistroXdg::LeerDeLaColmena(Clave desde, const std::string& camino, std::string& buffer, std::int32_t& tam) {
  if (SinRaiz(desde, camino)) return kErrorFileNotFound;
  const Estado estado = colmena_.RegQueryValueA(desde, camino, buffer, tam);
  if (estado == kErrorFileNotFound) AnotarRaiz(desde, camino);
  return estado;
}

Estado RegistroXdg::AbrirEnLaColmena(Clave desde, const std::string& camino, Clave& abierta) {
  if (SinRaiz(desde, camino)) return kErrorFileNotFound;
  const Estado estado = colmena_.RegOpenKeyA(desde, camino, abierta);
  if (estado == kErrorFileNotFound) AnotarRaiz(desde, camino);
  return estado;
}

std::string RegistroXdg::NombreDelPrograma(std::string_view verbo) {
  xdg::RutaDeClave ruta;
  AnadirPartesDeRuta(verbo, ruta);
  return vista_.NombreDelPrograma(ruta);
}

RegistroXdg::~RegistroXdg() {
  for (const auto& abierta : abiertas_)
    if (abierta.en_uso && abierta.colmena != 0) colmena_.RegCloseKey(abierta.colmena);
}

// Null means the handle is the hive's to answer. The pointer leads into abiertas_, which Nueva may
// grow, so Abrir finishes with its base before calling Nueva.
RegistroXdg::Abierta* RegistroXdg::Nuestra(Clave clave) {
  if (clave == kHkeyClassesRoot) {
    raiz_.colmena = kHkeyClassesRoot;
    raiz_.en_uso = true;
    return &raiz_;
  }
  // Checking the lower bound first keeps the unsigned subtraction from wrapping; 0x40000002 is
  // slot 2.
  if (clave < kPrimera || clave - kPrimera >= abiertas_.size() || !abiertas_[clave - kPrimera].en_uso) return nullptr;
  return &abiertas_[clave - kPrimera];
}

// Takes the first free slot, so the number of a closed handle can come back: with slots 0 to 2
// open, closing 1 gives 0x40000001 to the next key.
Clave RegistroXdg::Nueva(xdg::RutaDeClave ruta, Clave colmena) {
  auto libre = std::find_if(abiertas_.begin(), abiertas_.end(), [](const Abierta& a) { return !a.en_uso; });
  if (libre == abiertas_.end()) libre = abiertas_.emplace(abiertas_.end());
  *libre = Abierta{};
  libre->ruta = std::move(ruta);
  libre->colmena = colmena;
  libre->en_uso = true;
  return kPrimera + static_cast<Clave>(libre - abiertas_.begin());
}

// A key without a hive handle is named by its full path from the root: path {"txtfile", "shell"}
// with subclave "open" becomes "txtfile\shell\open". Writes through such a handle thus reach the
// matching place in the hive.
std::pair<Clave, std::string> RegistroXdg::EnLaColmena(const Abierta& base, std::string_view subclave) const {
  if (base.colmena != 0) return {base.colmena, std::string(subclave)};
  std::string camino = Unir(base.ruta);
  if (!subclave.empty()) camino += "\\" + std::string(subclave);
  return {kHkeyClassesRoot, camino};
}

Estado RegistroXdg::Abrir(Clave clave, std::string_view subclave, bool crear, Clave& abierta) {
  // A key made through any root may be one below HKEY_CLASSES_ROOT.
  if (crear) ++generacion_;
  Abierta* base = Nuestra(clave);
  if (base == nullptr)
    return crear ? colmena_.RegCreateKeyA(clave, subclave, abierta) : colmena_.RegOpenKeyA(clave, subclave, abierta);
  // Windows hands back the handle it was given.
  if (!crear && subclave.empty()) {
    // No slot is taken and no use is counted, so one RegCloseKey ends the handle for both holders.
    abierta = clave;
    return kErrorSuccess;
  }
  if (!subclave.empty() && subclave.front() == '\\') return kErrorBadPathname;
  auto ruta = Bajo(base->ruta, subclave);
  const auto [desde, camino] = EnLaColmena(*base, subclave);
  Clave en_colmena = 0;
  const Estado estado =
      crear ? colmena_.RegCreateKeyA(desde, camino, en_colmena) : AbrirEnLaColmena(desde, camino, en_colmena);
  if (estado == kErrorSuccess) {
    abierta = Nueva(std::move(ruta), en_colmena);
    return kErrorSuccess;
  }
  // The desktop is consulted only when opening, and only if the hive lacks the key or cannot be
  // read. A refused creation or another error, such as a bad path, goes back as it is.
  if (crear || (estado != kErrorFileNotFound && !Ilegible(estado)) || !vista_.Existe(ruta)) return estado;
  abierta = Nueva(std::move(ruta), 0);
  return kErrorSuccess;
}

Estado RegistroXdg::RegOpenKeyA(Clave clave, std::string_view subclave, Clave& abierta) {
  return Abrir(clave, subclave, false, abierta);
}

Estado RegistroXdg::RegCreateKeyA(Clave clave, std::string_view subclave, Clave& abierta) {
  return Abrir(clave, subclave, true, abierta);
}

Estado RegistroXdg::RegCloseKey(Clave clave) {
  Abierta* abierta = Nuestra(clave);
  // The root has no slot to free, so closing it is left to the hive, as with handles that are not
  // in the table.
  if (abierta == nullptr || abierta == &raiz_) return colmena_.RegCloseKey(clave);
  if (abierta->colmena != 0) colmena_.RegCloseKey(abierta->colmena);
  *abierta = Abierta{};
  return kErrorSuccess;
}

Estado RegistroXdg::Hijos(Abierta& abierta) {
  std::vector<std::string> nombres;
  const auto [desde, camino] = EnLaColmena(abierta, "");
  Clave clave = desde;
  // Stays false unless the hive's children are known in full, because FaltaEnLaColmena takes a
  // name absent from en_colmena as proof that the hive lacks it.
  abierta.colmena_entera = false;
  // An empty camino means clave is the key's own hive handle, which must stay open. Otherwise the
  // handle is opened here and closed on each way out.
  if (!camino.empty()) {
    const Estado estado = AbrirEnLaColmena(desde, camino, clave);
    if (estado == kErrorFileNotFound || Ilegible(estado))
      clave = 0;
    else if (estado != kErrorSuccess)
      return estado;
    // A missing key surely has no children in the hive; an unreadable one may have some.
    abierta.colmena_entera = estado == kErrorFileNotFound;
  }
  for (std::uint32_t indice = 0; clave != 0; ++indice) {
    std::string buffer(kTamNombre, '\0');
    const Estado estado = colmena_.RegEnumKeyA(clave, indice, buffer, kTamNombre);
    if (estado == kErrorNoMoreItems) {
      abierta.colmena_entera = true;
      break;
    }
    if (estado != kErrorSuccess) {
      // An unreadable hive, or an error after the first name, keeps the names read so far and goes
      // on to the desktop's; colmena_entera remains false.
      if (indice == 0 && !Ilegible(estado)) {
        if (!camino.empty()) colmena_.RegCloseKey(clave);
        return estado;
      }
      break;
    }
    nombres.push_back(buffer.substr(0, buffer.find('\0')));
  }
  if (clave != 0 && !camino.empty()) colmena_.RegCloseKey(clave);
  const std::size_t de_la_colmena = nombres.size();
  auto del_escritorio = vista_.Hijos(abierta.ruta);
  nombres.insert(nombres.end(), std::make_move_iterator(del_escritorio.begin()),
                 std::make_move_iterator(del_escritorio.end()));
  // The hive's names come first, so a name both have keeps the hive's spelling.
  std::vector<std::tuple<std::string, std::string, std::string>> ordenados;
  std::unordered_set<std::string> vistos;
  abierta.en_colmena.clear();
  for (std::size_t i = 0; i < nombres.size(); ++i) {
    std::string& nombre = nombres[i];
    std::string plegado = Mayusculas(nombre);
    if (i < de_la_colmena) abierta.en_colmena.insert(plegado);
    // Names differing only in case count as one: ".TXT" from the hive drops ".txt" from the
    // desktop.
    if (!vistos.insert(plegado).second) continue;
    std::string orden = OrdenDeRegistro(plegado);
    ordenados.emplace_back(std::move(orden), std::move(plegado), std::move(nombre));
  }
  std::sort(ordenados.begin(), ordenados.end());
  abierta.hijos.clear();
  for (auto& [orden, plegado, nombre] : ordenados) abierta.hijos.push_back(std::move(nombre));
  return kErrorSuccess;
}

// Uses the last enumeration to save a hive lookup for each child queried during a walk. It holds
// for direct children only, and just until the next write.
bool RegistroXdg::FaltaEnLaColmena(const Abierta& abierta, std::string_view subclave) const {
  if (!abierta.colmena_entera || abierta.generacion != generacion_ || subclave.empty() ||
      subclave.find('\\') != std::string_view::npos)
    return false;
  return abierta.en_colmena.count(Mayusculas(subclave)) == 0;
}

Estado RegistroXdg::RegEnumKeyA(Clave clave, std::uint32_t indice, std::string& buffer, std::uint32_t tam) {
  Abierta* abierta = Nuestra(clave);
  if (abierta == nullptr) return colmena_.RegEnumKeyA(clave, indice, buffer, tam);
  // A walk that goes on with the next index keeps its list while nothing was written.
  const bool sigue = indice != 0 && indice == abierta->siguiente && abierta->generacion == generacion_;
  // Widened so that the highest index does not wrap. Asking for the same index again, as after
  // kErrorMoreData, does not match siguiente and rebuilds the list.
  abierta->siguiente = std::uint64_t{indice} + 1;
  if (!sigue) {
    if (const Estado estado = Hijos(*abierta)) return estado;
    abierta->generacion = generacion_;
  }
  if (indice >= abierta->hijos.size()) return kErrorNoMoreItems;
  const std::string& nombre = abierta->hijos[indice];
  // The terminating NUL needs room too: a name of 4 bytes fits from tam 5 up.
  if (nombre.size() + 1 > tam) return kErrorMoreData;
  PonerEnBuffer(buffer, nombre);
  return kErrorSuccess;
}

Estado RegistroXdg::RegQueryValueA(Clave clave, std::string_view subclave, std::string& buffer, std::int32_t& tam) {
  Abierta* abierta = Nuestra(clave);
  if (abierta == nullptr) return colmena_.RegQueryValueA(clave, subclave, buffer, tam);
  if (tam < 0) return kErrorInvalidParameter;
  if (!subclave.empty() && subclave.front() == '\\') return kErrorBadPathname;
  const auto [desde, camino] = EnLaColmena(*abierta, subclave);
  // The hive gets a copy, since the caller's size is still needed to judge whether the desktop's
  // text fits.
  std::int32_t tam_colmena = tam;
  const Estado estado =
      FaltaEnLaColmena(*abierta, subclave) ? kErrorFileNotFound : LeerDeLaColmena(desde, camino, buffer, tam_colmena);
  // A text the hive holds, even an empty one, hides the desktop's.
  const auto en_la_colmena = [&] {
    // kErrorMoreData also means the hive holds a text, so the caller gets that error with the
    // hive's size.
    if (estado != kErrorSuccess) return estado == kErrorMoreData;
    // The size includes the NUL, so 1 may be an empty text or no value at all; LeerValor tells
    // them apart.
    if (tam_colmena > 1) return true;
    Clave clave_colmena = 0;
    if (colmena_.RegOpenKeyA(desde, camino, clave_colmena) != kErrorSuccess) return false;
    ValorDeClave valor;
    const bool tiene = colmena_.LeerValor(clave_colmena, "", valor) == kErrorSuccess;
    // With an empty camino the hive may hand back desde itself, which is not ours to close here.
    if (clave_colmena != desde) colmena_.RegCloseKey(clave_colmena);
    return tiene;
  };
  if (en_la_colmena()) {
    tam = tam_colmena;
    return estado;
  }
  const auto ruta = Bajo(abierta->ruta, subclave);
  const bool solo_falta_en_la_colmena = estado == kErrorFileNotFound || Ilegible(estado);
  if (estado != kErrorSuccess && !solo_falta_en_la_colmena) return estado;
  bool existe = false;
  const auto valor = vista_.Valor(ruta, existe);
  if (!existe) {
    // The key exists in the hive without a value and the desktop does not know it, so the hive's
    // empty answer stands.
    if (estado == kErrorSuccess) tam = tam_colmena;
    return estado;
  }
  const std::string_view texto = valor ? std::string_view(*valor) : std::string_view{};
  const auto necesario = static_cast<std::int32_t>(texto.size() + 1);
  // Windows answers a key without a default value with the empty text, whatever the size.
  if (valor && necesario > tam) {
    tam = necesario;
    return kErrorMoreData;
  }
  PonerEnBuffer(buffer, texto);
  tam = necesario;
  return kErrorSuccess;
}

Estado RegistroXdg::RegSetValueA(Clave clave, std::string_view subclave, std::uint32_t tipo, std::string_view texto,
                                 std::uint32_t longitud) {
  // Raised before the outcome is known; a failed write costs no more than listing again.
  ++generacion_;
  const Abierta* abierta = Nuestra(clave);
  if (abierta == nullptr) return colmena_.RegSetValueA(clave, subclave, tipo, texto, longitud);
  if (!subclave.empty() && subclave.front() == '\\') return kErrorBadPathname;
  const auto [desde, camino] = EnLaColmena(*abierta, subclave);
  return colmena_.RegSetValueA(desde, camino, tipo, texto, longitud);
}

// Removes the hive's key alone: a name the desktop view also gives is still listed afterwards, now
// with the desktop's value.
Estado RegistroXdg::RegDeleteKeyA(Clave clave, std::string_view subclave) {
  ++generacion_;
  const Abierta* abierta = Nuestra(clave);
  if (abierta == nullptr) return colmena_.RegDeleteKeyA(clave, subclave);
  if (!subclave.empty() && subclave.front() == '\\') return kErrorBadPathname;
  const auto [desde, camino] = EnLaColmena(*abierta, subclave);
  return colmena_.RegDeleteKeyA(desde, camino);
}

}  // namespace pelorin
