#pragma once

// What one mimeapps.list says: per MIME type, the desktop ids of its default applications and
// of the associations it adds or removes. A desktop-specific file ("xfce-mimeapps.list") only
// chooses defaults. An entry for an alias is one for its canonical type, its ids going after
// those of the lines above it, as the desktop's own readers merge them.

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pelorin::xdg {

class AliasDeTipos;

// By the type in lower case: MIME types compare without regard to case.
using IdsPorTipo = std::unordered_map<std::string, std::vector<std::string>>;
std::string ClaveDeTipo(std::string_view tipo);
bool MismoTipo(std::string_view a, std::string_view b);

struct ListaDeMimeapps {
  IdsPorTipo predeterminadas;
  IdsPorTipo agregadas;
  IdsPorTipo quitadas;

  static ListaDeMimeapps Leer(std::string_view texto, std::string_view origen, bool solo_predeterminadas,
                              const AliasDeTipos& alias);
  // Appends what otra says after what this one says (otra is less important).
  void Unir(ListaDeMimeapps&& otra);
};

const std::vector<std::string>& IdsDe(const IdsPorTipo& ids, std::string_view tipo);

inline constexpr std::string_view kGrupoPredeterminadas = "Default Applications";
inline constexpr std::string_view kGrupoAgregadas = "Added Associations";

}  // namespace pelorin::xdg
