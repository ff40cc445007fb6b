#include "xdg/editar_mimeapps.h"

#include <algorithm>
#include <vector>

#include "xdg/archivo_ini.h"
#include "xdg/lista_de_mimeapps.h"

namespace pelorin::xdg {

namespace {

struct Linea {
  std::string_view texto;  // without its line end
  std::string_view fin;    // "\n", "\r\n" or nothing for a last line without one
};

std::vector<Linea> LineasConSuFin(std::string_view texto) {
  std::vector<Linea> lineas;
  while (!texto.empty()) {
    const auto salto = texto.find('\n');
    Linea linea{texto.substr(0, salto), salto == std::string_view::npos ? std::string_view{} : texto.substr(salto, 1)};
    if (!linea.texto.empty() && linea.texto.back() == '\r' && !linea.fin.empty()) {
      linea.texto.remove_suffix(1);
      linea.fin = texto.substr(salto - 1, 2);
    }
    lineas.push_back(linea);
    texto.remove_prefix(salto == std::string_view::npos ? texto.size() : salto + 1);
  }
  return lineas;
}

std::optional<std::string_view> Grupo(std::string_view linea) {
  const auto recortada = RecortarEspacios(linea);
  if (recortada.size() < 2 || recortada.front() != '[' || recortada.back() != ']') return std::nullopt;
  return recortada.substr(1, recortada.size() - 2);
}

// The key of an entry line.
std::optional<std::string_view> ClaveDe(std::string_view linea) {
  const auto igual = linea.find('=');
  if (igual == std::string_view::npos || RecortarEspacios(linea).front() == '#') return std::nullopt;
  return RecortarEspacios(linea.substr(0, igual));
}

// The value when linea is tipo's entry.
std::optional<std::string_view> ValorDe(std::string_view linea, std::string_view tipo) {
  const auto clave = ClaveDe(linea);
  if (!clave || ClaveDeTipo(*clave) != ClaveDeTipo(tipo)) return std::nullopt;
  return RecortarEspacios(linea.substr(linea.find('=') + 1));
}

// The text without tipo's lines in every group named grupo_de. A group they leave with nothing but
// blank lines goes too, with the blank line before it when it ended the file: that is the group
// Asociar adds to a file that had none, so the file comes back as it was. A group that had no
// such line, or keeps a comment, stays.
std::string QuitarPredeterminada(const std::vector<Linea>& lineas, std::string_view tipo, std::string_view grupo_de) {
  std::vector<bool> fuera(lineas.size(), false);
  for (std::size_t inicio = 0; inicio < lineas.size();) {
    std::size_t fin = inicio + 1;
    while (fin < lineas.size() && !Grupo(lineas[fin].texto)) ++fin;
    const auto grupo = Grupo(lineas[inicio].texto);
    if (grupo && *grupo == grupo_de) {
      bool quitada = false, queda_algo = false;
      for (std::size_t i = inicio + 1; i < fin; ++i) {
        if (ValorDe(lineas[i].texto, tipo))
          fuera[i] = quitada = true;
        else if (!RecortarEspacios(lineas[i].texto).empty())
          queda_algo = true;
      }
      if (quitada && !queda_algo) {
        std::fill(fuera.begin() + static_cast<std::ptrdiff_t>(inicio), fuera.begin() + static_cast<std::ptrdiff_t>(fin),
                  true);
        if (fin == lineas.size() && inicio > 0 && !fuera[inicio - 1] &&
            RecortarEspacios(lineas[inicio - 1].texto).empty())
          fuera[inicio - 1] = true;
      }
    }
    inicio = fin;
  }
  std::string resultado;
  for (std::size_t i = 0; i < lineas.size(); ++i) {
    if (fuera[i]) continue;
    resultado += lineas[i].texto;
    resultado += lineas[i].fin;
  }
  return resultado;
}

}  // namespace

std::optional<std::string> LeerPredeterminada(std::string_view texto, std::string_view tipo,
                                              std::string_view grupo_de) {
  bool dentro = false;
  for (const auto& linea : LineasConSuFin(texto)) {
    if (const auto grupo = Grupo(linea.texto)) {
      dentro = *grupo == grupo_de;
      continue;
    }
    if (!dentro) continue;
    if (const auto valor = ValorDe(linea.texto, tipo)) return std::string(*valor);
  }
  return std::nullopt;
}

std::vector<std::string> TiposPredeterminados(std::string_view texto) {
  std::vector<std::string> tipos;
  bool dentro = false;
  for (const auto& linea : LineasConSuFin(texto)) {
    if (const auto grupo = Grupo(linea.texto)) {
      dentro = *grupo == kGrupoPredeterminadas;
      continue;
    }
    const auto clave = dentro ? ClaveDe(linea.texto) : std::nullopt;
    if (!clave) continue;
    const bool visto = std::any_of(tipos.begin(), tipos.end(),
                                   [&](const std::string& t) { return ClaveDeTipo(t) == ClaveDeTipo(*clave); });
    if (!visto) tipos.emplace_back(*clave);
  }
  return tipos;
}

std::string PonerPredeterminada(std::string_view texto, std::string_view tipo, const std::optional<std::string>& valor,
                                std::string_view grupo_de) {
  const auto lineas = LineasConSuFin(texto);
  if (!valor) return QuitarPredeterminada(lineas, tipo, grupo_de);
  const std::string nueva = std::string(tipo) + "=" + *valor;
  std::string resultado;
  // The readers take the type's line from any group of defaults, so its lines go from all of
  // them; the new one takes the place of the first, or goes after the last entry of the first
  // such group.
  bool en_un_grupo = false, en_el_primero = false, puesta = false, hubo_grupo = false;
  std::size_t tras_la_ultima = std::string::npos;
  for (const auto& linea : lineas) {
    if (const auto grupo = Grupo(linea.texto)) {
      en_un_grupo = *grupo == grupo_de;
      en_el_primero = en_un_grupo && !hubo_grupo;
      hubo_grupo = hubo_grupo || en_un_grupo;
    } else if (en_un_grupo && ValorDe(linea.texto, tipo)) {
      if (!puesta && en_el_primero) {
        resultado += nueva;
        resultado += linea.fin.empty() ? "\n" : linea.fin;
        puesta = true;
        tras_la_ultima = resultado.size();
      }
      continue;
    }
    resultado += linea.texto;
    resultado += linea.fin;
    if (en_el_primero && !RecortarEspacios(linea.texto).empty()) tras_la_ultima = resultado.size();
  }
  if (puesta) return resultado;
  if (!resultado.empty() && resultado.back() != '\n') {
    if (tras_la_ultima == resultado.size()) ++tras_la_ultima;
    resultado += '\n';
  }
  if (tras_la_ultima == std::string::npos) {
    if (!resultado.empty()) resultado += '\n';
    return resultado + "[" + std::string(grupo_de) + "]\n" + nueva + "\n";
  }
  resultado.insert(tras_la_ultima, nueva + "\n");
  return resultado;
}

}  // namespace pelorin::xdg
