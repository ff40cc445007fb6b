// The desktop's file types seen through the registry: the Exec rules, shared-mime-info globs,
// the mime-apps rules on a small desktop of the test's own, the merge with the hive, mimeapps.list
// edits, and Asociar/Desasociar on the desktop.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "fakes/ajustes_falsos.h"
#include "fakes/procesos_falsos.h"
#include "fakes/sistema_falso.h"
#include "launch/expandir_comando.h"
#include "launch/palabras_posix.h"
#include "model/modelo_de_ventana.h"
#include "hive/colmena.h"
#include "xdg/alias_de_tipos.h"
#include "xdg/carpeta_de_aplicaciones.h"
#include "xdg/comando_de_exec.h"
#include "xdg/editar_mimeapps.h"
#include "xdg/patrones_de_tipos.h"
#include "xdg/subclases.h"
#include "platform/posix/escritorio_xdg.h"
#include "platform/posix/registro_xdg.h"
#include "helpers/carpeta_de_escritorio.h"
#include "helpers/como_otro_usuario.h"
#include "registry/ayudantes.h"
#include "state/pelorin.h"

namespace pelorin::prueba {
namespace {

using xdg::ComandoDeExec;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::UnorderedElementsAre;

// ---- Exec

TEST(Exec, SeConvierteEnUnaLineaQueElSeparadorLeeIgual) {
  const std::string archivo = "/tmp/a b/c'd\"e\\f.txt";
  const struct {
    const char* nombre;
    std::string_view exec;  // string escapes already undone
    std::optional<std::string> comando;
    std::vector<std::string> palabras;  // with archivo in place of %1
  } casos[] = {
      {"lista de archivos", "mousepad %F", "mousepad \"%1\"", {"mousepad", archivo}},
      {"url de un archivo local", "feh --start-at %u", "feh --start-at \"%1\"", {"feh", "--start-at", archivo}},
      {"programa entre comillas", "\"/opt/Mi App/bin\" %f", "\"/opt/Mi App/bin\" \"%1\"", {"/opt/Mi App/bin", archivo}},
      {"escapes dentro de comillas", "sh -c \"echo \\\"\\$x\\\" \\\\ y\" %f", "sh -c \"echo \\\"$x\\\" \\\\ y\" \"%1\"",
       {"sh", "-c", "echo \"$x\" \\ y", archivo}},
      {"archivo dentro de un argumento", "app --file=%f", "app \"--file=%1\"", {"app", "--file=" + archivo}},
      {"icono", "app %i %f", "app --icon visor \"%1\"", {"app", "--icon", "visor", archivo}},
      {"nombre traducido", "app --title %c %U", "app --title \"Mi Visor\" \"%1\"", {"app", "--title", "Mi Visor", archivo}},
      {"ruta de la entrada", "app --entry %k", "app --entry \"/usr/share/applications/mi visor.desktop\"",
       {"app", "--entry", "/usr/share/applications/mi visor.desktop"}},
      {"codigos obsoletos", "app %d %D %n %N %v %m %f", "app \"%1\"", {"app", archivo}},
      {"por ciento", "app 100%% %f", "app 100% \"%1\"", {"app", "100%", archivo}},
      {"por ciento antes del archivo", "app %%%f", "app \"%%1\"", {"app", "%" + archivo}},
      {"comilla simple", "app it's", "app \"it's\"", {"app", "it's"}},
      {"sin archivo", "app --nuevo", "app --nuevo", {"app", "--nuevo"}},
      {"codigo desconocido", "app %x", std::nullopt, {}},
      {"por ciento al final", "app %", std::nullopt, {}},
      {"comillas abiertas", "app \"abc", std::nullopt, {}},
      {"%1 literal", "app %%1", std::nullopt, {}},
      {"el archivo como programa", "%f", std::nullopt, {}},
      {"el archivo solo entre comillas", "app \"%f\"", "app \"%1\"", {"app", archivo}},
      {"el archivo en un guion entre comillas", "sh -c \"cat %f\"", std::nullopt, {}},
      {"el archivo junto a un texto entre comillas", "sh -c \"cat \"%f", std::nullopt, {}},
      {"una comilla justo antes del archivo", "app \"x\\\"\"%f", std::nullopt, {}},
      {"dos veces el archivo", "app %f --log=%f", std::nullopt, {}},
      {"un caracter nulo", std::string_view("app \0 %f", 9), std::nullopt, {}},
      {"vacio", "  ", std::nullopt, {}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    std::string motivo;
    const auto comando = ComandoDeExec(caso.exec, {"Mi Visor", "visor", "/usr/share/applications/mi visor.desktop"}, motivo);
    EXPECT_EQ(comando, caso.comando);
    if (!comando) {
      EXPECT_FALSE(motivo.empty());
      continue;
    }
    EXPECT_EQ(SepararPalabrasPosix(ExpandirComando(*comando, archivo, Convencion::Posix)), caso.palabras);
  }
}

TEST(Exec, SinIconoNoDejaArgumentos) {
  std::string motivo;
  EXPECT_EQ(ComandoDeExec("app %i %f", {"App", "", "/x.desktop"}, motivo), "app \"%1\"");
}

// A NUL the entry's name brings in must not stand for the file either.
TEST(Exec, UnNombreConUnNuloNoSeUsa) {
  std::string motivo;
  EXPECT_EQ(ComandoDeExec("app --title %c", {std::string("Mi\0Visor", 8), "", "/x.desktop"}, motivo), std::nullopt);
  EXPECT_FALSE(motivo.empty());
}

// ---- globs2

TEST(PatronesDeTipos, PesoMayusculasYNoglobs) {
  auto patrones = xdg::PatronesDeTipos();
  patrones.Agregar("50:image/x-borrado:__NOGLOBS__\n50:image/x-propio:*.prop\n", "usuario");
  patrones.Agregar(
      "# comentario\n"
      "50:text/plain:*.txt\n"
      "50:text/x-csrc:*.c\n"
      "50:text/x-c++src:*.C:cs\n"
      "40:application/x-baja:*.dup\n"
      "80:application/x-alta:*.dup\n"
      "50:image/x-borrado:*.bor\n"
      "50:text/x-patron:*.[ch]x\n"
      "50:text/x-nombre:Makefile\n"
      "basura sin campos\n"
      "x:text/x-peso:*.peso\n"
      "50:text/x-doble:*.tar.gz\n"
      "50:text/x-enie:*.ñu\n",
      "sistema");
  const struct {
    const char* extension;
    const char* tipo;
  } casos[] = {
      {"txt", "text/plain"}, {"TXT", "text/plain"},      {"c", "text/x-csrc"},      {"C", "text/x-c++src"},
      {"dup", "application/x-alta"},                      {"bor", ""},               {"prop", "image/x-propio"},
      {"cx", ""},            {"tar.gz", "text/x-doble"},  {"peso", ""},              {"nada", ""},
      {"ÑU", "text/x-enie"}, {"", ""},
  };
  // One extension is found by scanning the lines, all of them through the index: both agree.
  for (const auto& caso : casos) EXPECT_EQ(patrones.TipoDe(caso.extension), caso.tipo) << caso.extension;
  testing::internal::CaptureStderr();
  auto extensiones = patrones.Extensiones();
  const std::string avisos = testing::internal::GetCapturedStderr();
  EXPECT_THAT(avisos, HasSubstr("sistema:10"));
  EXPECT_THAT(avisos, HasSubstr("sistema:11"));
  for (const auto& caso : casos) EXPECT_EQ(patrones.TipoDe(caso.extension), caso.tipo) << caso.extension;
  std::sort(extensiones.begin(), extensiones.end());
  EXPECT_THAT(extensiones, ElementsAre("c", "dup", "prop", "tar.gz", "txt", "ñu"));
  EXPECT_TRUE(patrones.NombraTipo("Text/Plain"));
  EXPECT_FALSE(patrones.NombraTipo("image/x-borrado"));
}

// File mode looks only at the lines where the extension's "*." glob may stand (or __NOGLOBS__),
// found in the text without splitting it into lines: every line it passes over must be one the
// rules would not take, and the lines it finds still rank by them, as the catalog's index does.
TEST(PatronesDeTipos, LaBusquedaDeUnaExtensionVeSusLineasYNoOtras) {
  auto patrones = xdg::PatronesDeTipos();
  patrones.Agregar("50:text/x-usuario:*.TxT\n50:image/x-fuera:__NOGLOBS__\n60:text/x-cs:*.Cs:cs\n", "usuario");
  patrones.Agregar(
      "50:text/plain:*.txt\n"
      "90:text/x-media:*.txt*\n"     // a pattern, not a simple glob
      "90:text/x-sub:*.atxt\n"       // the extension only as a substring
      "90:text/x-prefijo:*.txtx\n"
      "90:text/x-nombre:a*.txt\n"
      "90:text/*.txt:raro:*.nada\n"  // "*.txt" and "*.nada" outside the glob field
      "90:text/x-cr:*.txt\r\n"       // globs2 keeps the \r: "*.txt\r" is another glob
      "#90:text/x-comentario:*.txt\n"
      "55:text/x-cs-sistema:*.cs\n"
      "50:text/x-mayus:*.CS:cs\n"
      "70:image/x-fuera:*.fue\n"
      "40:image/x-dentro:*.fue\n"
      "99:text/x-exacta:*.txt:cs,x\n"
      "101:text/x-mal:*.mal\n"
      "50:text/x-ultima:*.fin",  // the last line, without its newline
      "sistema");
  const struct {
    const char* extension;
    const char* tipo;
  } casos[] = {
      // The case-sensitive *.txt of weight 99 wins for its own case only; otherwise the user's
      // *.TxT ties with the system's *.txt and wins as the more important folder.
      {"txt", "text/x-exacta"},   {"TXT", "text/x-usuario"},    {"Txt", "text/x-usuario"}, {"atxt", "text/x-sub"},
      {"txtx", "text/x-prefijo"}, {"cs", "text/x-cs-sistema"},  {"Cs", "text/x-cs"},        {"CS", "text/x-cs-sistema"},
      {"fue", "image/x-dentro"},  {"mal", ""},                  {"fin", "text/x-ultima"},  {"FIN", "text/x-ultima"},
      {"nada", ""},               {"tx", ""},                   {"txt\r", "text/x-cr"},
  };
  testing::internal::CaptureStderr();
  for (const auto& caso : casos) EXPECT_EQ(patrones.TipoDe(caso.extension), caso.tipo) << caso.extension;
  // Only the bad line of an extension asked for warns, with its own number.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "pelorin: sistema:14: línea de globs2 no válida; se ignora\n");
  testing::internal::CaptureStderr();
  patrones.Extensiones();
  testing::internal::GetCapturedStderr();
  for (const auto& caso : casos) EXPECT_EQ(patrones.TipoDe(caso.extension), caso.tipo) << caso.extension;
}

// ---- a desktop of the test's own

constexpr const char* kMimeinfo =
    "[MIME Cache]\n"
    "text/plain=editor.desktop;visor.desktop;falta.desktop;oculto.desktop;malo.desktop;kde-sub.desktop;quitado.desktop;\n"
    "text/markdown=editor.desktop;\n"
    "image/png=roto.desktop;\n"
    "linea sin igual\n"
    "application/x-script=kde-sub.desktop;\n";

std::string Entrada(const std::string& resto) { return "[Desktop Entry]\nType=Application\n" + resto; }

void LlenarEscritorio(const CarpetaDeEscritorio& d) {
  d.Poner("sistema/mime/globs2", "50:text/plain:*.txt\n50:text/markdown:*.md\n50:image/png:*.png\n50:text/x-python:*.py\n");
  d.Poner("sistema/mime/subclasses", "text/x-python application/x-script\n");
  d.Poner("sistema/applications/mimeinfo.cache", kMimeinfo);
  d.Poner("sistema/applications/editor.desktop",
          Entrada("Name=Editor\nName[es]=Editor de textos\nExec=editor %F\nMimeType=text/plain;text/markdown;\n"));
  d.Poner("sistema/applications/visor.desktop",
          Entrada("Name=Visor\nExec=visor --title %c %u\nNoDisplay=true\nMimeType=text/plain;\n"));
  d.Poner("sistema/applications/falta.desktop", Entrada("Name=Falta\nTryExec=/no/existe\nExec=falta %f\nMimeType=text/plain;\n"));
  d.Poner("sistema/applications/oculto.desktop", Entrada("Name=Oculto\nExec=oculto %f\nMimeType=text/plain;\n"));
  d.Poner("usuario/applications/oculto.desktop", Entrada("Name=Oculto\nHidden=true\n"));
  d.Poner("sistema/applications/malo.desktop", Entrada("Name=Malo\nExec=malo %x\nMimeType=text/plain;\n"));
  d.Poner("sistema/applications/kde/sub.desktop", Entrada("Name=Sub\nExec=sub %f\nTerminal=true\nMimeType=text/plain;application/x-script;\n"));
  d.Poner("sistema/applications/quitado.desktop", Entrada("Name=Quitado\nExec=quitado %f\nMimeType=text/plain;\n"));
  d.Poner("sistema/applications/agregado.desktop", Entrada("Name=Agregado\nExec=agregado %f\n"));
  d.Poner("sistema/applications/roto.desktop", Entrada("Name=Roto\nlinea rota\nExec=roto %f\nMimeType=image/png;\n"));
  d.Poner("usuario/applications/propio.desktop", Entrada("Name=Propio\nExec=propio %f\nMimeType=image/png;\n"));
  d.Poner("sistema/applications/mimeapps.list",
          "[Default Applications]\ntext/plain=falta.desktop;visor.desktop;\n"
          "[Removed Associations]\nimage/png=propio.desktop;roto.desktop;\n");
  d.Poner("config/mimeapps.list",
          "[Added Associations]\ntext/plain=agregado.desktop;\nbasura\n[Removed Associations]\ntext/plain=quitado.desktop;\n");
  d.Poner("config/xfce-mimeapps.list", "[Default Applications]\ntext/plain=editor.desktop;\n");
}

// Pelorin on the hive with the desktop over it, with the in-memory window.
struct PelorinEnEscritorio {
  explicit PelorinEnEscritorio(const CarpetaDeEscritorio& d, std::vector<std::string> escritorios = {})
      : colmena(AbrirColmena(d)),
        datos(d.Carpetas(std::move(escritorios)), xdg::Idioma::De("es_ES.UTF-8")),
        registro(*colmena, vista),
        en_el_escritorio(*colmena, d.Carpetas(), "/opt/Mis Programas/pelorin") {
    sistema.carpeta = "/opt/Mis Programas";
    sistema.nombre = "pelorin";
  }
  static std::unique_ptr<Colmena> AbrirColmena(const CarpetaDeEscritorio& d) {
    std::string error;
    auto colmena = Colmena::Abrir(d.raiz() / "colmena" / "registro.db", error);
    if (!error.empty()) throw std::runtime_error(error);
    return colmena;
  }
  std::vector<std::string> Programas(const std::string& extension) {
    pelorin.sExtension = extension;
    pelorin.CargarProgramas();
    return ventana.List1.lineas();
  }

  std::unique_ptr<Colmena> colmena;
  xdg::DatosXdg datos;
  xdg::ClavesXdg vista{datos};
  RegistroXdg registro;
  EscritorioXdg en_el_escritorio;
  AjustesFalsos ajustes;
  ProcesosFalsos procesos;
  SistemaFalso sistema{Convencion::Posix};
  ModeloDeVentana ventana;
  Pelorin pelorin{Plataforma{registro, ajustes, procesos, sistema, &en_el_escritorio}, ventana.elementos()};
};

TEST(Escritorio, ProgramasDeUnTipoPorLasReglasDeMimeApps) {
  CarpetaDeEscritorio d;
  LlenarEscritorio(d);
  PelorinEnEscritorio p(d);
  testing::internal::CaptureStderr();
  const auto lineas = p.Programas("txt");
  const std::string avisos = testing::internal::GetCapturedStderr();
  // Added first; then the folder's own entries, without the deleted, the missing, the unusable
  // and the removed one; NoDisplay still opens its types; kde/sub.desktop is kde-sub, and runs
  // in a terminal.
  EXPECT_THAT(lineas, ElementsAre("agregado (agregado \"%1\")", "editor (editor \"%1\")", "kde-sub (x-terminal-emulator -e sub \"%1\")",
                                  "visor (visor --title Visor \"%1\")"));
  // The first installed default of the most important list that names one.
  EXPECT_EQ(p.ventana.List1.Seleccionado(), 3);
  EXPECT_EQ(LeerValorRegistro(p.registro, "text/plain\\shell\\editor"), "Editor de textos");
  EXPECT_THAT(avisos, HasSubstr("malo.desktop"));
  EXPECT_THAT(avisos, HasSubstr("config/mimeapps.list:3"));
  // File mode reads only the entries its type names.
  EXPECT_THAT(avisos, Not(HasSubstr("roto.desktop")));
}

// A list takes associations away from the entries of its own folder and later ones only: the
// user's own entry keeps its type.
TEST(Escritorio, UnaListaSoloQuitaEnSuCarpetaYLasSiguientes) {
  CarpetaDeEscritorio d;
  LlenarEscritorio(d);
  PelorinEnEscritorio p(d);
  EXPECT_THAT(p.Programas("png"), ElementsAre("propio (propio \"%1\")"));
}

// A type with no program of its own gets those of the types it is a kind of, nearest first, and
// the nearest default: text/x-python is an application/x-script, and as text/* a text/plain.
TEST(Escritorio, LosProgramasDeLosTiposPadre) {
  CarpetaDeEscritorio d;
  LlenarEscritorio(d);
  PelorinEnEscritorio p(d);
  EXPECT_THAT(p.Programas("py"), ElementsAre("agregado (agregado \"%1\")", "editor (editor \"%1\")",
                                             "kde-sub (x-terminal-emulator -e sub \"%1\")",
                                             "visor (visor --title Visor \"%1\")"));
  EXPECT_EQ(LeerValorRegistro(p.registro, "text/x-python\\shell"), "kde-sub");
}

// Every type but inode/* ends in octet-stream, whoever else names it; a parent named by an alias
// is its type. Only the lines of the types asked are read; Comprobar reads them all.
TEST(Subclases, AncestrosDelMasCercanoAlMasLejano) {
  xdg::AliasDeTipos alias;
  alias.Agregar("application/x-viejo application/x-d\ntext/x-viejo text/x-c\n", "aliases");
  xdg::Subclases subclases(alias);
  subclases.Agregar(
      "application/x-a application/x-b\n"
      "application/x-a text/x-viejo\n"
      "application/x-b application/x-viejo\n"
      "application/x-d application/x-a\n"
      "application/x-d application/octet-stream\n"
      "sin-padre\n"
      "inode/x-montaje inode/directory\n"
      "application/x-b text/x-c con-blanco\n"
      "image/x-crlf image/png\r\n",
      "subclasses");
  const struct {
    const char* tipo;
    std::vector<std::string> ancestros;
  } casos[] = {
      {"Application/X-A", {"application/x-b", "text/x-c", "application/x-d", "text/plain", "application/octet-stream"}},
      {"text/plain", {"application/octet-stream"}},
      {"image/png", {"application/octet-stream"}},
      {"application/octet-stream", {}},
      {"inode/x-montaje", {"inode/directory"}},
      {"inode/directory", {}},
      {"image/x-crlf", {"image/png", "application/octet-stream"}},
  };
  testing::internal::CaptureStderr();
  for (const auto& caso : casos) EXPECT_EQ(subclases.Ancestros(caso.tipo), caso.ancestros) << caso.tipo;
  const std::string leidas = testing::internal::GetCapturedStderr();
  EXPECT_THAT(leidas, HasSubstr("subclasses:8"));
  EXPECT_THAT(leidas, Not(HasSubstr("subclasses:6")));
  testing::internal::CaptureStderr();
  subclases.Comprobar();
  EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("subclasses:6"));
}

// The more important file's line for an alias wins; a bad line is skipped with its place. Asked
// one type at a time, only that type's lines are read; indexed, as the catalog does, every line
// is, and both answer alike.
TEST(Alias, SeLeenLineaALineaYGanaLaCarpetaMasImportante) {
  xdg::AliasDeTipos alias;
  alias.Agregar("application/x-gzip application/x-propio\n", "usuario");
  alias.Agregar(
      "# comentario\n"
      "application/x-gzip application/gzip\n"
      "text/xml application/xml\r\n"
      "application/x-xml application/xml\n"
      "sin-barra application/xml\n"
      "text/x-solo\n"
      "text/x-tres text/a text/b\n"
      "text/x-mismo TEXT/X-MISMO\n"
      " text/x-blanco text/plain\n",
      "sistema");
  const struct {
    const char* tipo;
    const char* canonico;
  } casos[] = {
      {"application/x-gzip", "application/x-propio"}, {"Text/XML", "application/xml"}, {"application/xml", "application/xml"},
      {"text/x-mismo", "text/x-mismo"},               {"text/plain", "text/plain"},      {"text/x-tres", "text/x-tres"},
  };
  const auto comprobar = [&] {
    for (const auto& caso : casos) EXPECT_EQ(alias.Canonico(caso.tipo), caso.canonico) << caso.tipo;
    EXPECT_THAT(alias.AliasDe("Application/XML"), UnorderedElementsAre("text/xml", "application/x-xml"));
    EXPECT_THAT(alias.AliasDe("application/gzip"), ElementsAre());
  };
  testing::internal::CaptureStderr();
  comprobar();
  const std::string leidas = testing::internal::GetCapturedStderr();
  EXPECT_THAT(leidas, HasSubstr("sistema:7"));
  EXPECT_THAT(leidas, Not(HasSubstr("sistema:6")));
  testing::internal::CaptureStderr();
  alias.Indexar();
  const std::string avisos = testing::internal::GetCapturedStderr();
  for (const char* lugar : {"sistema:5", "sistema:6", "sistema:7", "sistema:9"}) EXPECT_THAT(avisos, HasSubstr(lugar));
  EXPECT_THAT(avisos, Not(HasSubstr("sistema:8")));
  comprobar();
}

// A desktop whose data names types by their aliases: text/xml is application/xml, image/x-icon
// is image/vnd.microsoft.icon, application/x-gzip is application/gzip.
void LlenarEscritorioConAlias(const CarpetaDeEscritorio& d) {
  d.Poner("sistema/mime/aliases",
          "text/xml application/xml\nimage/x-icon image/vnd.microsoft.icon\napplication/x-gzip application/gzip\nrota\n");
  d.Poner("sistema/mime/globs2",
          "50:application/xml:*.xml\n50:image/vnd.microsoft.icon:*.ico\n50:application/x-gzip:*.gz\n"
          "50:application/x-hija:*.hija\n50:application/x-sola:*.sola\n");
  d.Poner("sistema/mime/subclasses", "application/x-hija text/xml\n");
  d.Poner("sistema/applications/mimeinfo.cache",
          "[MIME Cache]\napplication/octet-stream=hex.desktop;\napplication/x-hija=hijapropio.desktop;\n"
          "application/xml=xmlapp.desktop;\nimage/x-icon=visor.desktop;\ninode/directory=carpetas.desktop;\n"
          "text/xml=navegador.desktop;xmlapp.desktop;\n");
  for (const char* nombre : {"hex", "hijapropio", "xmlapp", "visor", "carpetas", "navegador", "agregado"})
    d.Poner(std::string("sistema/applications/") + nombre + ".desktop",
            Entrada(std::string("Name=") + nombre + "\nExec=" + nombre + " %f\n"));
  // A folder without a cache: the entry's own MimeType names the alias.
  d.Poner("usuario/applications/comprimido.desktop", Entrada("Name=comprimido\nExec=comprimido %f\nMimeType=application/x-gzip;\n"));
  d.Poner("config/mimeapps.list",
          "[Added Associations]\ntext/xml=agregado.desktop;\n"
          "[Default Applications]\ntext/xml=navegador.desktop;\napplication/xml=xmlapp.desktop;\n"
          "application/x-hija=navegador.desktop;\n");
}

// Entries, cache lines, lists and subclasses that name an alias are about its type; the type's
// parents, application/octet-stream last, add their programs; a default set for a type may be a
// parent's program, and comes before the type's own most preferred.
TEST(Escritorio, LosAliasSonSuTipo) {
  CarpetaDeEscritorio d;
  LlenarEscritorioConAlias(d);
  PelorinEnEscritorio p(d);
  const struct {
    const char* extension;
    const char* tipo;
    std::vector<std::string> verbos;
    const char* predeterminado;
  } casos[] = {
      // The first of the user's default lines that are the type's wins, as the desktop reads them.
      {"xml", "application/xml", {"agregado", "hex", "navegador", "xmlapp"}, "navegador"},
      {"ico", "image/vnd.microsoft.icon", {"hex", "visor"}, "visor"},
      {"gz", "application/gzip", {"comprimido", "hex"}, "comprimido"},
      {"hija", "application/x-hija", {"agregado", "hex", "hijapropio", "navegador", "xmlapp"}, "navegador"},
      {"sola", "application/x-sola", {"hex"}, "hex"},
  };
  testing::internal::CaptureStderr();
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.extension);
    EXPECT_EQ(LeerValorRegistro(p.registro, std::string(".") + caso.extension), caso.tipo);
    Clave shell = 0;
    ASSERT_EQ(p.registro.RegOpenKeyA(kHkeyClassesRoot, std::string(caso.tipo) + "\\shell", shell), 0);
    EXPECT_EQ(NombresDeSubclaves(p.registro, shell), caso.verbos);
    p.registro.RegCloseKey(shell);
    EXPECT_EQ(LeerValorRegistro(p.registro, std::string(caso.tipo) + "\\shell"), caso.predeterminado);
  }
  EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("mime/aliases:4"));
  // An alias opens its type's keys, and is not listed apart.
  EXPECT_EQ(LeerValorRegistro(p.registro, "Text/XML\\shell"), "navegador");
  EXPECT_EQ(LeerValorRegistro(p.registro, "text/xml\\shell\\xmlapp\\command"), "xmlapp \"%1\"");
  EXPECT_THAT(NombresDeSubclaves(p.registro, kHkeyClassesRoot),
              ElementsAre(".gz", ".hija", ".ico", ".sola", ".xml", "application/gzip", "application/octet-stream", "application/x-hija",
                          "application/x-sola", "application/xml", "image/vnd.microsoft.icon", "inode/directory"));
  // Folders are no stream of bytes.
  EXPECT_EQ(LeerValorRegistro(p.registro, "inode/directory\\shell"), "carpetas");
  Clave carpetas = 0;
  ASSERT_EQ(p.registro.RegOpenKeyA(kHkeyClassesRoot, "inode/directory\\shell", carpetas), 0);
  EXPECT_THAT(NombresDeSubclaves(p.registro, carpetas), ElementsAre("carpetas"));
  p.registro.RegCloseKey(carpetas);
}

TEST(Escritorio, UnaListaDelEscritorioActualEligeAntes) {
  CarpetaDeEscritorio d;
  LlenarEscritorio(d);
  PelorinEnEscritorio p(d, {"xfce"});
  p.Programas("txt");
  EXPECT_EQ(p.ventana.List1.Seleccionado(), 1);
}

TEST(Escritorio, LaColmenaSeSumaYManda) {
  CarpetaDeEscritorio d;
  LlenarEscritorio(d);
  PelorinEnEscritorio p(d);
  p.pelorin.sExtension = "txt";
  p.pelorin.cmdAsociar_Click();
  EXPECT_THAT(p.Programas("txt"),
              ElementsAre("agregado (agregado \"%1\")", "editor (editor \"%1\")",
                          "Ejecutar_con_Pelorin (\"/opt/Mis Programas/pelorin\" \"%1\")", "kde-sub (x-terminal-emulator -e sub \"%1\")",
                          "visor (visor --title Visor \"%1\")"));
  // The own verb, now the default, is not proposed: the first other line is.
  EXPECT_EQ(p.ventana.List1.Seleccionado(), 0);
  EXPECT_TRUE(p.pelorin.bAsociado);
  // A type the hive gives an extension hides the desktop's.
  Clave clave = 0;
  ASSERT_EQ(p.colmena->RegCreateKeyA(kHkeyClassesRoot, ".md", clave), 0);
  p.colmena->RegSetValueA(clave, "", kRegSz, "mdfile", 6);
  p.colmena->RegCloseKey(clave);
  EXPECT_EQ(LeerValorRegistro(p.registro, ".md"), "mdfile");
  EXPECT_EQ(LeerValorRegistro(p.registro, ".MD"), "mdfile");
  // Each name once, in the registry's order.
  const auto raiz = NombresDeSubclaves(p.registro, kHkeyClassesRoot);
  EXPECT_THAT(raiz, ElementsAre(".md", ".png", ".py", ".txt", "application/x-script", "image/png", "text/markdown",
                                "text/plain", "text/x-python"));
}

// Within a group of reads a type the hive lacks is asked of it once, yet a key written meanwhile,
// through either root, is read from the hive at once.
TEST(Escritorio, UnTipoQueLaColmenaNoTieneSeVeEnCuantoSeEscribe) {
  CarpetaDeEscritorio d;
  LlenarEscritorio(d);
  PelorinEnEscritorio p(d);
  const LecturasAgrupadas lecturas(p.registro);
  EXPECT_EQ(LeerValorRegistro(p.registro, "text/plain\\shell\\editor\\command"), "editor \"%1\"");
  const struct {
    Clave raiz;
    const char* clave;
    const char* comando;
  } casos[] = {
      {kHkeyClassesRoot, "text/plain\\shell\\editor\\command", "mio \"%1\""},
      {kHkeyLocalMachine, "Software\\Classes\\text/plain\\shell\\visor\\command", "otro \"%1\""},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.clave);
    Clave clave = 0;
    ASSERT_EQ(p.registro.RegCreateKeyA(caso.raiz, caso.clave, clave), kErrorSuccess);
    ASSERT_EQ(p.registro.RegSetValueA(clave, "", kRegSz, caso.comando, static_cast<std::uint32_t>(std::strlen(caso.comando))), kErrorSuccess);
    p.registro.RegCloseKey(clave);
  }
  EXPECT_EQ(LeerValorRegistro(p.registro, "text/plain\\shell\\editor\\command"), "mio \"%1\"");
  EXPECT_EQ(LeerValorRegistro(p.registro, "text/plain\\shell\\visor\\command"), "otro \"%1\"");
}

// An entry the cache names that is no file is no program, and is never waited on: a FIFO would
// block a plain open until someone wrote to it.
TEST(Escritorio, UnaEntradaQueNoEsUnArchivoNoSeAbreNiSeEspera) {
  CarpetaDeEscritorio d;
  d.Poner("sistema/mime/globs2", "50:text/plain:*.txt\n");
  d.Poner("sistema/applications/mimeinfo.cache", "[MIME Cache]\ntext/plain=tuberia.desktop;carpeta.desktop;editor.desktop;\n");
  d.Poner("sistema/applications/editor.desktop", Entrada("Name=Editor\nExec=editor %f\n"));
  ASSERT_EQ(::mkfifo((d.raiz() / "sistema/applications/tuberia.desktop").c_str(), 0600), 0);
  std::filesystem::create_directories(d.raiz() / "sistema/applications/carpeta.desktop");
  PelorinEnEscritorio p(d);
  EXPECT_THAT(p.Programas("txt"), ElementsAre("editor (editor \"%1\")"));
}

// A folder without mimeinfo.cache is listed whole, past a subfolder its user may not open.
TEST(Escritorio, UnaSubcarpetaQueNoSePuedeAbrirNoCortaLaLista) {
  CarpetaDeEscritorio d;
  constexpr int kEntradas = 30;
  for (int i = 0; i < kEntradas; ++i) {
    if (i == kEntradas / 2) std::filesystem::create_directories(d.raiz() / "usuario/applications/privado");
    d.Poner("usuario/applications/e" + std::to_string(i) + ".desktop", Entrada("Name=E\nExec=e %f\n"));
  }
  d.Poner("usuario/applications/privado/oculta.desktop", Entrada("Name=O\nExec=o %f\n"));
  const auto carpeta = d.raiz() / "usuario/applications";
  const std::string informe = ComoOtroUsuario(d.raiz(), [&] {
    if (::chmod((carpeta / "privado").c_str(), 0) != 0) return std::string("chmod");
    xdg::CarpetaDeAplicaciones aplicaciones(carpeta);
    const auto& todas = aplicaciones.Todas();
    return todas.size() == kEntradas ? std::string() : std::to_string(todas.size()) + " entradas de " + std::to_string(kEntradas);
  });
  if (informe == "sin usuario") GTEST_SKIP() << "no hay otro usuario";
  EXPECT_EQ(informe, "");
}

// An id's dashes stand for folders with names: "-editor.desktop" is not editor.desktop.
TEST(Escritorio, UnGuionAlPrincipioDelIdNoEsUnaCarpeta) {
  CarpetaDeEscritorio d;
  d.Poner("sistema/mime/globs2", "50:text/plain:*.txt\n");
  d.Poner("sistema/applications/mimeinfo.cache", "[MIME Cache]\ntext/plain=-editor.desktop;\n");
  d.Poner("sistema/applications/editor.desktop", Entrada("Name=Editor\nExec=editor %f\n"));
  PelorinEnEscritorio p(d);
  EXPECT_THAT(p.Programas("txt"), ElementsAre());
}

// Nor is a shared-mime-info file or a list that is no file: each reads as missing. Should a read
// wait on a FIFO, the test opens the FIFOs' other ends until it is let go, and fails.
TEST(Escritorio, UnArchivoDeTiposQueNoEsUnArchivoNoSeEspera) {
  CarpetaDeEscritorio d;
  d.Poner("sistema/mime/globs2", "50:text/plain:*.txt\n");
  d.Poner("sistema/applications/mimeinfo.cache", "[MIME Cache]\ntext/plain=editor.desktop;\n");
  d.Poner("sistema/applications/editor.desktop", Entrada("Name=Editor\nExec=editor %f\n"));
  std::vector<std::filesystem::path> tuberias;
  for (const char* ruta : {"usuario/mime/globs2", "usuario/mime/aliases", "usuario/mime/subclasses",
                           "usuario/applications/mimeinfo.cache", "config/mimeapps.list", "etc/mimeapps.list"}) {
    tuberias.push_back(d.raiz() / ruta);
    std::filesystem::create_directories(tuberias.back().parent_path());
    ASSERT_EQ(::mkfifo(tuberias.back().c_str(), 0600), 0) << ruta;
  }
  PelorinEnEscritorio p(d);
  auto lineas = std::async(std::launch::async, [&] { return p.Programas("txt"); });
  const bool a_tiempo = lineas.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
  while (lineas.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
    for (const auto& tuberia : tuberias)
      if (const int fd = ::open(tuberia.c_str(), O_WRONLY | O_NONBLOCK); fd >= 0) ::close(fd);
  }
  EXPECT_TRUE(a_tiempo) << "una lectura esperó a una FIFO";
  EXPECT_THAT(lineas.get(), ElementsAre("editor (editor \"%1\")"));
}

// The hive's own type names no MIME type, so the desktop is not read at all: an auto-run
// through it costs no desktop file (reading this desktop's lists would warn).
TEST(Escritorio, UnTipoDeLaColmenaNoLeeElEscritorio) {
  CarpetaDeEscritorio d;
  LlenarEscritorio(d);
  PelorinEnEscritorio p(d);
  ASSERT_EQ(p.colmena->RegSetValueA(kHkeyClassesRoot, ".log", kRegSz, "logfile", 7), 0);
  ASSERT_EQ(p.colmena->RegSetValueA(kHkeyClassesRoot, "logfile\\shell\\open\\command", kRegSz, "visor %1", 8), 0);
  testing::internal::CaptureStderr();
  const auto lineas = p.Programas("log");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_THAT(lineas, ElementsAre("open (visor %1)"));
}

TEST(Escritorio, CatalogoDeLasExtensiones) {
  CarpetaDeEscritorio d;
  LlenarEscritorio(d);
  PelorinEnEscritorio p(d);
  testing::internal::CaptureStderr();
  p.pelorin.CargarExtensiones();
  EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("mimeinfo.cache:5"));
  EXPECT_THAT(p.ventana.List2.lineas(), ElementsAre(".md (text/markdown)", ".png (image/png)", ".py (text/x-python)", ".txt (text/plain)"));
}

// ---- mimeapps.list edits

TEST(Mimeapps, SeCambiaUnaEntradaYSeGuardaLoDemas) {
  const std::string texto =
      "# mis asociaciones\n"
      "[Added Associations]\n"
      "text/plain=otro.desktop;\n"
      "\n"
      "[Default Applications]\n"
      "image/png=feh.desktop;\n"
      "Text/Plain = mousepad.desktop;\n"
      "application/pdf=mupdf.desktop;\n"
      "\n"
      "[Otra]\n"
      "x=y\n";
  const struct {
    const char* nombre;
    std::string texto;
    std::optional<std::string> valor;
    std::string esperado;
  } casos[] = {
      {"cambia en su sitio", texto, "pelorin.desktop;mousepad.desktop;",
       "# mis asociaciones\n[Added Associations]\ntext/plain=otro.desktop;\n\n[Default Applications]\nimage/png=feh.desktop;\n"
       "text/plain=pelorin.desktop;mousepad.desktop;\napplication/pdf=mupdf.desktop;\n\n[Otra]\nx=y\n"},
      {"quita", texto, std::nullopt,
       "# mis asociaciones\n[Added Associations]\ntext/plain=otro.desktop;\n\n[Default Applications]\nimage/png=feh.desktop;\n"
       "application/pdf=mupdf.desktop;\n\n[Otra]\nx=y\n"},
      {"nueva al final del grupo", "[Default Applications]\nimage/png=feh.desktop;\n\n[Otra]\n", "pelorin.desktop;",
       "[Default Applications]\nimage/png=feh.desktop;\ntext/plain=pelorin.desktop;\n\n[Otra]\n"},
      {"sin grupo", "[Otra]\nx=y", "pelorin.desktop;", "[Otra]\nx=y\n\n[Default Applications]\ntext/plain=pelorin.desktop;\n"},
      {"archivo vacio", "", "pelorin.desktop;", "[Default Applications]\ntext/plain=pelorin.desktop;\n"},
      {"fin de linea de windows", "[Default Applications]\r\ntext/plain=a.desktop;\r\n", "b.desktop;",
       "[Default Applications]\r\ntext/plain=b.desktop;\r\n"},
      {"duplicadas se quedan en una", "[Default Applications]\ntext/plain=a;\ntext/plain=b;\n", "c;",
       "[Default Applications]\ntext/plain=c;\n"},
      {"quitar lo que no esta no cambia nada", "[Otra]\r\nx", std::nullopt, "[Otra]\r\nx"},
      // The readers take a type's line from any group of defaults: one line is left, in the first.
      {"en un segundo grupo", "[Default Applications]\nimage/png=feh;\n[Otra]\n[Default Applications]\ntext/plain=a;\n", "c;",
       "[Default Applications]\nimage/png=feh;\ntext/plain=c;\n[Otra]\n[Default Applications]\n"},
      {"en los dos grupos", "[Default Applications]\ntext/plain=a;\n[Default Applications]\ntext/plain=b;\n", "c;",
       "[Default Applications]\ntext/plain=c;\n[Default Applications]\n"},
      // A group of defaults the removal empties goes, with the blank line before it at the end.
      {"quita de los dos grupos, que quedan vacios", "[Default Applications]\ntext/plain=a;\n[Default Applications]\ntext/plain=b;\n",
       std::nullopt, ""},
      {"el grupo vacio al final se va con la linea en blanco de antes",
       "[Otra]\nx=y\n\n[Default Applications]\ntext/plain=p;\n", std::nullopt, "[Otra]\nx=y\n"},
      {"el grupo vacio en medio se va con sus lineas en blanco",
       "[Otra]\nx=y\n\n[Default Applications]\ntext/plain=p;\n\n[Mas]\nz=w\n", std::nullopt, "[Otra]\nx=y\n\n[Mas]\nz=w\n"},
      {"un grupo con un comentario se queda", "[Default Applications]\n# mio\ntext/plain=p;\n", std::nullopt,
       "[Default Applications]\n# mio\n"},
      {"un grupo que ya estaba vacio se queda", "[Default Applications]\n\n[Default Applications]\ntext/plain=p;\n", std::nullopt,
       "[Default Applications]\n"},
      {"fin de linea de windows al quitar", "[Otra]\r\nx=y\r\n\r\n[Default Applications]\r\ntext/plain=p;\r\n", std::nullopt,
       "[Otra]\r\nx=y\r\n"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    EXPECT_EQ(xdg::PonerPredeterminada(caso.texto, "text/plain", caso.valor), caso.esperado);
  }
  EXPECT_EQ(xdg::LeerPredeterminada(texto, "text/plain"), "mousepad.desktop;");
  EXPECT_EQ(xdg::LeerPredeterminada(texto, "text/html"), std::nullopt);
}

// ---- Asociar and Desasociar on the desktop

TEST(AsociarEnElEscritorio, PoneAPelorinYDevuelveLoQueHabia) {
  CarpetaDeEscritorio d;
  LlenarEscritorio(d);
  const std::string antes = "# mio\n[Default Applications]\ntext/plain=mousepad.desktop;\nimage/png=feh.desktop;\n";
  d.Poner("config/mimeapps.list", antes);
  PelorinEnEscritorio p(d);
  p.pelorin.sExtension = "txt";
  p.pelorin.cmdAsociar_Click();
  p.pelorin.cmdAsociar_Click();  // twice changes nothing more
  EXPECT_EQ(d.Leer("config/mimeapps.list"),
            "# mio\n[Default Applications]\ntext/plain=pelorin.desktop;mousepad.desktop;\nimage/png=feh.desktop;\n");
  const std::string entrada = d.Leer("usuario/applications/pelorin.desktop");
  EXPECT_THAT(entrada, HasSubstr("\nExec=\"/opt/Mis Programas/pelorin\" %f\n"));
  EXPECT_THAT(entrada, HasSubstr("\nMimeType=text/plain;\n"));
  // The note lies outside Software\Classes, so it is never a file type or a verb.
  EXPECT_EQ(LeerValorRegistro(p.registro, "text/plain\\shell"), "Ejecutar_con_Pelorin");
  // Stored as a string is: with its NUL, so an export shows it as one.
  {
    Clave clave = 0;
    ASSERT_EQ(p.colmena->RegOpenKeyA(kHkeyCurrentUser, "Software\\Pelorin\\Escritorio\\text/plain", clave), 0);
    const ClaveAbierta nota(*p.colmena, clave);
    ValorDeClave valor;
    ASSERT_EQ(p.colmena->LeerValor(clave, "anterior", valor), 0);
    EXPECT_EQ(valor.datos, std::string("mousepad.desktop;\0", 18));
  }

  p.pelorin.sExtension = "md";
  p.pelorin.cmdAsociar_Click();
  EXPECT_THAT(d.Leer("usuario/applications/pelorin.desktop"), HasSubstr("\nMimeType=text/plain;text/markdown;\n"));
  p.pelorin.cmdDesasociar_Click();
  p.pelorin.sExtension = "txt";
  p.pelorin.cmdDesasociar_Click();
  EXPECT_EQ(d.Leer("config/mimeapps.list"), antes);
  EXPECT_FALSE(std::filesystem::exists(d.raiz() / "usuario/applications/pelorin.desktop"));
  // The desktop's default shows again, not the "open" Desasociar leaves.
  EXPECT_EQ(LeerValorRegistro(p.registro, "text/plain\\shell"), "visor");
  EXPECT_THAT(NombresDeSubclaves(p.registro, [&] {
                Clave clave = 0;
                p.colmena->RegOpenKeyA(kHkeyCurrentUser, "Software\\Pelorin", clave);
                return clave;
              }()),
              ElementsAre("Escritorio"));
}

// What the user made of the default after Asociar: Desasociar gives the noted one back only
// while Pelorin still comes first, as Asociar left it; otherwise it takes Pelorin out alone. A
// default that named Pelorin before any note was taken (a hive made anew, or one that could not
// be written at the first Asociar) is noted without Pelorin, so Desasociar takes it out.
TEST(AsociarEnElEscritorio, LoQueElUsuarioEligioDespuesSeQueda) {
  const struct {
    const char* nombre;
    const char* antes;                   // the line before Asociar
    std::optional<std::string> despues;  // the line after Asociar; nothing: as Asociar left it
    std::optional<std::string> al_final;
  } casos[] = {
      {"sin tocar", "mousepad.desktop;", std::nullopt, "mousepad.desktop;"},
      {"otro programa", "mousepad.desktop;", "kate.desktop;", "kate.desktop;"},
      {"otro programa antes de Pelorin", "mousepad.desktop;", "kate.desktop;pelorin.desktop;mousepad.desktop;",
       "kate.desktop;mousepad.desktop;"},
      {"Pelorin solo", "mousepad.desktop;", "pelorin.desktop;", "mousepad.desktop;"},
      {"ya nombraba a Pelorin", "pelorin.desktop;mousepad.desktop;", std::nullopt, "mousepad.desktop;"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    CarpetaDeEscritorio d;
    LlenarEscritorio(d);
    d.Poner("config/mimeapps.list", std::string("[Default Applications]\ntext/plain=") + caso.antes + "\n");
    PelorinEnEscritorio p(d);
    p.pelorin.sExtension = "txt";
    p.pelorin.cmdAsociar_Click();
    if (caso.despues)
      d.Poner("config/mimeapps.list", xdg::PonerPredeterminada(d.Leer("config/mimeapps.list"), "text/plain", caso.despues));
    p.pelorin.cmdDesasociar_Click();
    EXPECT_EQ(xdg::LeerPredeterminada(d.Leer("config/mimeapps.list"), "text/plain"), caso.al_final);
  }
}

// A mimeapps.list without the type's default, or without any, comes back byte for byte; one
// that Asociar made goes again.
TEST(AsociarEnElEscritorio, DesasociarDevuelveElArchivoComoEra) {
  const struct {
    const char* nombre;
    std::optional<std::string> antes;  // nothing: no file
  } casos[] = {
      {"sin archivo", std::nullopt},
      {"sin grupo de predeterminadas", "# mio\n[Added Associations]\ntext/plain=otro.desktop;\n"},
      {"con fines de linea de windows", "[Added Associations]\r\ntext/plain=otro.desktop;\r\n"},
      {"con el grupo, sin el tipo", "[Default Applications]\nimage/png=feh.desktop;\n\n[Otra]\nx=y\n"},
      {"con el grupo al final, sin el tipo", "[Otra]\nx=y\n\n[Default Applications]\nimage/png=feh.desktop;\n"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    CarpetaDeEscritorio d;
    LlenarEscritorio(d);
    const auto ruta = d.raiz() / "config/mimeapps.list";
    std::filesystem::remove(ruta);
    if (caso.antes) d.Poner("config/mimeapps.list", *caso.antes);
    PelorinEnEscritorio p(d);
    p.pelorin.sExtension = "md";
    p.pelorin.cmdAsociar_Click();
    ASSERT_EQ(xdg::LeerPredeterminada(d.Leer("config/mimeapps.list"), "text/markdown"), "pelorin.desktop;");
    p.pelorin.cmdDesasociar_Click();
    ASSERT_EQ(std::filesystem::exists(ruta), caso.antes.has_value());
    if (caso.antes) {
      EXPECT_EQ(d.Leer("config/mimeapps.list"), *caso.antes);
    }
  }
}

TEST(AsociarEnElEscritorio, SinEntradaAnteriorLaQuitaAlDesasociar) {
  CarpetaDeEscritorio d;
  LlenarEscritorio(d);
  PelorinEnEscritorio p(d);
  p.pelorin.sExtension = "md";
  p.pelorin.cmdAsociar_Click();
  EXPECT_EQ(xdg::LeerPredeterminada(d.Leer("config/mimeapps.list"), "text/markdown"), "pelorin.desktop;");
  p.pelorin.cmdDesasociar_Click();
  EXPECT_EQ(xdg::LeerPredeterminada(d.Leer("config/mimeapps.list"), "text/markdown"), std::nullopt);
  EXPECT_THAT(d.Leer("config/mimeapps.list"), HasSubstr("basura\n[Removed Associations]\ntext/plain=quitado.desktop;\n"));
}

// The desktop reads text/xml's default line as application/xml's, and the first such line
// chooses: Pelorin goes first in each, and each is put back as it was.
TEST(AsociarEnElEscritorio, TambienEnLasLineasDeLosAliasDelTipo) {
  CarpetaDeEscritorio d;
  LlenarEscritorioConAlias(d);
  const std::string antes = d.Leer("config/mimeapps.list");
  PelorinEnEscritorio p(d);
  p.pelorin.sExtension = "xml";
  p.pelorin.cmdAsociar_Click();
  EXPECT_EQ(d.Leer("config/mimeapps.list"),
            "[Added Associations]\ntext/xml=agregado.desktop;\n"
            "[Default Applications]\ntext/xml=pelorin.desktop;navegador.desktop;\napplication/xml=pelorin.desktop;xmlapp.desktop;\n"
            "application/x-hija=navegador.desktop;\n");
  EXPECT_THAT(d.Leer("usuario/applications/pelorin.desktop"), HasSubstr("\nMimeType=application/xml;\n"));
  EXPECT_EQ(LeerValorRegistro(p.registro, "application/xml\\shell"), "Ejecutar_con_Pelorin");
  p.pelorin.cmdDesasociar_Click();
  EXPECT_EQ(d.Leer("config/mimeapps.list"), antes);
}

// Places that cannot be written whoever runs the test, root too: a folder where the entry goes,
// a file where a folder goes.
TEST(AsociarEnElEscritorio, LoQueNoSePuedeEscribirQuedaComoEstabaYLaColmenaSeEscribe) {
  CarpetaDeEscritorio d;
  LlenarEscritorio(d);
  std::filesystem::create_directories(d.raiz() / "usuario/applications/pelorin.desktop");
  PelorinEnEscritorio p(d);
  const std::string antes = d.Leer("config/mimeapps.list");
  p.pelorin.sExtension = "txt";
  testing::internal::CaptureStderr();
  p.pelorin.cmdAsociar_Click();
  EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("pelorin.desktop"));
  EXPECT_EQ(d.Leer("config/mimeapps.list"), antes);
  EXPECT_EQ(LeerValorRegistro(p.registro, "text/plain\\shell"), "Ejecutar_con_Pelorin");

  auto carpetas = d.Carpetas();
  d.Poner("no-carpeta", "");
  carpetas.config_del_usuario = d.raiz() / "no-carpeta" / "config";
  carpetas.datos_del_usuario = d.raiz() / "otro-usuario";
  EscritorioXdg sin_config(*p.colmena, carpetas, "/opt/pelorin");
  testing::internal::CaptureStderr();
  sin_config.AsociacionCambiada("text/markdown", true);
  EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("no-carpeta"));
  EXPECT_EQ(d.Leer("no-carpeta"), "");
  // The entry went in, so Desasociar has what to take back.
  EXPECT_THAT(d.Leer("otro-usuario/applications/pelorin.desktop"), HasSubstr("MimeType=text/markdown;"));
}

// The note of what Asociar replaced goes to the hive; one the hive will not take (another process
// writing it past the wait) is carried past, mimeapps.list changed all the same, and said once.
TEST(AsociarEnElEscritorio, UnaNotaQueNoSeGuardaSeDiceUnaVez) {
  CarpetaDeEscritorio d;
  LlenarEscritorio(d);
  d.Poner("config/mimeapps.list", "[Default Applications]\ntext/plain=mousepad.desktop;\ntext/markdown=kate.desktop;\n");
  const auto ruta = d.raiz() / "colmena" / "registro.db";
  std::string error;
  auto nuestra = Colmena::Abrir(ruta, error, std::chrono::milliseconds(50));
  ASSERT_EQ(error, "");
  auto otra = Colmena::Abrir(ruta, error);
  ASSERT_EQ(error, "");
  EscritorioXdg en_el_escritorio(*nuestra, d.Carpetas(), "/opt/pelorin");
  std::string avisos;
  ASSERT_EQ(otra->EnTransaccion([&] {
    testing::internal::CaptureStderr();
    en_el_escritorio.AsociacionCambiada("text/plain", true);
    en_el_escritorio.AsociacionCambiada("text/markdown", true);
    avisos = testing::internal::GetCapturedStderr();
    return true;
  }),
            0);
  EXPECT_EQ(avisos, "pelorin: " + ruta.string() +
                        ": no se puede guardar la nota de lo que Asociar cambió en mimeapps.list, que Desasociar "
                        "devuelve: otro proceso está escribiendo en la colmena (estado 170)\n");
  EXPECT_EQ(d.Leer("config/mimeapps.list"),
            "[Default Applications]\ntext/plain=pelorin.desktop;mousepad.desktop;\n"
            "text/markdown=pelorin.desktop;kate.desktop;\n");
}

TEST(AsociarEnElEscritorio, UnTipoQueNoEsMimeNoTocaElEscritorio) {
  CarpetaDeEscritorio d;
  LlenarEscritorio(d);
  PelorinEnEscritorio p(d);
  Clave clave = 0;
  ASSERT_EQ(p.colmena->RegCreateKeyA(kHkeyClassesRoot, ".txt", clave), 0);
  p.colmena->RegSetValueA(clave, "", kRegSz, "txtfile", 7);
  p.colmena->RegCloseKey(clave);
  const std::string antes = d.Leer("config/mimeapps.list");
  p.pelorin.sExtension = "txt";
  p.pelorin.cmdAsociar_Click();
  EXPECT_EQ(d.Leer("config/mimeapps.list"), antes);
  EXPECT_FALSE(std::filesystem::exists(d.raiz() / "usuario/applications/pelorin.desktop"));
}

TEST(AsociarEnElEscritorio, EntradaPropiaConRutasRaras) {
  EXPECT_THAT(TextoDeLaEntradaPropia("/a b/c\"d$e\\f%g/pelorin", {"text/plain"}).value_or(""),
              HasSubstr("\nExec=\"/a b/c\\\\\"d\\\\$e\\\\\\\\f%%g/pelorin\" %f\n"));
  EXPECT_THAT(TextoDeLaEntradaPropia("/usr/bin/pelorin%", {"text/plain"}).value_or(""), HasSubstr("\nExec=/usr/bin/pelorin%% %f\n"));
  EXPECT_EQ(TextoDeLaEntradaPropia("/a\nb/pelorin", {"text/plain"}), std::nullopt);
}

}  // namespace
}  // namespace pelorin::prueba
