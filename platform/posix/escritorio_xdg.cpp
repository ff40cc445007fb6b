#include "platform/posix/escritorio_xdg.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/posix/sistema_posix.h"
#include "registry/ayudantes.h"
#include "registry/tipos_de_valor.h"
#include "xdg/alias_de_tipos.h"
#include "xdg/archivo_ini.h"
#include "xdg/datos_xdg.h"
#include "xdg/editar_mimeapps.h"
#include "xdg/escribir_archivo.h"
#include "xdg/lista_de_mimeapps.h"

namespace pelorin {

namespace {

using xdg::kIdPropio;

constexpr std::string_view kRecuerdos = "Software\\Pelorin\\Escritorio\\";
constexpr std::string_view kAnterior = "anterior";

// type "/" subtype in the characters a registered MIME type name may use: nothing that could
// end a line, a key or a list item of the files it goes into.
bool EsTipoMime(std::string_view tipo) {
  const auto barra = tipo.find('/');
  if (barra == 0 || barra == std::string_view::npos || barra + 1 == tipo.size()) return false;
  return std::all_of(tipo.begin(), tipo.end(),
                     [](char c) {
                       return std::isalnum(static_cast<unsigned char>(c)) || std::strchr("!#$&^_.+-/", c) != nullptr;
                     }) &&
         tipo.find('/', barra + 1) == std::string_view::npos;
}

std::string Unir(const std::vector<std::string>& ids) {
  std::string lista;
  for (const auto& id : ids) lista += id + ";";
  return lista;
}

std::vector<std::string> SinLaPropia(const std::optional<std::string>& valor, std::string_view id = kIdPropio) {
  std::vector<std::string> ids = valor ? xdg::PartirLista(*valor) : std::vector<std::string>{};
  ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
  return ids;
}

bool NombraLaPropia(const std::optional<std::string>& valor, std::string_view id = kIdPropio) {
  if (!valor) return false;
  const auto ids = xdg::PartirLista(*valor);
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The default as Asociar leaves it: Pelorin first.
bool EmpiezaPorLaPropia(const std::optional<std::string>& valor) {
  if (!valor) return false;
  const auto ids = xdg::PartirLista(*valor);
  return !ids.empty() && ids.front() == kIdPropio;
}

// The line without Pelorin; nothing when nothing else is left.
std::optional<std::string> SinLaPropiaONada(const std::optional<std::string>& valor) {
  const auto ids = SinLaPropia(valor);
  if (ids.empty()) return std::nullopt;
  return Unir(ids);
}

// The file's text; "" when it does not exist; nothing (with a warning) when it cannot be read,
// since writing over it would lose it.
std::optional<std::string> LeerParaCambiar(const std::filesystem::path& ruta) {
  if (auto texto = xdg::LeerArchivo(ruta)) return texto;
  std::error_code ec;
  if (!std::filesystem::exists(ruta, ec) && !ec) return std::string{};
  Avisar(ruta.string(), "no se puede leer; no se modifica");
  return std::nullopt;
}

}  // namespace

namespace {

// The Exec line's program and %F: quoted by the Exec rules only when the path holds a reserved
// character (simple readers such as xdg-mime take the first word as it stands), then escaped as a
// string value: a backslash is written four times. Nothing when the path cannot be written so.
std::optional<std::string> ExecDe(std::string_view ruta) {
  const bool entre_comillas = ruta.find_first_of(" \t\"'\\><~|&;$*?#()`") != std::string_view::npos;
  std::string exec = entre_comillas ? "\"" : "";
  for (const char c : ruta) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return std::nullopt;
    if (c == '\\')
      exec += "\\\\\\\\";
    else if (std::strchr("\"`$", c) != nullptr)
      exec += std::string("\\\\") + c;
    else if (c == '%')
      exec += "%%";
    else
      exec += c;
  }
  return exec + (entre_comillas ? "\" %F" : " %F");
}

// As the package's pelorin.elegir.desktop, with exec as written in the file.
std::string EntradaParaElegirCon(std::string_view exec, const std::vector<std::string>& tipos) {
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Pelorin: elegir programa\n"
         "GenericName=Elegir el programa\n"
         "Comment=Muestra los programas del tipo del archivo también cuando una elección recordada se ejecuta "
         "sola\n"
         "Exec=" +
         std::string(exec) +
         "\n"
         "Icon=pelorin\n"
         "Terminal=false\n"
         "NoDisplay=true\n"
         "MimeType=" +
         Unir(tipos) + "\n";
}

// The MimeType types of an entry's text, and its Exec as written.
struct Declarado {
  std::vector<std::string> tipos;
  std::optional<std::string> exec;
};
Declarado LeerEntrada(std::string_view texto, const std::string& origen) {
  Declarado declarado;
  for (const auto& entrada : xdg::LeerIni(texto, origen)) {
    if (entrada.grupo != "Desktop Entry") continue;
    if (entrada.clave == "MimeType") declarado.tipos = xdg::PartirLista(entrada.valor);
    if (entrada.clave == "Exec") declarado.exec = entrada.valor;
  }
  return declarado;
}

void Quitar(std::vector<std::string>& tipos, const std::string& tipo) {
  const auto clave = xdg::ClaveDeTipo(tipo);
  tipos.erase(
      std::remove_if(tipos.begin(), tipos.end(), [&](const std::string& t) { return xdg::ClaveDeTipo(t) == clave; }),
      tipos.end());
}

// False, with a warning, when the file is there still.
bool Borrar(const std::filesystem::path& ruta) {
  std::error_code ec;
  std::filesystem::remove(ruta, ec);
  if (ec) Avisar(ruta.string(), "no se puede borrar: " + ec.message());
  return !ec;
}

// Writes nuevo when it differs from antes; false, with a warning, when it could not be written.
bool Escribir(const std::filesystem::path& ruta, const std::string& antes, const std::string& nuevo) {
  if (nuevo == antes) return true;
  std::string error;
  if (xdg::EscribirArchivo(ruta, nuevo, 0644, error)) return true;
  Avisar(ruta.string(), error);
  return false;
}

}  // namespace

std::optional<std::string> TextoDeLaEntradaPropia(std::string_view ruta_propia, const std::vector<std::string>& tipos) {
  const auto exec = ExecDe(ruta_propia);
  if (!exec) return std::nullopt;
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Pelorin\n"
         "GenericName=Cargador de programas\n"
         "Comment=Abre un archivo con el programa que elija entre los registrados para su tipo\n"
         "Exec=" +
         *exec +
         "\n"
         "Icon=pelorin\n"
         "Terminal=false\n"
         "Categories=Utility;\n"
         "MimeType=" +
         Unir(tipos) + "\n";
}

std::optional<std::string> TextoDeLaEntradaParaElegir(std::string_view ruta_del_enlace,
                                                      const std::vector<std::string>& tipos) {
  const auto exec = ExecDe(ruta_del_enlace);
  if (!exec) return std::nullopt;
  return EntradaParaElegirCon(*exec, tipos);
}

std::filesystem::path EscritorioXdg::EntradaPropia() const {
  return carpetas_.datos_del_usuario / "applications" / std::string(kIdPropio);
}

std::filesystem::path EscritorioXdg::EntradaParaElegir() const {
  return carpetas_.datos_del_usuario / "applications" / std::string(xdg::kIdParaElegir);
}

std::optional<std::filesystem::path> EscritorioXdg::EnlaceParaElegir() const {
  const std::filesystem::path propia(ruta_propia_);
  if (propia.filename() == kNombreParaElegir) return std::nullopt;
  auto enlace = propia.parent_path() / std::string(kNombreParaElegir);
  std::error_code ec;
  if (!std::filesystem::equivalent(enlace, propia, ec) || ec) return std::nullopt;
  return enlace;
}

std::filesystem::path EscritorioXdg::Mimeapps() const { return carpetas_.config_del_usuario / "mimeapps.list"; }

void EscritorioXdg::AsociacionCambiada(std::string_view tipo, bool asociado) {
  if (!EsTipoMime(tipo)) return;
  if (asociado)
    Asociar(std::string(tipo));
  else
    Desasociar(std::string(tipo));
}

// The desktop reads the entries of a type's other names as that type's, in the file's order, so
// the first of them chooses the default: each gets Pelorin first, and its own note.
std::vector<std::string> EscritorioXdg::NombresDelTipo(std::string_view texto, const std::string& tipo) const {
  std::vector<std::string> archivos;
  for (const auto& datos : carpetas_.TodasLasDeDatos()) archivos.push_back(xdg::EnCarpeta(datos, "mime/aliases"));
  const auto alias = xdg::AliasDeTipos::Leer(archivos);
  const auto canonico = xdg::ClaveDeTipo(alias.Canonico(tipo));
  std::vector<std::string> nombres{tipo};
  for (auto& otro : xdg::TiposPredeterminados(texto))
    if (xdg::ClaveDeTipo(otro) != xdg::ClaveDeTipo(tipo) && xdg::ClaveDeTipo(alias.Canonico(otro)) == canonico)
      nombres.push_back(std::move(otro));
  return nombres;
}

void EscritorioXdg::Asociar(const std::string& tipo) {
  const Escritas escritas = CambiarEntradas(tipo, true);
  if (!escritas.propia) return;
  const auto texto = LeerParaCambiar(Mimeapps());
  if (!texto) return;
  std::string nuevo = *texto;
  for (const auto& nombre : NombresDelTipo(*texto, tipo)) {
    const auto actual = xdg::LeerPredeterminada(*texto, nombre);
    // A default chosen since the last Asociar is the one to give back. One that already names
    // Pelorin with no note (a hive made anew) is noted without it, or Desasociar would keep it.
    if (!NombraLaPropia(actual))
      Recordar(nombre, actual);
    else if (!Recordada(nombre).tomada)
      Recordar(nombre, SinLaPropiaONada(actual));
    nuevo = xdg::PonerPredeterminada(nuevo, nombre, std::string(kIdPropio) + ";" + Unir(SinLaPropia(actual)));
  }
  // gio lists the entries of a folder by its mimeinfo.cache alone, and the user's folder seldom
  // has one: the chooser is offered as an added association, after the others there, never as
  // the default.
  const auto agregadas = xdg::LeerPredeterminada(*texto, tipo, xdg::kGrupoAgregadas);
  if (escritas.para_elegir && !NombraLaPropia(agregadas, xdg::kIdParaElegir))
    nuevo = xdg::PonerPredeterminada(
        nuevo, tipo, Unir(SinLaPropia(agregadas, xdg::kIdParaElegir)) + std::string(xdg::kIdParaElegir) + ";",
        xdg::kGrupoAgregadas);
  GuardarMimeapps(*texto, nuevo);
}

void EscritorioXdg::Desasociar(const std::string& tipo) {
  if (const auto texto = LeerParaCambiar(Mimeapps())) {
    const auto nombres = NombresDelTipo(*texto, tipo);
    std::string nuevo = *texto;
    for (const auto& nombre : nombres) {
      const auto actual = xdg::LeerPredeterminada(*texto, nombre);
      // A default the user chose after Asociar is theirs to keep: the noted one comes back only
      // while Pelorin still leads the line, as Asociar left it; otherwise Pelorin alone goes.
      if (!NombraLaPropia(actual)) continue;
      const Nota nota = Recordada(nombre);
      nuevo = xdg::PonerPredeterminada(
          nuevo, nombre, nota.tomada && EmpiezaPorLaPropia(actual) ? nota.entrada : SinLaPropiaONada(actual));
    }
    const auto agregadas = xdg::LeerPredeterminada(*texto, tipo, xdg::kGrupoAgregadas);
    if (NombraLaPropia(agregadas, xdg::kIdParaElegir)) {
      const auto quedan = SinLaPropia(agregadas, xdg::kIdParaElegir);
      nuevo = xdg::PonerPredeterminada(nuevo, tipo, quedan.empty() ? std::nullopt : std::optional(Unir(quedan)),
                                       xdg::kGrupoAgregadas);
    }
    if (GuardarMimeapps(*texto, nuevo))
      for (const auto& nombre : nombres) Olvidar(nombre);
  }
  CambiarEntradas(tipo, false);
  QuitarVerboPorDefectoAbierto(tipo);
}

EscritorioXdg::Escritas EscritorioXdg::CambiarEntradas(const std::string& tipo, bool poner) {
  const auto ruta = EntradaPropia();
  const auto texto = LeerParaCambiar(ruta);
  if (!texto) return {};
  auto tipos = LeerEntrada(*texto, ruta.string()).tipos;
  Quitar(tipos, tipo);
  if (poner) tipos.push_back(tipo);
  const bool hecho = [&] {
    if (tipos.empty()) return Borrar(ruta);
    const auto nuevo = TextoDeLaEntradaPropia(ruta_propia_, tipos);
    if (!nuevo) {
      Avisar(ruta_propia_, "la ruta de Pelorin no cabe en una entrada de escritorio");
      return false;
    }
    return Escribir(ruta, *texto, *nuevo);
  }();
  // Where Pelorin is not offered, its chooser is not either; taken out, it goes all the same.
  const bool para_elegir = (hecho || !poner) && CambiarEntradaParaElegir(tipo, poner, tipos);
  return {hecho, para_elegir};
}

// The chooser's entry declares the types Pelorin's does, so it is offered beside it, and runs the
// second name beside this Pelorin. A Pelorin without it writes none: one another Pelorin wrote
// only loses the type, its Exec kept.
bool EscritorioXdg::CambiarEntradaParaElegir(const std::string& tipo, bool poner, std::vector<std::string> tipos) {
  const auto ruta = EntradaParaElegir();
  const auto enlace = EnlaceParaElegir();
  if (!enlace && poner) return false;
  const auto texto = LeerParaCambiar(ruta);
  if (!texto) return false;
  std::optional<std::string> exec;
  if (enlace) {
    exec = ExecDe(enlace->string());
  } else {
    if (texto->empty()) return false;
    auto declarado = LeerEntrada(*texto, ruta.string());
    tipos = std::move(declarado.tipos);
    Quitar(tipos, tipo);
    exec = std::move(declarado.exec);
  }
  if (tipos.empty()) return Borrar(ruta);
  return exec && Escribir(ruta, *texto, EntradaParaElegirCon(*exec, tipos));
}

bool EscritorioXdg::GuardarMimeapps(const std::string& antes, const std::string& nuevo) {
  if (nuevo == antes) return true;
  const auto ruta = Mimeapps();
  // Only Desasociar empties the file, by taking out what Asociar put into a file it made: that
  // file goes again. No reader tells an empty file from a missing one.
  if (nuevo.empty()) {
    std::error_code ec;
    std::filesystem::remove(ruta, ec);
    if (!ec) return true;
    Avisar(ruta.string(), "no se puede borrar: " + ec.message());
    return false;
  }
  std::string error;
  if (xdg::EscribirArchivo(ruta, nuevo, 0600, error)) return true;
  Avisar(ruta.string(), error);
  return false;
}

EscritorioXdg::Nota EscritorioXdg::Recordada(const std::string& tipo) {
  Clave clave = 0;
  if (colmena_.RegOpenKeyA(kHkeyCurrentUser, std::string(kRecuerdos) + tipo, clave) != kErrorSuccess) return {};
  const ClaveAbierta abierta(colmena_, clave);
  ValorDeClave valor;
  const Estado estado = colmena_.LeerValor(clave, kAnterior, valor);
  if (estado == kErrorFileNotFound) return {true, std::nullopt};
  if (estado != kErrorSuccess) return {};
  return {true, std::string(TextoDeDatos(valor.datos))};
}

void EscritorioXdg::Recordar(const std::string& tipo, const std::optional<std::string>& anterior) {
  Clave clave = 0;
  if (const Estado e = colmena_.RegCreateKeyA(kHkeyCurrentUser, std::string(kRecuerdos) + tipo, clave))
    return AvisarDeLaNota(e);
  const ClaveAbierta abierta(colmena_, clave);
  const Estado e = anterior
                       ? colmena_.EstablecerValor(clave, kAnterior, ValorDeClave{"", kRegSz, DatosDeTexto(*anterior)})
                       : colmena_.BorrarValor(clave, kAnterior);
  if (e != kErrorSuccess && !(e == kErrorFileNotFound && !anterior)) AvisarDeLaNota(e);
}

void EscritorioXdg::Olvidar(const std::string& tipo) {
  const Estado e = colmena_.BorrarArbol(kHkeyCurrentUser, std::string(kRecuerdos) + tipo);
  if (e != kErrorSuccess && e != kErrorFileNotFound) AvisarDeLaNota(e);
}

void EscritorioXdg::AvisarDeLaNota(Estado estado) {
  if (nota_avisada_) return;
  nota_avisada_ = true;
  Avisar(colmena_.ruta().string(),
         "no se puede guardar la nota de lo que Asociar cambió en mimeapps.list, que Desasociar devuelve: " +
             DescribirEstado(estado));
}

// Desasociar leaves "open" as the type's default verb; on the desktop that would hide the
// default application, so a shell key that holds nothing else goes, and then an empty type key.
void EscritorioXdg::QuitarVerboPorDefectoAbierto(const std::string& tipo) {
  const std::string clave_del_tipo = "Software\\Classes\\" + tipo;
  for (const std::string& ruta : {clave_del_tipo + "\\shell", clave_del_tipo}) {
    Clave clave = 0;
    if (colmena_.RegOpenKeyA(kHkeyLocalMachine, ruta, clave) != kErrorSuccess) return;
    std::vector<ValorDeClave> valores;
    bool vacia = false;
    {
      const ClaveAbierta abierta(colmena_, clave);
      const bool sin_hijos = NombresDeSubclaves(colmena_, clave).empty();
      const bool listados = colmena_.ListarValores(clave, valores) == kErrorSuccess;
      const bool solo_open = ruta != clave_del_tipo && valores.size() == 1 && valores[0].nombre.empty() &&
                             TextoDeDatos(valores[0].datos) == "open";
      vacia = listados && sin_hijos && (valores.empty() || solo_open);
    }
    if (!vacia || colmena_.RegDeleteKeyA(kHkeyLocalMachine, ruta) != kErrorSuccess) return;
  }
}

}  // namespace pelorin
