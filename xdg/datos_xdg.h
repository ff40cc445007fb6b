#pragma once

// What the desktop knows about file types, read lazily and kept for the run: extensions from
// shared-mime-info, and per MIME type the applications that open it and the default one, by the
// mime-apps rules (every mimeapps.list in its order, desktop-specific ones included; Added
// Associations, then Removed Associations, then the entries' own MimeType, each applying only
// to entries in its own folder or a less important one), followed by those of the types it is a
// subclass of, nearest first. The default is looked for from the type to its farthest parent:
// at each, the first installed default a list names for it that opens it, else its own most
// preferred application. Types go by their canonical names: what names an alias is about the
// canonical type, and asking for an alias answers for it. Only the entries a type names are read
// when a folder has a mimeinfo.cache. Pelorin's own entries are never among the programs.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "xdg/alias_de_tipos.h"
#include "xdg/carpeta_de_aplicaciones.h"
#include "xdg/carpetas_xdg.h"
#include "xdg/entrada_de_escritorio.h"
#include "xdg/idioma.h"
#include "xdg/lista_de_mimeapps.h"
#include "xdg/patrones_de_tipos.h"
#include "xdg/subclases.h"

namespace pelorin::xdg {

inline constexpr std::string_view kIdPropio = "pelorin.desktop";
// The package's second entry, "Pelorin: elegir programa": the chooser past an auto-run choice.
inline constexpr std::string_view kIdParaElegir = "pelorin.elegir.desktop";

struct Programa {
  std::string verbo;   // the desktop id without ".desktop"
  std::string nombre;  // its Name in the user's language; empty when it has none usable
  std::string comando;
};

struct ProgramasDeTipo {
  std::vector<Programa> programas;                         // most preferred first
  std::string predeterminado;                              // the default's verb, empty when there is none
  std::unordered_map<std::string, std::size_t> por_verbo;  // by the folded verb

  const Programa* Buscar(std::string_view verbo) const;
};

class DatosXdg {
 public:
  DatosXdg(CarpetasXdg carpetas, Idioma idioma);
  // What it has read points into itself.
  DatosXdg(const DatosXdg&) = delete;
  DatosXdg& operator=(const DatosXdg&) = delete;

  // The MIME type of an extension without its dot, in the case it is asked.
  std::string TipoDeExtension(std::string_view extension);
  std::vector<std::string> Extensiones();
  // Types a glob or an association names, each once, by their canonical names.
  const std::vector<std::string>& TiposConocidos();
  bool TipoConocido(std::string_view tipo);
  const ProgramasDeTipo& ProgramasDe(std::string_view tipo);

 private:
  struct Nivel {
    std::filesystem::path carpeta;  // where its mimeapps.list files lie
    std::optional<CarpetaDeAplicaciones> aplicaciones;
    std::optional<ListaDeMimeapps> listas;
    std::optional<IdsPorTipo> por_entradas;  // types of its entries, when it has no cache
  };
  struct Resuelta {
    std::size_t nivel;
    EntradaDeEscritorio entrada;
  };

  const PatronesDeTipos& patrones();
  const AliasDeTipos& alias();
  const Subclases& subclases();
  std::string Canonico(std::string_view tipo) { return std::string(alias().Canonico(tipo)); }
  const ListaDeMimeapps& Listas(Nivel& nivel);
  // The entry that id names, from the most important folder that has it; null when none has it.
  const Resuelta* Resolver(const std::string& id);
  const std::vector<std::string>& IdsDeCarpeta(std::size_t indice, std::string_view tipo);
  // The types of the entries of a folder without a cache.
  const IdsPorTipo& PorEntradas(std::size_t indice);
  // The applications of the canonical type tipo itself, most preferred first.
  const std::vector<std::string>& Asociadas(const std::string& tipo);
  // Those of each type of cadena in turn, each once.
  std::vector<std::string> Unidas(const std::vector<std::string>& cadena);
  // tipo and its ancestors, nearest first.
  std::vector<std::string> Cadena(const std::string& tipo);
  std::string Predeterminada(const std::vector<std::string>& cadena, const std::vector<std::string>& todas);
  const ProgramasDeTipo& Programas(std::string_view pedido);

  CarpetasXdg carpetas_;
  Idioma idioma_;
  std::vector<Nivel> niveles_;
  std::optional<PatronesDeTipos> globos_;
  std::optional<AliasDeTipos> alias_;
  std::optional<Subclases> subclases_;
  std::unordered_map<std::string, std::vector<std::string>> asociadas_;   // by the type in lower case
  std::unordered_map<std::string, std::unique_ptr<Resuelta>> resueltas_;  // null: no folder has it
  std::optional<std::vector<std::string>> tipos_;
  std::unordered_map<std::string, bool> conocidos_;             // by the type in lower case
  std::unordered_map<std::string, std::string> por_extension_;  // as asked
  std::unordered_map<std::string, ProgramasDeTipo> programas_;
  std::string ultimo_pedido_;
  const ProgramasDeTipo* ultimos_ = nullptr;  // into programas_, whose values stay put
};

}  // namespace pelorin::xdg
