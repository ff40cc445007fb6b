#include "xdg/datos_xdg.h"

#include <algorithm>
#include <unordered_set>

#include "state/texto.h"
#include "xdg/archivo_ini.h"

namespace pelorin::xdg {

namespace {

bool Contiene(const std::vector<std::string>& lista, const std::string& id) {
  return std::find(lista.begin(), lista.end(), id) != lista.end();
}

// One shared-mime-info file of every data folder, the most important first.
std::vector<std::string> ArchivosDeMime(const CarpetasXdg& carpetas, std::string_view nombre) {
  const std::string bajo_mime = "mime/" + std::string(nombre);
  std::vector<std::string> archivos{EnCarpeta(carpetas.datos_del_usuario, bajo_mime)};
  for (const auto& datos : carpetas.datos) archivos.push_back(EnCarpeta(datos, bajo_mime));
  return archivos;
}

}  // namespace

DatosXdg::DatosXdg(CarpetasXdg carpetas, Idioma idioma) : carpetas_(std::move(carpetas)), idioma_(std::move(idioma)) {
  niveles_.push_back({carpetas_.config_del_usuario, {}, {}, {}});
  for (const auto& carpeta : carpetas_.config) niveles_.push_back({carpeta, {}, {}, {}});
  for (const auto& datos : carpetas_.TodasLasDeDatos())
    niveles_.push_back({datos / "applications", CarpetaDeAplicaciones(datos / "applications"), {}, {}});
}

const PatronesDeTipos& DatosXdg::patrones() {
  if (!globos_) globos_ = PatronesDeTipos::Leer(ArchivosDeMime(carpetas_, "globs2"));
  return *globos_;
}

const AliasDeTipos& DatosXdg::alias() {
  if (!alias_) alias_ = AliasDeTipos::Leer(ArchivosDeMime(carpetas_, "aliases"));
  return *alias_;
}

const Subclases& DatosXdg::subclases() {
  if (!subclases_) subclases_ = Subclases::Leer(ArchivosDeMime(carpetas_, "subclasses"), alias());
  return *subclases_;
}

std::string DatosXdg::TipoDeExtension(std::string_view extension) {
  const auto [hecho, nuevo] = por_extension_.try_emplace(std::string(extension));
  if (nuevo) {
    hecho->second = patrones().TipoDe(extension);
    if (!hecho->second.empty()) hecho->second = Canonico(hecho->second);
  }
  return hecho->second;
}

std::vector<std::string> DatosXdg::Extensiones() { return patrones().Extensiones(); }

const ListaDeMimeapps& DatosXdg::Listas(Nivel& nivel) {
  if (nivel.listas) return *nivel.listas;
  // A folder named twice (XDG_CONFIG_HOME again in XDG_CONFIG_DIRS) says the same both times:
  // its files are read once.
  for (Nivel& otro : niveles_) {
    if (&otro == &nivel) break;
    if (otro.carpeta.native() == nivel.carpeta.native()) {
      nivel.listas = Listas(otro);
      return *nivel.listas;
    }
  }
  nivel.listas.emplace();
  // The desktop-specific files come first and only choose defaults.
  for (const auto& escritorio : carpetas_.escritorios) {
    const auto ruta = EnCarpeta(nivel.carpeta, escritorio + "-mimeapps.list");
    if (const auto texto = LeerTexto(ruta)) nivel.listas->Unir(ListaDeMimeapps::Leer(*texto, ruta, true, alias()));
  }
  const auto ruta = EnCarpeta(nivel.carpeta, "mimeapps.list");
  if (const auto texto = LeerTexto(ruta)) nivel.listas->Unir(ListaDeMimeapps::Leer(*texto, ruta, false, alias()));
  return *nivel.listas;
}

const DatosXdg::Resuelta* DatosXdg::Resolver(const std::string& id) {
  if (const auto hecha = resueltas_.find(id); hecha != resueltas_.end()) return hecha->second.get();
  std::unique_ptr<Resuelta> resuelta;
  for (std::size_t i = 0; i < niveles_.size() && !resuelta; ++i) {
    if (!niveles_[i].aplicaciones) continue;
    if (const auto hallada = niveles_[i].aplicaciones->Buscar(id))
      resuelta = std::make_unique<Resuelta>(Resuelta{i, LeerEntrada(hallada->ruta, hallada->texto, id, idioma_)});
  }
  return resueltas_.emplace(id, std::move(resuelta)).first->second.get();
}

const IdsPorTipo& DatosXdg::PorEntradas(std::size_t indice) {
  Nivel& nivel = niveles_[indice];
  if (!nivel.por_entradas) {
    nivel.por_entradas.emplace();
    for (const auto& [id, ruta] : nivel.aplicaciones->Todas()) {
      const Resuelta* resuelta = Resolver(id);
      if (resuelta == nullptr || resuelta->nivel != indice) continue;
      for (const auto& suyo : resuelta->entrada.Tipos()) {
        auto& ids = (*nivel.por_entradas)[ClaveDeTipo(Canonico(suyo))];
        if (!Contiene(ids, id)) ids.push_back(id);
      }
    }
  }
  return *nivel.por_entradas;
}

const std::vector<std::string>& DatosXdg::IdsDeCarpeta(std::size_t indice, std::string_view tipo) {
  CarpetaDeAplicaciones& aplicaciones = *niveles_[indice].aplicaciones;
  if (aplicaciones.TieneCache()) return aplicaciones.IdsDeLaCache(tipo, alias());
  return IdsDe(PorEntradas(indice), tipo);
}

const std::vector<std::string>& DatosXdg::Asociadas(const std::string& tipo) {
  const auto [hecha, nueva] = asociadas_.try_emplace(ClaveDeTipo(tipo));
  std::vector<std::string>& asociadas = hecha->second;
  if (!nueva) return asociadas;
  std::unordered_set<std::string> quitadas;
  const auto agregar = [&](const std::string& id, bool desde_su_carpeta, std::size_t indice) {
    if (id == kIdPropio || id == kIdParaElegir || quitadas.count(id) != 0 || Contiene(asociadas, id)) return;
    const Resuelta* resuelta = Resolver(id);
    if (resuelta == nullptr || !resuelta->entrada.usable) return;
    // An association made in one folder is about the entries of that folder or later ones.
    if (desde_su_carpeta ? resuelta->nivel != indice : resuelta->nivel < indice) return;
    asociadas.push_back(id);
  };
  for (std::size_t i = 0; i < niveles_.size(); ++i) {
    const ListaDeMimeapps& listas = Listas(niveles_[i]);
    for (const auto& id : IdsDe(listas.agregadas, tipo)) agregar(id, false, i);
    for (const auto& id : IdsDe(listas.quitadas, tipo)) {
      const Resuelta* resuelta = Resolver(id);
      if (resuelta == nullptr || resuelta->nivel >= i) quitadas.insert(id);
    }
    if (niveles_[i].aplicaciones)
      for (const auto& id : IdsDeCarpeta(i, tipo)) agregar(id, true, i);
  }
  return asociadas;
}

std::vector<std::string> DatosXdg::Cadena(const std::string& tipo) {
  std::vector<std::string> cadena{tipo};
  for (auto& padre : subclases().Ancestros(tipo)) cadena.push_back(std::move(padre));
  return cadena;
}

std::vector<std::string> DatosXdg::Unidas(const std::vector<std::string>& cadena) {
  std::vector<std::string> unidas;
  for (const auto& tipo : cadena)
    for (const auto& id : Asociadas(tipo))
      if (!Contiene(unidas, id)) unidas.push_back(id);
  return unidas;
}

// A type's own applications come before a default set for a type it is a kind of; a default set
// for it may be one that opens it as such a kind (a text editor for C source).
std::string DatosXdg::Predeterminada(const std::vector<std::string>& cadena, const std::vector<std::string>& todas) {
  for (std::size_t i = 0; i < cadena.size(); ++i) {
    const std::vector<std::string> suyas = i == 0 ? todas : Unidas(Cadena(cadena[i]));
    for (auto& nivel : niveles_)
      for (const auto& id : IdsDe(Listas(nivel).predeterminadas, cadena[i]))
        if (Contiene(suyas, id)) return id;
    if (const auto& propias = Asociadas(cadena[i]); !propias.empty()) return propias.front();
  }
  return {};
}

const Programa* ProgramasDeTipo::Buscar(std::string_view verbo) const {
  const auto encontrado = por_verbo.find(Mayusculas(verbo));
  return encontrado == por_verbo.end() ? nullptr : &programas[encontrado->second];
}

const ProgramasDeTipo& DatosXdg::ProgramasDe(std::string_view pedido) {
  // A type's verbs and each of their commands are asked for by the same name, one after another.
  if (ultimos_ != nullptr && pedido == ultimo_pedido_) return *ultimos_;
  ultimo_pedido_ = pedido;
  ultimos_ = &Programas(pedido);
  return *ultimos_;
}

const ProgramasDeTipo& DatosXdg::Programas(std::string_view pedido) {
  const std::string tipo = Canonico(pedido);
  const std::string plegado = Mayusculas(tipo);
  if (const auto hecho = programas_.find(plegado); hecho != programas_.end()) return hecho->second;
  ProgramasDeTipo resultado;
  const auto cadena = Cadena(tipo);
  const auto asociadas = Unidas(cadena);
  const std::string predeterminada = Predeterminada(cadena, asociadas);
  for (const auto& id : asociadas) {
    std::string verbo = id.size() > 8 && id.ends_with(".desktop") ? id.substr(0, id.size() - 8) : id;
    // A registry name cannot hold a backslash, and names differing only in case are one key.
    if (verbo.find('\\') != std::string::npos ||
        !resultado.por_verbo.emplace(Mayusculas(verbo), resultado.programas.size()).second)
      continue;
    const EntradaDeEscritorio& entrada = Resolver(id)->entrada;
    if (id == predeterminada) resultado.predeterminado = verbo;
    resultado.programas.push_back({std::move(verbo), entrada.nombre, entrada.comando});
  }
  return programas_.emplace(plegado, std::move(resultado)).first->second;
}

const std::vector<std::string>& DatosXdg::TiposConocidos() {
  if (tipos_) return *tipos_;
  tipos_.emplace();
  // Every type is asked for by its canonical name: all aliases at once. The catalog reads every
  // file whole, so it is where a bad subclasses line no type asked for is told of.
  alias().Indexar();
  subclases().Comprobar();
  std::unordered_set<std::string> vistos;
  const auto anotar = [&](const std::string& nombre, bool con_ids) {
    if (!con_ids || nombre.find('\\') != std::string::npos) return;
    std::string tipo = Canonico(nombre);
    if (vistos.insert(ClaveDeTipo(tipo)).second) tipos_->push_back(std::move(tipo));
  };
  for (const auto& tipo : patrones().Tipos()) anotar(tipo, true);
  for (std::size_t i = 0; i < niveles_.size(); ++i) {
    for (const auto& [tipo, ids] : Listas(niveles_[i]).agregadas) anotar(tipo, !ids.empty());
    if (!niveles_[i].aplicaciones) continue;
    if (niveles_[i].aplicaciones->TieneCache()) {
      for (const auto& tipo : niveles_[i].aplicaciones->TiposDeLaCache()) anotar(tipo, true);
      continue;
    }
    for (const auto& [tipo, ids] : PorEntradas(i)) anotar(tipo, !ids.empty());
  }
  return *tipos_;
}

// Asks only what file mode reads anyway, rather than listing every type.
bool DatosXdg::TipoConocido(std::string_view pedido) {
  const auto [hecho, nuevo] = conocidos_.try_emplace(ClaveDeTipo(pedido), false);
  if (!nuevo) return hecho->second;
  bool& conocido = hecho->second;
  // Every MIME type has a slash, so a registry-style type ("txtfile") is answered without reading
  // any desktop file: an auto-run through the hive's own types reads none.
  if (pedido.find('\\') != std::string_view::npos || pedido.find('/') == std::string_view::npos) return conocido;
  const std::string tipo = Canonico(pedido);
  for (std::size_t i = 0; i < niveles_.size() && !conocido; ++i)
    conocido = !IdsDe(Listas(niveles_[i]).agregadas, tipo).empty() ||
               (niveles_[i].aplicaciones && !IdsDeCarpeta(i, tipo).empty());
  const auto& otros = alias().AliasDe(tipo);
  if (!conocido)
    conocido = patrones().NombraTipo(tipo) || std::any_of(otros.begin(), otros.end(), [&](std::string_view otro) {
                 return patrones().NombraTipo(otro);
               });
  return conocido;
}

}  // namespace pelorin::xdg
