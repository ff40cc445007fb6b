#include "launch/expandir_comando.h"

#include "launch/argumentos_windows.h"
#include "launch/palabras_posix.h"
#include "state/texto.h"

namespace pelorin {

namespace {

// Each occurrence of buscado, found without regard to case from left to right, is replaced by
// what poner appends to the result. Searching the original text after each match is searching
// after the inserted text, so an insertion is never searched. poner sees the text that follows
// up to the next match and answers how many of its first characters it took over.
template <typename Poner>
std::string ReemplazarCada(std::string_view texto, std::string_view buscado, Poner poner) {
  const std::string mayusculas = Mayusculas(texto);
  const std::string buscado_mayusculas = Mayusculas(buscado);
  std::string resultado;
  std::size_t copiado = 0;
  for (auto pos = mayusculas.find(buscado_mayusculas); pos != std::string::npos;) {
    resultado += texto.substr(copiado, pos - copiado);
    const std::size_t despues = pos + buscado.size();
    const auto siguiente = mayusculas.find(buscado_mayusculas, despues);
    const std::size_t hasta = siguiente == std::string::npos ? texto.size() : siguiente;
    copiado = despues + poner(resultado, texto.substr(despues, hasta - despues));
    pos = siguiente;
  }
  resultado += texto.substr(copiado);
  return resultado;
}

}  // namespace

std::string Reemplazar(std::string_view texto, std::string_view buscado, std::string_view nuevo) {
  if (buscado.empty() || IgualesSinMayusculas(nuevo, buscado)) return std::string(texto);
  return ReemplazarCada(texto, buscado, [nuevo](std::string& resultado, std::string_view) {
    resultado += nuevo;
    return std::size_t{0};
  });
}

std::string ExpandirComando(std::string_view comando, std::string_view archivo, Convencion convencion) {
  // The quoted form's quotes are consumed; the file, escaped for where they stood, keeps the
  // one argument they made.
  const std::string_view buscado = ContieneSinMayusculas(comando, "\"%1\"") ? "\"%1\"" : "%1";
  return ReemplazarCada(comando, buscado, [&](std::string& resultado, std::string_view siguiente) {
    if (convencion == Convencion::Windows) return PonerArchivoWindows(resultado, archivo, siguiente);
    PonerArchivoPosix(resultado, archivo);
    return std::size_t{0};
  });
}

}  // namespace pelorin
