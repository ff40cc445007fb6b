#include "state/pelorin.h"

namespace pelorin {

namespace {

constexpr std::string_view kTodosLosArchivos = "Todos los archivos (*.*)|*.*";
constexpr std::string_view kTituloDelDialogo = "Ejecutar archivo";

struct Filtro {
  std::string texto;
  bool fallo = false;
};

// One pair per line of List2, in the list's sorted order. A line whose key is not in the catalog
// (an extension whose own name holds " (") adds nothing and counts as a failure.
Filtro ConstruirFiltro(const Lista& lista, const Catalogo& catalogo) {
  Filtro filtro{std::string(kTodosLosArchivos)};
  for (int i = 0; i < lista.Cantidad(); ++i) {
    const std::string linea = lista.Linea(i);
    const auto parentesis = linea.find(" (");
    if (parentesis == std::string::npos) continue;
    const cAsoc* item = catalogo.Buscar(std::string_view(linea).substr(0, parentesis));
    if (item == nullptr) {
      filtro.fallo = true;
      continue;
    }
    if (!item->Exec.empty()) filtro.texto += "|(*" + item->Key + ") " + item->Exec + "|*" + item->Key;
  }
  return filtro;
}

}  // namespace

void Pelorin::cmdExaminar_Click() {
  auto& e = elementos_;
  if (e.List2.Cantidad() == 0) {
    CargarExtensiones();
    // The load lets waiting events through; one may have closed the window and so ended the
    // program.
    if (e.ventana.Cerrada()) return;
  }
  const Filtro filtro = ConstruirFiltro(e.List2, colExtensiones);
  const PeticionDeArchivo peticion{sCarpeta, std::string(kTituloDelDialogo), filtro.texto, 1};
  const auto elegido = e.CommonDialog1.Mostrar(peticion);
  // A cancel, or a failure while the dialog was set up, keeps the current file; either way it
  // is parsed and its programs are loaded again, and it is the one file from now on.
  colArchivos.clear();
  if (elegido && !filtro.fallo) sArchivo = *elegido;
  EstablecerArchivo(sArchivo);
  e.Text1.EstablecerTexto(sArchivo);
  CargarProgramas();
}

}  // namespace pelorin
