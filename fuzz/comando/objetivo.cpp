// Command expansion with the two command-line readers that start the program: whatever the
// registry's command and whatever the file name, the expanded command splits into the words
// the command has with a plain word in place of %1 (and under POSIX of %*, every file's place),
// that word being the file exactly, put in at every such place.
// Input: the command, a NUL, the file name.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/comprobar.h"
#include "launch/argumentos_windows.h"
#include "launch/expandir_comando.h"
#include "launch/palabras_posix.h"

using namespace pelorin;
using pelorin::fuzz::Comprobar;

namespace {

// Needs no quoting under either convention and never comes out of a reader unless it went in,
// so where it lands in a command's words is where %1 stood.
constexpr char kMarca = '\x7f';

using Palabras = std::optional<std::vector<std::string>>;

Palabras Separar(std::string_view linea, Convencion convencion) {
  if (convencion == Convencion::Windows) return SepararArgumentosWindows(linea);
  return SepararPalabrasPosix(linea);
}

// The words of the command with the mark put in place of %1, each mark then replaced by archivo.
Palabras Esperadas(std::string_view comando, std::string_view archivo, Convencion convencion) {
  auto palabras = Separar(ExpandirComando(comando, std::string(1, kMarca), convencion), convencion);
  if (!palabras) return palabras;
  for (auto& palabra : *palabras) {
    std::string con_archivo;
    for (const char c : palabra) {
      if (c == kMarca)
        con_archivo += archivo;
      else
        con_archivo += c;
    }
    palabra = std::move(con_archivo);
  }
  return palabras;
}

// Where a placeholder is taken: each quoted form when the command holds one, else each bare one.
std::string_view Buscado(std::string_view comando, std::string_view entre_comillas) {
  return comando.find(entre_comillas) != std::string_view::npos ? entre_comillas
                                                                : entre_comillas.substr(1, entre_comillas.size() - 2);
}

// The command's pieces between its places of %* (POSIX only), each place then standing for
// the file; %1 is looked for inside the pieces.
std::vector<std::string_view> Trozos(std::string_view comando, Convencion convencion) {
  if (convencion == Convencion::Windows) return {comando};
  const std::string_view todos = Buscado(comando, "\"%*\"");
  std::vector<std::string_view> trozos;
  std::size_t desde = 0;
  for (auto pos = comando.find(todos); pos != std::string_view::npos; pos = comando.find(todos, desde)) {
    trozos.push_back(comando.substr(desde, pos - desde));
    desde = pos + todos.size();
  }
  trozos.push_back(comando.substr(desde));
  return trozos;
}

std::size_t Sitios(std::string_view comando, Convencion convencion) {
  const std::string_view uno = Buscado(comando, "\"%1\"");
  const auto trozos = Trozos(comando, convencion);
  std::size_t sitios = trozos.size() - 1;
  for (const auto trozo : trozos)
    for (auto pos = trozo.find(uno); pos != std::string_view::npos; pos = trozo.find(uno, pos + uno.size())) ++sitios;
  return sitios;
}

// The command with a plain word at every place of the file.
std::string ConPalabra(std::string_view comando, Convencion convencion) {
  const std::string_view uno = Buscado(comando, "\"%1\"");
  const auto trozos = Trozos(comando, convencion);
  std::string linea;
  for (std::size_t i = 0; i < trozos.size(); ++i) linea += (i == 0 ? "" : "x") + Reemplazar(trozos[i], uno, "x");
  return linea;
}

std::size_t Marcas(const std::vector<std::string>& palabras) {
  std::size_t marcas = 0;
  for (const auto& palabra : palabras)
    for (const char c : palabra) marcas += c == kMarca;
  return marcas;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tam) {
  const std::string_view entrada(reinterpret_cast<const char*>(datos), tam);
  const auto nul = entrada.find('\0');
  if (nul == std::string_view::npos) return 0;
  const std::string_view comando = entrada.substr(0, nul);
  const std::string_view archivo = entrada.substr(nul + 1);
  // A NUL ends a registry text and an argument; the mark must come only from %1.
  if (archivo.find('\0') != std::string_view::npos || comando.find(kMarca) != std::string_view::npos) return 0;

  for (const auto convencion : {Convencion::Windows, Convencion::Posix}) {
    // The file reaches every place of %1, and the line splits whenever it would with a plain
    // word there: an expansion that lost the file, or broke the quoting, would match itself.
    const auto con_marca = Separar(ExpandirComando(comando, std::string(1, kMarca), convencion), convencion);
    const auto con_palabra = Separar(ConPalabra(comando, convencion), convencion);
    Comprobar(con_marca.has_value() == con_palabra.has_value(),
              "la línea se separa como con una palabra en el sitio de %1");
    if (con_marca) Comprobar(Marcas(*con_marca) == Sitios(comando, convencion), "el archivo entra en cada %1");
    const std::string expandido = ExpandirComando(comando, archivo, convencion);
    // A Windows file name cannot hold a double quote; the program-name rules rely on that.
    if (convencion == Convencion::Windows && archivo.find('"') != std::string_view::npos) continue;
    Comprobar(Separar(expandido, convencion) == Esperadas(comando, archivo, convencion),
              convencion == Convencion::Windows ? "el archivo es un argumento (Windows)"
                                                : "el archivo es un argumento (POSIX)");
  }
  return 0;
}
