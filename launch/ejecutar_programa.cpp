#include <string>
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
  // A start that fails leaves the window as it was; the adapter, which knows why, says so.
  if (!plataforma_.procesos.Iniciar(ExpandirComando(comando, sArchivo, plataforma_.sistema.convencion()))) return;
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
