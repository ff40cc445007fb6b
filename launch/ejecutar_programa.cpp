#include <string>
#include <string_view>
#include <vector>

#include "launch/expandir_comando.h"
#include "seam/procesos.h"
#include "state/pelorin.h"

namespace pelorin {

namespace {

constexpr std::string_view kSinPrograma = "No hay programa asociado para ejecutar con la extensión ";

struct ComandoElegido {
  const std::vector<cAsoc>& programas;

  std::string operator()(NumeroDePrograma numero) const {
    if (numero.n < 1 || static_cast<std::size_t>(numero.n) > programas.size()) return {};
    return programas[static_cast<std::size_t>(numero.n) - 1].Exec;
  }
  // A remembered command line is always started as it is, even one that begins with a digit
  // ("7z x %1"): only the window events choose by item number.
  std::string operator()(const std::string& texto) const { return texto; }
};

}  // namespace

void Pelorin::EjecutarPrograma(const Eleccion& eleccion) {
  auto& ventana = elementos_.ventana;
  const std::string comando = std::visit(ComandoElegido{colProgramas}, eleccion);
  if (comando.empty()) {
    ventana.MostrarMensaje(std::string(kSinPrograma) + sExtension);
    return;
  }
  // A start that fails leaves the window as it was; the adapter, which knows why, says so. With
  // several files a command that takes them all starts once, any other once per file, in order,
  // and every start is tried.
  const Convencion convencion = plataforma_.sistema.convencion();
  bool iniciados = true;
  if (colArchivos.empty()) {
    iniciados = plataforma_.procesos.Iniciar(ExpandirComando(comando, sArchivo, convencion));
  } else if (TomaLosArchivos(comando, convencion)) {
    const std::vector<std::string_view> archivos(colArchivos.begin(), colArchivos.end());
    iniciados = plataforma_.procesos.Iniciar(ExpandirComandoConLosArchivos(comando, archivos));
  } else {
    for (const auto& archivo : colArchivos)
      if (!plataforma_.procesos.Iniciar(ExpandirComando(comando, archivo, convencion))) iniciados = false;
  }
  if (!iniciados) return;
  if (elementos_.chkDescargar.Valor() == 0) {
    ventana.Minimizar();
    return;
  }
  Form_Unload();
  ventana.Cerrar();
}

void Pelorin::cmdExec_Click() {
  const int linea = elementos_.List1.Seleccionado();
  if (linea < 0) return;
  EjecutarPrograma(NumeroDePrograma{linea + 1});
}

void Pelorin::List1_DblClick() { cmdExec_Click(); }

}  // namespace pelorin
