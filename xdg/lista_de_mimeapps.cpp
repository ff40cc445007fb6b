#include "xdg/lista_de_mimeapps.h"

#include <algorithm>
#include <iterator>

#include "state/texto.h"
#include "xdg/alias_de_tipos.h"
#include "xdg/archivo_ini.h"

namespace pelorin::xdg {

std::string ClaveDeTipo(std::string_view tipo) {
  std::string clave(tipo);
  for (char& c : clave)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return clave;
}

// Most pairs differ in their first letters, so the letters are compared one by one from there.
bool MismoTipo(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  const auto minuscula = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && minuscula(a[i]) != minuscula(b[i])) return false;
  return true;
}

ListaDeMimeapps ListaDeMimeapps::Leer(std::string_view texto, std::string_view origen, bool solo_predeterminadas,
                                      const AliasDeTipos& alias) {
  ListaDeMimeapps lista;
  for (auto& entrada : LeerIni(texto, origen)) {
    IdsPorTipo* destino = nullptr;
    if (entrada.grupo == kGrupoPredeterminadas)
      destino = &lista.predeterminadas;
    else if (solo_predeterminadas)
      continue;
    else if (entrada.grupo == kGrupoAgregadas)
      destino = &lista.agregadas;
    else if (entrada.grupo == "Removed Associations")
      destino = &lista.quitadas;
    else
      continue;
    auto& ids = (*destino)[ClaveDeTipo(alias.Canonico(entrada.clave))];
    for (auto& id : PartirLista(entrada.valor)) ids.push_back(std::move(id));
  }
  return lista;
}

void ListaDeMimeapps::Unir(ListaDeMimeapps&& otra) {
  const auto anadir = [](IdsPorTipo& mios, IdsPorTipo& suyos) {
    for (auto& [tipo, ids] : suyos) {
      auto& lista = mios[tipo];
      lista.insert(lista.end(), std::make_move_iterator(ids.begin()), std::make_move_iterator(ids.end()));
    }
  };
  anadir(predeterminadas, otra.predeterminadas);
  anadir(agregadas, otra.agregadas);
  anadir(quitadas, otra.quitadas);
}

const std::vector<std::string>& IdsDe(const IdsPorTipo& ids, std::string_view tipo) {
  static const std::vector<std::string> kNinguno;
  const auto encontrado = ids.find(ClaveDeTipo(tipo));
  return encontrado == ids.end() ? kNinguno : encontrado->second;
}

}  // namespace pelorin::xdg
