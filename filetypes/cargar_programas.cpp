#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "registry/ayudantes.h"
#include "state/pelorin.h"
#include "state/texto.h"

namespace pelorin {

namespace {

constexpr std::string_view kSinProgramas = "No hay programas asociados a la extensión: ";
constexpr std::string_view kSinClave = "ERROR: No se ha podido abrir la clave del registro.";

bool EsElVerboPropio(const cAsoc& programa) { return IgualesSinMayusculas(programa.Key, kVerboPropio); }

// Two programs the list would show by one name are told apart by their verbs (a desktop id):
// "Mousepad [org.xfce.mousepad]". A verb without a name is shown as it is.
void DistinguirNombres(std::vector<cAsoc>& programas) {
  std::unordered_map<std::string, int> mostrados;  // by the folded text shown in Key's place
  for (const auto& programa : programas)
    ++mostrados[Mayusculas(programa.Nombre.empty() ? programa.Key : programa.Nombre)];
  for (auto& programa : programas)
    if (!programa.Nombre.empty() && mostrados[Mayusculas(programa.Nombre)] > 1)
      programa.Nombre += " [" + programa.Key + "]";
}

}  // namespace

void Pelorin::CargarProgramas() {
  auto& registro = plataforma_.registro;
  auto& lista = elementos_.List1;
  lista.Limpiar();
  bAsociado = false;
  colProgramas.clear();

  std::string verboPorDefecto;
  // One snapshot of the registry for the type and all its verbs.
  const bool leidos = [&] {
    const LecturasAgrupadas lecturas(registro);
    const std::string tipo = LeerValorRegistro(registro, "." + sExtension);
    if (tipo.empty()) {
      lista.Agregar(std::string(kSinProgramas) + sExtension);
      return false;
    }
    verboPorDefecto = LeerValorRegistro(registro, tipo + "\\shell");
    if (verboPorDefecto.empty()) verboPorDefecto = "open";

    Clave shell = 0;
    if (registro.RegOpenKeyA(kHkeyClassesRoot, tipo + "\\shell", shell) != kErrorSuccess) {
      lista.Agregar(kSinClave);
      return false;
    }
    // Every verb name is listed before any command is read, with the shell key closed again.
    const std::vector<std::string> verbos = [&] {
      const ClaveAbierta abierta(registro, shell);
      return NombresDeSubclaves(registro, abierta.get());
    }();

    for (const auto& nombre : verbos) {
      const std::string verbo(RecortarBlancos(nombre));
      // A name lost to a failing enumeration has no key of its own; its path would name the
      // shell key's "command" subkey instead.
      std::string comando =
          verbo.empty() ? std::string{} : LeerValorRegistro(registro, tipo + "\\shell\\" + verbo + "\\command");
      std::string del_programa = verbo.empty() ? std::string{} : registro.NombreDelPrograma(tipo + "\\shell\\" + verbo);
      if (ContieneSinMayusculas(verbo, kVerboPropio)) bAsociado = true;
      colProgramas.push_back({verbo, std::move(comando), std::move(del_programa)});
    }
    DistinguirNombres(colProgramas);
    return true;
  }();
  if (!leidos) return;

  int preseleccion = 0;
  for (std::size_t i = 0; i < colProgramas.size(); ++i) {
    lista.Agregar(LineaDeLista(colProgramas[i]));
    if (IgualesSinMayusculas(colProgramas[i].Key, verboPorDefecto)) preseleccion = static_cast<int>(i);
  }
  // Asociar makes the own verb the type's default, and a file opened through it would propose
  // Pelorin itself, which only opens this window again: the first other line is proposed.
  if (!colProgramas.empty() && EsElVerboPropio(colProgramas[static_cast<std::size_t>(preseleccion)])) {
    const auto otro = std::ranges::find_if_not(colProgramas, EsElVerboPropio);
    preseleccion = otro == colProgramas.end() ? -1 : static_cast<int>(otro - colProgramas.begin());
  }
  if (preseleccion >= 0 && lista.Cantidad() > 0) lista.Seleccionar(preseleccion);
  RecuperarSeleccion(false);
}

}  // namespace pelorin
