#include "registry/ayudantes.h"
#include "state/pelorin.h"

namespace pelorin {

void Pelorin::CargarExtensiones() {
  auto& e = elementos_;
  e.Text1.EstablecerTexto(kCargandoExtensiones);
  e.ventana.ProcesarEventos();
  // An event let through may have closed the window: the program has ended.
  if (e.ventana.Cerrada()) return;
  e.ventana.HabilitarControles(false);

  e.List2.Limpiar();
  colExtensiones.Limpiar();
  {
    // One snapshot of the registry for the whole catalog, given back before events run again.
    const LecturasAgrupadas lecturas(plataforma_.registro);
    for (auto& nombre : NombresDeSubclaves(plataforma_.registro, kHkeyClassesRoot)) {
      if (nombre.starts_with('.')) colExtensiones.Agregar({std::move(nombre), {}});
    }
    for (auto& item : colExtensiones.items()) {
      std::string tipo = LeerValorRegistro(plataforma_.registro, item.Key);
      if (tipo.empty()) continue;
      item.Exec = std::move(tipo);
      e.List2.Agregar(LineaDeLista(item));
    }
  }

  e.ventana.HabilitarControles(true);
  e.Text1.EstablecerTexto(TextoDelArchivo());
  e.ventana.ProcesarEventos();
}

void Pelorin::List2_Click() {
  auto& e = elementos_;
  if (e.List2.Cantidad() == 0) return;
  const std::string linea = e.List2.Linea(e.List2.Seleccionado());
  const auto parentesis = linea.find(" (");
  if (parentesis != std::string::npos) {
    // The key without its dot: ".txt (txtfile)" gives "txt".
    const std::string extension = parentesis == 0 ? std::string{} : linea.substr(1, parentesis - 1);
    colArchivos.clear();
    sArchivo = extension;
    e.Text1.EstablecerTexto(sArchivo);
    sExtension = extension;
    CargarProgramas();
  }
  e.cmdAsociar.Habilitar(!bAsociado);
  e.cmdDesasociar.Habilitar(bAsociado);
}

}  // namespace pelorin
