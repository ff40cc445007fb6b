#include "xdg/comando_de_exec.h"

#include <algorithm>
#include <vector>

namespace pelorin::xdg {

namespace {

// One argument after field codes: literal text with the file's places marked.
struct Argumento {
  std::string texto;  // literal, with kArchivo where the file goes
  bool con_archivo = false;
  bool lista = false;  // a list code (%F %U) alone: every file, one argument each
};
constexpr char kArchivo = '\0';  // an entry holding one is refused before it could stand for the file

// One argument of the Exec value, unquoted; whether any of it stood between quotes.
struct Palabra {
  std::string texto;
  bool entre_comillas = false;
};

// The Desktop Entry quoting: blanks separate, double quotes group, and inside them a backslash
// escapes " ` $ and itself.
std::optional<std::vector<Palabra>> Desentrecomillar(std::string_view exec) {
  std::vector<Palabra> palabras;
  Palabra actual;
  bool en_argumento = false, entre_comillas = false;
  for (std::size_t i = 0; i < exec.size(); ++i) {
    const char c = exec[i];
    if (entre_comillas) {
      if (c == '"')
        entre_comillas = false;
      else if (c == '\\' && i + 1 < exec.size() &&
               std::string_view("\"`$\\").find(exec[i + 1]) != std::string_view::npos)
        actual.texto += exec[++i];
      else
        actual.texto += c;
    } else if (c == ' ' || c == '\t' || c == '\n') {
      if (en_argumento) palabras.push_back(std::move(actual));
      actual = {};
      en_argumento = false;
    } else {
      if (c == '"')
        entre_comillas = actual.entre_comillas = true;
      else
        actual.texto += c;
      en_argumento = true;
    }
  }
  if (entre_comillas) return std::nullopt;
  if (en_argumento) palabras.push_back(std::move(actual));
  return palabras;
}

// Appends the arguments one Exec argument expands to; false on a field code it cannot take.
bool Expandir(const Palabra& palabra, const DatosDelExec& datos, std::vector<Argumento>& salida, std::string& motivo) {
  const std::string_view argumento = palabra.texto;
  if (argumento == "%i") {
    if (!datos.icono.empty()) {
      salida.push_back({"--icon"});
      salida.push_back({datos.icono});
    }
    return true;
  }
  Argumento resultado;
  bool obsoleto = false, codigo_de_lista = false;
  for (std::size_t i = 0; i < argumento.size(); ++i) {
    if (argumento[i] != '%') {
      resultado.texto += argumento[i];
      continue;
    }
    const char codigo = i + 1 < argumento.size() ? argumento[++i] : '\0';
    switch (codigo) {
      case '%':
        resultado.texto += '%';
        break;
      case 'F':
      case 'U':
        codigo_de_lista = true;
        [[fallthrough]];
      case 'f':
      case 'u':
        resultado.texto += kArchivo;
        resultado.con_archivo = true;
        break;
      case 'i':
        resultado.texto += datos.icono;
        break;
      case 'c':
        resultado.texto += datos.nombre;
        break;
      case 'k':
        resultado.texto += datos.ruta;
        break;
      case 'd':
      case 'D':
      case 'n':
      case 'N':
      case 'v':
      case 'm':
        obsoleto = true;
        break;
      default:
        motivo = codigo == '\0' ? "Exec acaba en %" : std::string("código de campo desconocido %") + codigo;
        return false;
    }
  }
  // Quotes group text that a program such as sh -c may run as a script; a file name put in
  // there would run as part of it. Only a file code quoted alone stays the file.
  if (resultado.con_archivo && palabra.entre_comillas && resultado.texto != std::string(1, kArchivo)) {
    motivo = "Exec pone el archivo dentro de un argumento entre comillas";
    return false;
  }
  // A list code joined to other text cannot take several files, so it takes one, as %f does.
  resultado.lista = codigo_de_lista && resultado.texto == std::string(1, kArchivo);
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
  for (const std::string_view texto :
       {exec, std::string_view(datos.nombre), std::string_view(datos.icono), std::string_view(datos.ruta)}) {
    if (texto.find(kArchivo) != std::string_view::npos) {
      motivo = "la entrada lleva un carácter nulo";
      return std::nullopt;
    }
  }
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
  // The file is one argument, so it stands once; a second would be left as a literal %1.
  std::size_t archivos = 0;
  for (const auto& argumento : argumentos)
    archivos += std::count(argumento.texto.begin(), argumento.texto.end(), kArchivo);
  if (archivos > 1) {
    motivo = "Exec pone el archivo más de una vez";
    return std::nullopt;
  }
  std::string comando;
  for (const auto& argumento : argumentos) {
    for (const char* marca : {"%1", "%*"}) {
      if (argumento.texto.find(marca) != std::string::npos) {
        motivo = std::string("Exec lleva ") + marca + " literal, que se tomaría por el archivo";
        return std::nullopt;
      }
    }
    if (!comando.empty()) comando += ' ';
    if (argumento.lista) {
      comando += "%*";
      continue;
    }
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

}  // namespace pelorin::xdg
