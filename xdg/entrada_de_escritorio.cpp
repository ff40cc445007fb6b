#include "xdg/entrada_de_escritorio.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#include "xdg/archivo_ini.h"
#include "xdg/comando_de_exec.h"

namespace pelorin::xdg {

namespace {

constexpr std::string_view kGrupo = "Desktop Entry";

bool ArchivoEjecutable(const std::string& ruta) {
  struct stat datos {};
  return ::stat(ruta.c_str(), &datos) == 0 && S_ISREG(datos.st_mode) && ::access(ruta.c_str(), X_OK) == 0;
}

// Whether texto is UTF-8 with no control character: what a list line can show as it is.
bool SePuedeMostrar(std::string_view texto) {
  for (std::size_t i = 0; i < texto.size();) {
    const auto c = static_cast<unsigned char>(texto[i]);
    if (c < 0x20 || c == 0x7f) return false;
    if (c < 0x80) {
      ++i;
      continue;
    }
    const std::size_t largo = c >= 0xc2 && c <= 0xdf ? 2 : c >= 0xe0 && c <= 0xef ? 3 : c >= 0xf0 && c <= 0xf4 ? 4 : 0;
    if (largo == 0 || i + largo > texto.size()) return false;
    std::uint32_t punto = c & (0xffu >> (largo + 1));
    for (std::size_t k = 1; k < largo; ++k) {
      const auto siguiente = static_cast<unsigned char>(texto[i + k]);
      if ((siguiente & 0xc0) != 0x80) return false;
      punto = (punto << 6) | (siguiente & 0x3fu);
    }
    // Overlong forms, surrogates, past U+10FFFF, and the C1 controls.
    if ((largo == 3 && punto < 0x800) || (largo == 4 && (punto < 0x10000 || punto > 0x10ffff)) ||
        (punto >= 0xd800 && punto <= 0xdfff) || (punto >= 0x80 && punto <= 0x9f))
      return false;
    i += largo;
  }
  return true;
}

// The localized key (Name or Name[xx]) the user's language ranks best among those with a value
// a list can show: blanks around it dropped, not empty, UTF-8 without control characters. An
// unusable translation gives way to the next one, as a missing one would.
struct Localizada {
  std::size_t rango = Idioma::kNinguno;
  std::string valor;
  void Ofrecer(std::string_view clave, std::string_view base, std::string_view valor_nuevo, const Idioma& idioma) {
    if (!clave.starts_with(base)) return;
    std::string_view sufijo = clave.substr(base.size());
    if (!sufijo.empty()) {
      if (sufijo.front() != '[' || sufijo.back() != ']') return;
      sufijo = sufijo.substr(1, sufijo.size() - 2);
    }
    const std::size_t nuevo = idioma.Rango(sufijo);
    if (nuevo >= rango) return;
    const std::string desescapado = Desescapar(valor_nuevo);
    const std::string_view texto = RecortarEspacios(desescapado);
    if (texto.empty() || !SePuedeMostrar(texto)) return;
    rango = nuevo;
    valor = texto;
  }
};

}  // namespace

bool EsEjecutable(std::string_view programa) {
  if (programa.empty()) return false;
  if (programa.find('/') != std::string_view::npos)
    return programa.front() == '/' && ArchivoEjecutable(std::string(programa));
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

std::vector<std::string> EntradaDeEscritorio::Tipos() const { return PartirLista(mime_type); }

EntradaDeEscritorio LeerEntrada(const std::string& ruta, const std::optional<Texto>& texto, std::string id,
                                const Idioma& idioma) {
  EntradaDeEscritorio entrada;
  entrada.id = std::move(id);
  if (!texto) return entrada;
  // Every line is still checked, for its warning, but only the keys of the first group are used,
  // and only the values Pelorin reads are unescaped.
  enum class Lugar { Antes, EnLaEntrada, Despues, SinEntrada } lugar = Lugar::Antes;
  std::string tipo, exec, try_exec, icono;
  bool en_terminal = false;
  Localizada nombre;
  RecorrerIni(*texto, ruta, [&](std::string_view grupo, std::string_view clave, std::string_view valor) {
    if (lugar == Lugar::Antes)
      lugar = grupo == kGrupo ? Lugar::EnLaEntrada : Lugar::SinEntrada;
    else if (lugar == Lugar::EnLaEntrada && grupo != kGrupo)
      lugar = Lugar::Despues;
    if (lugar != Lugar::EnLaEntrada) return;
    if (clave == "Type")
      tipo = Desescapar(valor);
    else if (clave == "Exec")
      exec = Desescapar(valor);
    else if (clave == "TryExec")
      try_exec = Desescapar(valor);
    else if (clave == "Icon")
      icono = Desescapar(valor);
    else if (clave == "Hidden")
      entrada.oculta = Desescapar(valor) == "true";
    else if (clave == "Terminal")
      en_terminal = Desescapar(valor) == "true";
    else if (clave == "MimeType")
      entrada.mime_type = valor;
    else
      nombre.Ofrecer(clave, "Name", valor, idioma);
  });
  if (lugar == Lugar::Antes || lugar == Lugar::SinEntrada) {
    Avisar(ruta, "no empieza por el grupo [Desktop Entry]; se ignora");
    return entrada;
  }
  if (entrada.oculta || tipo != "Application") return entrada;
  if (exec.empty()) return entrada;  // started by D-Bus only: nothing Pelorin could run
  if (!try_exec.empty() && !EsEjecutable(try_exec)) return entrada;
  entrada.nombre = std::move(nombre.valor);
  std::string motivo;
  // %c still gives a name where the entry has none: the one it is listed by.
  const std::string nombre_o_id = entrada.nombre.empty() ? entrada.id.substr(0, entrada.id.size() - 8) : entrada.nombre;
  auto comando = ComandoDeExec(exec, {nombre_o_id, icono, ruta}, motivo);
  if (!comando) {
    Avisar(ruta, motivo + "; se ignora");
    return entrada;
  }
  // Started without one, a terminal program would have nowhere to read or write; Debian names
  // the user's terminal emulator x-terminal-emulator, and every one of them takes -e.
  entrada.comando = en_terminal ? "x-terminal-emulator -e " + *comando : std::move(*comando);
  entrada.usable = true;
  return entrada;
}

}  // namespace pelorin::xdg
