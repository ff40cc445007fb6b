#include "registry/ayudantes.h"
#include "seam/escritorio.h"
#include "state/pelorin.h"
#include "state/texto.h"

namespace pelorin {

namespace {

constexpr std::string_view kClases = "Software\\Classes\\";

// The program the own verb starts; on Windows always the ".exe" of the program's name.
std::string RutaPropia(const Sistema& sistema) {
  const std::string nombre = sistema.NombrePropio();
  if (sistema.convencion() == Convencion::Windows)
    return sistema.CarpetaPropia() + "\\" + nombre.substr(0, nombre.rfind('.')) + ".exe";
  return sistema.CarpetaPropia() + "/" + nombre;
}

// The own verb's command, quoted, so that a program folder with blanks cannot make the shell
// run another program, and a file with blanks arrives as one argument.
std::string ComandoPropio(const Sistema& sistema, const std::string& ruta) {
  if (sistema.convencion() == Convencion::Windows) return "\"" + ruta + "\" \"%1\"";
  std::string escapada;
  for (const char c : ruta) {
    if (c == '"' || c == '\\') escapada += '\\';
    escapada += c;
  }
  return "\"" + escapada + "\" \"%1\"";
}

}  // namespace

void Pelorin::cmdAsociar_Click() {
  auto& registro = plataforma_.registro;
  const std::string tipo = LeerValorRegistro(registro, "." + sExtension);
  if (tipo.empty()) return;
  // A command the registry would store altered could not start Pelorin, and the verb would
  // still become the type's default: then nothing is written, silently like every other
  // failure here.
  const std::string comando = ComandoPropio(plataforma_.sistema, RutaPropia(plataforma_.sistema));
  if (!registro.AdmiteTexto(comando)) return;
  Clave clave = 0;
  if (registro.RegCreateKeyA(kHkeyLocalMachine, std::string(kClases) + tipo + "\\shell", clave) != kErrorSuccess)
    return;
  const ClaveAbierta shell(registro, clave);
  // Each write is carried past on failure: the remaining ones still run and the key is closed.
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
