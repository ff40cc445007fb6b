#include "platform/posix/escritorio/comando_de_exec.h"

#include <vector>

namespace pelorin::escritorio {

namespace {

// One argument after field codes: literal text with the file's places marked.
struct Argumento {
  std::string texto;  // literal, with kArchivo where the file goes
  bool con_archivo = false;
};
constexpr char kArchivo = '\0';  // never part of an Exec value, which is text

// The Desktop Entry quoting: blanks separate, double quotes group, and inside them a backslash
// escapes " ` $ and itself.
std::optional<std::vector<std::string>> Desentrecomillar(std::string_view exec) {
  std::vector<std::string> argumentos;
  std::string actual;
  bool en_argumento = false, entre_comillas = false;
  for (std::size_t i = 0; i < exec.size(); ++i) {
    const char c = exec[i];
    if (entre_comillas) {
      if (c == '"') entre_comillas = false;
      else if (c == '\\' && i + 1 < exec.size() && std::string_view("\"`$\\").find(exec[i + 1]) != std::string_view::npos) actual += exec[++i];
      else actual += c;
    } else if (c == ' ' || c == '\t' || c == '\n') {
      if (en_argumento) argumentos.push_back(std::move(actual));
      actual.clear();
      en_argumento = false;
    } else {
      if (c == '"') entre_comillas = true;
      else actual += c;
      en_argumento = true;
    }
  }
  if (entre_comillas) return std::nullopt;
  if (en_argumento) argumentos.push_back(std::move(actual));
  return argumentos;
}

// Appends the arguments one Exec argument expands to; false on an unknown field code.
bool Expandir(std::string_view argumento, const DatosDelExec& datos, std::vector<Argumento>& salida, std::string& motivo) {
  if (argumento == "%i") {
    if (!datos.icono.empty()) {
      salida.push_back({"--icon"});
      salida.push_back({datos.icono});
    }
    return true;
  }
  Argumento resultado;
  bool obsoleto = false;
  for (std::size_t i = 0; i < argumento.size(); ++i) {
    if (argumento[i] != '%') {
      resultado.texto += argumento[i];
      continue;
    }
    const char codigo = i + 1 < argumento.size() ? argumento[++i] : '\0';
    switch (codigo) {
      case '%': resultado.texto += '%'; break;
      case 'f': case 'F': case 'u': case 'U':
        resultado.texto += kArchivo;
        resultado.con_archivo = true;
        break;
      case 'i': resultado.texto += datos.icono; break;
      case 'c': resultado.texto += datos.nombre; break;
      case 'k': resultado.texto += datos.ruta; break;
      case 'd': case 'D': case 'n': case 'N': case 'v': case 'm': obsoleto = true; break;
      default:
        motivo = codigo == '\0' ? "Exec acaba en %" : std::string("código de campo desconocido %") + codigo;
        return false;
    }
  }
  // A deprecated code that stood alone leaves no empty argument behind.
  if (obsoleto && resultado.texto.empty()) return true;
  salida.push_back(std::move(resultado));
  return true;
}

bool NecesitaComillas(std::string_view texto) {
  return texto.empty() || texto.find_first_of(" \t\n'\"\\") != std::string_view::npos;
}

// Inside double quotes Pelorin's splitter takes \" and \\ for themselves and leaves the rest.
void PonerEntreDobles(std::string& salida, std::string_view texto) {
  for (const char c : texto) {
    if (c == kArchivo) {
      salida += "%1";
      continue;
    }
    if (c == '"' || c == '\\') salida += '\\';
    salida += c;
  }
}

}  // namespace

std::optional<std::string> ComandoDeExec(std::string_view exec, const DatosDelExec& datos, std::string& motivo) {
  const auto palabras = Desentrecomillar(exec);
  if (!palabras) {
    motivo = "Exec deja unas comillas abiertas";
    return std::nullopt;
  }
  std::vector<Argumento> argumentos;
  for (const auto& palabra : *palabras)
    if (!Expandir(palabra, datos, argumentos, motivo)) return std::nullopt;
  if (argumentos.empty() || argumentos.front().texto.empty() || argumentos.front().con_archivo) {
    motivo = "Exec no nombra ningún programa";
    return std::nullopt;
  }
  std::string comando;
  for (const auto& argumento : argumentos) {
    if (argumento.texto.find("%1") != std::string::npos) {
      motivo = "Exec lleva %1 literal, que se tomaría por el archivo";
      return std::nullopt;
    }
    if (!comando.empty()) comando += ' ';
    if (!argumento.con_archivo && !NecesitaComillas(argumento.texto)) {
      comando += argumento.texto;
      continue;
    }
    comando += '"';
    PonerEntreDobles(comando, argumento.texto);
    comando += '"';
  }
  return comando;
}

}  // namespace pelorin::escritorio
