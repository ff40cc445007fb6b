#include "launch/expandir_comando.h"

#include "launch/argumentos_windows.h"
#include "launch/palabras_posix.h"
#include "state/texto.h"

namespace pelorin {

namespace {

// Each occurrence of buscado, found without regard to case from left to right: the text before
// it goes to copiar, and poner stands in for it. Searching the original text after each match
// is searching after what poner wrote, so that is never searched. poner sees the text that
// follows up to the next match and answers how many of its first characters it took over.
template <typename Copiar, typename Poner>
void ReemplazarCada(std::string_view texto, std::string_view buscado, Copiar copiar, Poner poner) {
  const std::string mayusculas = Mayusculas(texto);
  const std::string buscado_mayusculas = Mayusculas(buscado);
  std::size_t copiado = 0;
  for (auto pos = mayusculas.find(buscado_mayusculas); pos != std::string::npos;) {
    copiar(texto.substr(copiado, pos - copiado));
    const std::size_t despues = pos + buscado.size();
    const auto siguiente = mayusculas.find(buscado_mayusculas, despues);
    const std::size_t hasta = siguiente == std::string::npos ? texto.size() : siguiente;
    copiado = despues + poner(texto.substr(despues, hasta - despues));
    pos = siguiente;
  }
  copiar(texto.substr(copiado));
}

// The file put in by a line of the platform's convention, which knows where each %1 stands.
template <typename Linea, typename Poner>
std::string PonerEnCada(std::string_view comando, std::string_view buscado, Poner poner) {
  Linea linea;
  ReemplazarCada(
      comando, buscado, [&](std::string_view texto) { linea.Copiar(texto); },
      [&](std::string_view siguiente) { return poner(linea, siguiente); });
  return std::move(linea).Texto();
}

}  // namespace

std::string Reemplazar(std::string_view texto, std::string_view buscado, std::string_view nuevo) {
  if (buscado.empty() || IgualesSinMayusculas(nuevo, buscado)) return std::string(texto);
  std::string resultado;
  ReemplazarCada(
      texto, buscado, [&](std::string_view parte) { resultado += parte; },
      [&](std::string_view) {
        resultado += nuevo;
        return std::size_t{0};
      });
  return resultado;
}

namespace {

// The quoted form's quotes are consumed; the file, escaped for where they stood, keeps the one
// argument they made.
std::string_view FormaBuscada(std::string_view comando, std::string_view entre_comillas) {
  return ContieneSinMayusculas(comando, entre_comillas) ? entre_comillas
                                                        : entre_comillas.substr(1, entre_comillas.size() - 2);
}

}  // namespace

std::string ExpandirComando(std::string_view comando, std::string_view archivo, Convencion convencion) {
  if (convencion == Convencion::Windows) {
    return PonerEnCada<LineaWindows>(
        comando, FormaBuscada(comando, "\"%1\""),
        [archivo](LineaWindows& linea, std::string_view siguiente) { return linea.PonerArchivo(archivo, siguiente); });
  }
  const std::string_view archivos[] = {archivo};
  return ExpandirComandoConLosArchivos(comando, archivos);
}

bool TomaLosArchivos(std::string_view comando, Convencion convencion) {
  return convencion == Convencion::Posix && comando.find("%*") != std::string_view::npos;
}

std::string ExpandirComandoConLosArchivos(std::string_view comando, std::span<const std::string_view> archivos) {
  const std::string_view uno = FormaBuscada(comando, "\"%1\"");
  const std::string_view todos = FormaBuscada(comando, "\"%*\"");
  LineaPosix linea;
  // The text between the markers of every file has its %1 put in as it is copied.
  ReemplazarCada(
      comando, todos,
      [&](std::string_view texto) {
        ReemplazarCada(
            texto, uno, [&](std::string_view parte) { linea.Copiar(parte); },
            [&](std::string_view) {
              if (!archivos.empty()) linea.PonerArchivo(archivos.front());
              return std::size_t{0};
            });
      },
      [&](std::string_view) {
        linea.PonerArchivos(archivos);
        return std::size_t{0};
      });
  return std::move(linea).Texto();
}

}  // namespace pelorin
