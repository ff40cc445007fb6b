#include "platform/posix/escritorio/entrada_de_escritorio.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/posix/escritorio/archivo_ini.h"
#include "platform/posix/escritorio/comando_de_exec.h"

namespace pelorin::escritorio {

namespace {

constexpr std::string_view kGrupo = "Desktop Entry";

bool ArchivoEjecutable(const std::string& ruta) {
  struct stat datos {};
  return ::stat(ruta.c_str(), &datos) == 0 && S_ISREG(datos.st_mode) && ::access(ruta.c_str(), X_OK) == 0;
}

// The localized key (Name or Name[xx]) the user's language ranks best.
struct Localizada {
  std::size_t rango = Idioma::kNinguno;
  std::string valor;
  void Ofrecer(std::string_view clave, std::string_view base, const std::string& valor_nuevo, const Idioma& idioma) {
    if (clave.substr(0, base.size()) != base) return;
    std::string_view sufijo = clave.substr(base.size());
    if (!sufijo.empty()) {
      if (sufijo.front() != '[' || sufijo.back() != ']') return;
      sufijo = sufijo.substr(1, sufijo.size() - 2);
    }
    const std::size_t nuevo = idioma.Rango(sufijo);
    if (nuevo < rango) {
      rango = nuevo;
      valor = valor_nuevo;
    }
  }
};

}  // namespace

bool EsEjecutable(std::string_view programa) {
  if (programa.empty()) return false;
  if (programa.find('/') != std::string_view::npos) return programa.front() == '/' && ArchivoEjecutable(std::string(programa));
  const char* path = std::getenv("PATH");
  std::string_view carpetas = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    const auto fin = carpetas.find(':');
    const std::string_view carpeta = carpetas.substr(0, fin);
    if (!carpeta.empty() && ArchivoEjecutable(std::string(carpeta) + "/" + std::string(programa))) return true;
    if (fin == std::string_view::npos) return false;
    carpetas.remove_prefix(fin + 1);
  }
}

EntradaDeEscritorio LeerEntrada(const std::filesystem::path& ruta, std::string id, const Idioma& idioma) {
  EntradaDeEscritorio entrada;
  entrada.id = std::move(id);
  entrada.ruta = ruta;
  const auto texto = LeerArchivo(ruta);
  if (!texto) return entrada;
  const std::string origen = ruta.string();
  const auto lineas = LeerIni(*texto, origen);
  if (lineas.empty() || lineas.front().grupo != kGrupo) {
    Avisar(origen, "no empieza por el grupo [Desktop Entry]; se ignora");
    return entrada;
  }
  std::string tipo, exec, try_exec, icono;
  bool en_terminal = false;
  Localizada nombre;
  for (const auto& linea : lineas) {
    if (linea.grupo != kGrupo) break;
    const std::string valor = Desescapar(linea.valor);
    if (linea.clave == "Type") tipo = valor;
    else if (linea.clave == "Exec") exec = valor;
    else if (linea.clave == "TryExec") try_exec = valor;
    else if (linea.clave == "Icon") icono = valor;
    else if (linea.clave == "Hidden") entrada.oculta = valor == "true";
    else if (linea.clave == "Terminal") en_terminal = valor == "true";
    else if (linea.clave == "MimeType") entrada.tipos = PartirLista(linea.valor);
    else nombre.Ofrecer(linea.clave, "Name", valor, idioma);
  }
  if (entrada.oculta || tipo != "Application") return entrada;
  if (exec.empty()) return entrada;  // started by D-Bus only: nothing Pelorin could run
  if (!try_exec.empty() && !EsEjecutable(try_exec)) return entrada;
  entrada.nombre = nombre.valor.empty() ? entrada.id.substr(0, entrada.id.size() - 8) : nombre.valor;
  std::string motivo;
  auto comando = ComandoDeExec(exec, {entrada.nombre, icono, origen}, motivo);
  if (!comando) {
    Avisar(origen, motivo + "; se ignora");
    return entrada;
  }
  // Started without one, a terminal program would have nowhere to read or write; Debian names
  // the user's terminal emulator x-terminal-emulator, and every one of them takes -e.
  entrada.comando = en_terminal ? "x-terminal-emulator -e " + *comando : std::move(*comando);
  entrada.usable = true;
  return entrada;
}

}  // namespace pelorin::escritorio
