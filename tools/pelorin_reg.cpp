// pelorin-reg: imports .reg files into the Linux build's registry hive, exports keys from it
// and shows them; the hive is the one Pelorin itself uses, at Colmena::RutaPorDefecto().
// Exit status: 0 done, 1 the file or the hive said no (nothing was written), 2 bad usage.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "hive/colmena.h"
#include "tools/colmena_reg.h"
#include "tools/reg/consulta.h"
#include "tools/reg/escribir_reg.h"
#include "tools/reg/leer_reg.h"
#include "tools/reg/rutas.h"

namespace pelorin::reg {
namespace {

constexpr int kBien = 0;
constexpr int kFallo = 1;
constexpr int kMalUso = 2;

constexpr const char* kUso =
    "uso: pelorin-reg import ARCHIVO.reg       importa el archivo entero, o nada si algo falla\n"
    "     pelorin-reg export [--utf8] [CLAVE]  escribe la clave (o todo el registro) en formato .reg,\n"
    "                                          en UTF-16LE con BOM y CR LF, como regedit, que lo lee\n"
    "                                          tal cual; con --utf8, en UTF-8 (para comparar\n"
    "                                          exportaciones como texto; regedit no lo lee bien)\n"
    "     pelorin-reg query CLAVE              muestra los valores y subclaves de la clave\n"
    "CLAVE: HKEY_CLASSES_ROOT\\.txt, HKCR\\txtfile\\shell, HKCU, HKLM\\Software...\n";

int Quejarse(const std::string& mensaje, int estado = kFallo) {
  std::fprintf(stderr, "pelorin-reg: %s\n", mensaje.c_str());
  return estado;
}

// No registry file comes near this (a whole Windows HKCR export is a few MiB); a bigger one is
// a mistake or an attack, and reading it whole would take that much memory several times over.
constexpr std::size_t kTamMaximo = 64u << 20;

bool LeerArchivo(const char* ruta, std::string& contenido, std::string& error) {
  std::FILE* archivo = std::fopen(ruta, "rbe");
  if (archivo == nullptr) {
    error = std::strerror(errno);
    return false;
  }
  char bloque[65536];
  std::size_t leidos;
  while ((leidos = std::fread(bloque, 1, sizeof bloque, archivo)) > 0) {
    if (contenido.size() + leidos > kTamMaximo) {
      std::fclose(archivo);
      error = "demasiado grande; el límite es de " + std::to_string(kTamMaximo >> 20) + " MiB, no se ha importado nada";
      return false;
    }
    contenido.append(bloque, leidos);
  }
  const bool bien = !std::ferror(archivo);
  if (!bien) error = std::strerror(errno);
  std::fclose(archivo);
  return bien;
}

// The hive, or nullptr once the reason it cannot be used has been said.
std::unique_ptr<Colmena> AbrirColmena() {
  std::string error;
  auto colmena = Colmena::Abrir(Colmena::RutaPorDefecto(), error);
  if (!error.empty()) {
    Quejarse(error);
    return nullptr;
  }
  if (!colmena->aviso().empty()) Quejarse(colmena->aviso());
  return colmena;
}

// What a status means; a failure of the hive itself (damaged, unreadable) names its file.
std::string PorQue(const Colmena& colmena, Estado estado) {
  std::string texto = DescribirEstado(estado);
  if (estado == kErrorRegistryCorrupt || estado == kErrorRegistryIoFailed) texto += ": " + colmena.ruta().string();
  return texto;
}

int Mostrar(std::string_view texto) {
  if (std::fwrite(texto.data(), 1, texto.size(), stdout) == texto.size() && std::fflush(stdout) == 0) return kBien;
  return Quejarse(std::string("no se pudo escribir la salida: ") + std::strerror(errno));
}

int ImportarArchivo(const char* ruta) {
  std::string contenido;
  std::string error;
  if (!LeerArchivo(ruta, contenido, error)) return Quejarse(std::string(ruta) + ": " + error);
  const auto lectura = LeerReg(contenido);
  if (lectura.error) {
    std::fprintf(stderr, "%s:%d: %s\n", ruta, lectura.error->linea, lectura.error->mensaje.c_str());
    return kFallo;
  }
  const auto colmena = AbrirColmena();
  if (!colmena) return kFallo;
  // The open reads only what a start needs, so a hive cut short inside its last page opens as
  // sound; writing into it would build on the damage.
  if (const Estado e = colmena->Comprobar(error))
    return Quejarse(error + "; " + DescribirEstado(e) + ", no se ha importado nada");
  const auto importacion = Importar(*colmena, lectura.operaciones);
  if (importacion.estado == kErrorSuccess) return kBien;
  const std::string por_que = DescribirEstado(importacion.estado);
  if (importacion.linea == 0) {
    return Quejarse("no se pudo escribir en " + colmena->ruta().string() + ": " + por_que +
                    "; no se ha importado nada");
  }
  std::fprintf(stderr, "%s:%d: la colmena no lo admite: %s; no se ha importado nada\n", ruta, importacion.linea,
               PorQue(*colmena, importacion.estado).c_str());
  return kFallo;
}

int ExportarArboles(const std::vector<RutaDeClave>& raices, Codificacion codificacion) {
  const auto colmena = AbrirColmena();
  if (!colmena) return kFallo;
  std::vector<ClaveConValores> arbol;
  for (const auto& raiz : raices) {
    if (const Estado e = LeerArbol(*colmena, raiz, arbol)) {
      return Quejarse(EscribirRuta(raiz) + ": " + PorQue(*colmena, e));
    }
  }
  const auto escritura = EscribirReg(arbol, codificacion);
  if (!escritura.error.empty()) return Quejarse(escritura.error);
  return Mostrar(escritura.texto);
}

int ConsultarClave(const RutaDeClave& ruta) {
  const auto colmena = AbrirColmena();
  if (!colmena) return kFallo;
  std::vector<ValorReg> valores;
  std::vector<std::string> subclaves;
  if (const Estado e = LeerClave(*colmena, ruta, valores, subclaves)) {
    return Quejarse(EscribirRuta(ruta) + ": " + PorQue(*colmena, e));
  }
  return Mostrar(EscribirConsulta(ruta, valores, subclaves));
}

int MalUso() {
  std::fputs(kUso, stderr);
  return kMalUso;
}

int Principal(int argc, char** argv) {
  if (argc < 2) return MalUso();
  const std::string_view orden = argv[1];
  if ((orden == "-h" || orden == "--help") && argc == 2) {
    std::fputs(kUso, stdout);
    return kBien;
  }
  if (orden == "import") return argc == 3 ? ImportarArchivo(argv[2]) : MalUso();
  std::vector<std::string_view> resto(argv + 2, argv + argc);
  const bool exportar = orden == "export";
  const bool utf8 = exportar && !resto.empty() && resto.front() == "--utf8";
  if (utf8) resto.erase(resto.begin());
  const bool consultar = orden == "query" && resto.size() == 1;
  if (!(exportar && resto.size() <= 1) && !consultar) return MalUso();
  const auto codificacion = utf8 ? Codificacion::Utf8 : Codificacion::Utf16le;
  // Everything: HKEY_CLASSES_ROOT is a view inside HKEY_LOCAL_MACHINE, so it is not repeated.
  if (resto.empty()) return ExportarArboles({{kHkeyLocalMachine, ""}, {kHkeyCurrentUser, ""}}, codificacion);
  std::string error;
  const auto ruta = AnalizarRuta(resto.front(), error);
  if (!ruta) return Quejarse(error, kMalUso);
  return exportar ? ExportarArboles({*ruta}, codificacion) : ConsultarClave(*ruta);
}

}  // namespace
}  // namespace pelorin::reg

int main(int argc, char** argv) { return pelorin::reg::Principal(argc, argv); }
