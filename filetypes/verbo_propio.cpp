#include "filetypes/escritorio.h"
#include "registry/ayudantes.h"
#include "state/pelorin.h"
#include "state/texto.h"

namespace pelorin {

namespace {

constexpr std::string_view kClases = "Software\\Classes\\";

// The own verb's command, quoted, so that a program folder with blanks cannot make the shell
// run another program, and a file with blanks arrives as one argument.
std::string ComandoPropio(const Sistema& sistema) {
  const std::string carpeta = sistema.CarpetaPropia();
  const std::string nombre = sistema.NombrePropio();
  if (sistema.convencion() == Convencion::Windows) {
    const auto punto = nombre.rfind('.');
    return "\"" + carpeta + "\\" + nombre.substr(0, punto) + ".exe\" \"%1\"";
  }
  std::string ruta;
  for (const char c : carpeta + "/" + nombre) {
    if (c == '"' || c == '\\') ruta += '\\';
    ruta += c;
  }
  return "\"" + ruta + "\" \"%1\"";
}

}  // namespace

void Pelorin::cmdAsociar_Click() {
  auto& registro = plataforma_.registro;
  const std::string tipo = LeerValorRegistro(registro, "." + sExtension);
  if (tipo.empty()) return;
  Clave clave = 0;
  if (registro.RegCreateKeyA(kHkeyLocalMachine, std::string(kClases) + tipo + "\\shell", clave) != kErrorSuccess) return;
  const ClaveAbierta shell(registro, clave);
  // Each write is carried past on failure: the remaining ones still run and the key is closed.
  const std::string comando = ComandoPropio(plataforma_.sistema);
  registro.RegSetValueA(clave, kVerboPropio, kRegSz, kTituloDelVerbo, kTituloDelVerbo.size());
  registro.RegSetValueA(clave, std::string(kVerboPropio) + "\\command", kRegSz, comando, comando.size());
  registro.RegSetValueA(clave, "", kRegSz, kVerboPropio, kVerboPropio.size());
  if (plataforma_.escritorio != nullptr) plataforma_.escritorio->AsociacionCambiada(tipo, true);
}

void Pelorin::cmdDesasociar_Click() {
  auto& registro = plataforma_.registro;
  const std::string tipo = LeerValorRegistro(registro, "." + sExtension);
  if (tipo.empty()) return;
  Clave clave = 0;
  if (registro.RegOpenKeyA(kHkeyLocalMachine, std::string(kClases) + tipo + "\\shell", clave) != kErrorSuccess) return;
  const ClaveAbierta shell(registro, clave);
  // The inner key first: a key with subkeys is not deleted.
  registro.RegDeleteKeyA(clave, std::string(kVerboPropio) + "\\command");
  registro.RegDeleteKeyA(clave, kVerboPropio);
  registro.RegSetValueA(clave, "", kRegSz, "open", 4);
  if (plataforma_.escritorio != nullptr) plataforma_.escritorio->AsociacionCambiada(tipo, false);
}

}  // namespace pelorin
