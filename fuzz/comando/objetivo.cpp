// Command expansion with the two command-line readers that start the program: whatever the
// registry's command and whatever the file name, the expanded command splits into the words
// the command has with a plain word in place of %1, that word being the file exactly, put in at
// every place of %1.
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

// Where the file goes: each quoted "%1" when the command holds one, else each %1.
std::string_view Buscado(std::string_view comando) {
  return comando.find("\"%1\"") != std::string_view::npos ? "\"%1\"" : "%1";
}

std::size_t Sitios(std::string_view comando) {
  const std::string_view buscado = Buscado(comando);
  std::size_t sitios = 0;
  for (auto pos = comando.find(buscado); pos != std::string_view::npos;
       pos = comando.find(buscado, pos + buscado.size()))
    ++sitios;
  return sitios;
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
    const auto con_palabra = Separar(Reemplazar(comando, Buscado(comando), "x"), convencion);
    Comprobar(con_marca.has_value() == con_palabra.has_value(),
              "la línea se separa como con una palabra en el sitio de %1");
    if (con_marca) Comprobar(Marcas(*con_marca) == Sitios(comando), "el archivo entra en cada %1");
    const std::string expandido = ExpandirComando(comando, archivo, convencion);
    // A Windows file name cannot hold a double quote; the program-name rules rely on that.
    if (convencion == Convencion::Windows && archivo.find('"') != std::string_view::npos) continue;
    Comprobar(Separar(expandido, convencion) == Esperadas(comando, archivo, convencion),
              convencion == Convencion::Windows ? "el archivo es un argumento (Windows)"
                                                : "el archivo es un argumento (POSIX)");
  }
  return 0;
}
