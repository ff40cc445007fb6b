/*
 * Answers questions about a registry key path from what DatosXdg knows, keeping no results of its
 * own. The depth of the path decides its meaning: one name is an extension or a type, two a type's
 * shell, three a verb, four its command. Existe is the gate: Valor, NombreDelPrograma and, below
 * the root, Hijos ask it first, which is why they use Verbo's result without a null check.
 */
#include "xdg/claves_xdg.h"

namespace pelorin::xdg {

namespace {

// A name the registry folds to an ASCII one has that one's letters, as folding keeps byte
// lengths: compared here without a folded copy of either.
bool EsNombre(std::string_view nombre, std::string_view ascii) {
  // Only nombre is folded, so ascii must come in lower case.
  if (nombre.size() != ascii.size()) return false;
  for (std::size_t i = 0; i < nombre.size(); ++i)
    if ((nombre[i] >= 'A' && nombre[i] <= 'Z' ? static_cast<char>(nombre[i] - 'A' + 'a') : nombre[i]) != ascii[i])
      return false;
  return true;
}

// A lone "." is not an extension, as nothing would be left to look up.
bool EsExtension(const RutaDeClave& ruta) { return ruta.size() == 1 && ruta[0].size() > 1 && ruta[0][0] == '.'; }

bool EsShell(const RutaDeClave& ruta) { return ruta.size() >= 2 && EsNombre(ruta[1], "shell"); }

}  // namespace

// A verb key and its command key give the same Programa; other depths give null. The pointer leads
// into what datos_ keeps.
const Programa* ClavesXdg::Verbo(const RutaDeClave& ruta) {
  if (ruta.size() < 3 || !EsShell(ruta)) return nullptr;
  if (ruta.size() == 4 && !EsNombre(ruta[3], "command")) return nullptr;
  if (ruta.size() > 4) return nullptr;
  return datos_.ProgramasDe(ruta[0]).Buscar(ruta[2]);
}

bool ClavesXdg::Existe(const RutaDeClave& ruta) {
  if (ruta.empty()) return true;
  if (EsExtension(ruta)) return !datos_.TipoDeExtension(ruta[0].substr(1)).empty();
  // Catches paths such as .txt\shell: an extension has no subkeys.
  if (ruta[0].front() == '.' || !datos_.TipoConocido(ruta[0])) return false;
  if (ruta.size() == 1) return true;
  // Settled without working out the type's applications.
  if (ruta.size() == 2) return EsShell(ruta);
  return Verbo(ruta) != nullptr;
}

std::optional<std::string> ClavesXdg::Valor(const RutaDeClave& ruta, bool& existe) {
  existe = Existe(ruta);
  if (!existe) return std::nullopt;
  if (EsExtension(ruta)) return datos_.TipoDeExtension(ruta[0].substr(1));
  // A type key has no default value, so existe stays true while the result is empty.
  if (ruta.size() < 2) return std::nullopt;
  if (ruta.size() == 2) {
    const std::string& predeterminado = datos_.ProgramasDe(ruta[0]).predeterminado;
    if (predeterminado.empty()) return std::nullopt;
    return predeterminado;
  }
  const Programa* programa = Verbo(ruta);
  if (ruta.size() == 4) return programa->comando;
  return programa->nombre.empty() ? programa->verbo : programa->nombre;
}

std::string ClavesXdg::NombreDelPrograma(const RutaDeClave& ruta) {
  if (ruta.size() != 3 || !Existe(ruta)) return {};
  return Verbo(ruta)->nombre;
}

std::vector<std::string> ClavesXdg::Hijos(const RutaDeClave& ruta) {
  if (ruta.empty()) {
    std::vector<std::string> hijos;
    // Extensions come without their dot; it is put back so the name can be passed to Existe, which
    // strips it again.
    for (const auto& extension : datos_.Extensiones()) hijos.push_back("." + extension);
    const auto& tipos = datos_.TiposConocidos();
    hijos.insert(hijos.end(), tipos.begin(), tipos.end());
    return hijos;
  }
  if (!Existe(ruta)) return {};
  if (ruta.size() == 1) return EsExtension(ruta) ? std::vector<std::string>{} : std::vector<std::string>{"shell"};
  if (ruta.size() == 2) {
    std::vector<std::string> verbos;
    for (const auto& programa : datos_.ProgramasDe(ruta[0]).programas) verbos.push_back(programa.verbo);
    return verbos;
  }
  if (ruta.size() == 3) return {"command"};
  return {};
}

}  // namespace pelorin::xdg
