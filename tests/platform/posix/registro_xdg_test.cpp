// The desktop's file types seen through the registry Pelorin reads: the mime-apps rules on a
// small desktop of the test's own, types by their aliases and parents, the merge with the hive,
// and desktop files that are no files.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "helpers/pelorin_en_escritorio.h"
#include "launch/ajustes_de_pelorin.h"
#include "registry/ayudantes.h"

namespace pelorin::prueba {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

TEST(RegistroXdg, ProgramasDeUnTipoPorLasReglasDeMimeApps) {
  CarpetaDeEscritorio d;
  LlenarEscritorio(d);
  PelorinEnEscritorio p(d);
  testing::internal::CaptureStderr();
  const auto lineas = p.Programas("txt");
  const std::string avisos = testing::internal::GetCapturedStderr();
  // Added first; then the folder's own entries, without the deleted, the missing, the unusable
  // and the removed one; NoDisplay still opens its types; kde/sub.desktop is kde-sub, and runs
  // in a terminal. Each is listed by its Name in the user's language, in the order of the ids.
  EXPECT_THAT(lineas, ElementsAre("Agregado (agregado \"%1\")", "Editor de textos (editor %*)",
                                  "Sub (x-terminal-emulator -e sub \"%1\")", "Visor (visor --title Visor \"%1\")"));
  // The first installed default of the most important list that names one.
  EXPECT_EQ(p.ventana.List1.Seleccionado(), 3);
  EXPECT_EQ(LeerValorRegistro(p.registro, "text/plain\\shell\\editor"), "Editor de textos");
  EXPECT_THAT(avisos, HasSubstr("malo.desktop"));
  EXPECT_THAT(avisos, HasSubstr("config/mimeapps.list:3"));
  // File mode reads only the entries its type names.
  EXPECT_THAT(avisos, Not(HasSubstr("roto.desktop")));
}

// Pelorin's own entries (the one Asociar writes, the package's, and the package's second one)
// are never among a file's programs, nor its default, wherever they lie and whatever names them.
TEST(RegistroXdg, LasEntradasDePelorinNoSonProgramas) {
  CarpetaDeEscritorio d;
  LlenarEscritorio(d);
  for (const char* id : {"pelorin", "pelorin.elegir"}) {
    const std::string entrada = Entrada(std::string("Name=") + id + "\nExec=" + id + " %F\nNoDisplay=true\n" +
                                        "MimeType=text/plain;application/octet-stream;\n");
    d.Poner(std::string("usuario/applications/") + id + ".desktop", entrada);
    d.Poner(std::string("sistema/applications/") + id + ".desktop", entrada);
  }
  d.Poner("sistema/applications/mimeinfo.cache",
          std::string(kMimeinfo) + "application/octet-stream=pelorin.elegir.desktop;pelorin.desktop;\n");
  d.Poner("config/mimeapps.list",
          "[Default Applications]\ntext/plain=pelorin.elegir.desktop;pelorin.desktop;\n"
          "[Added Associations]\ntext/plain=pelorin.elegir.desktop;agregado.desktop;\n");
  d.Poner("config/xfce-mimeapps.list", "");
  PelorinEnEscritorio p(d);
  EXPECT_THAT(p.Programas("txt"), ElementsAre("Agregado (agregado \"%1\")", "Editor de textos (editor %*)",
                                              "Sub (x-terminal-emulator -e sub \"%1\")", "Quitado (quitado \"%1\")",
                                              "Visor (visor --title Visor \"%1\")"));
  EXPECT_EQ(LeerValorRegistro(p.registro, "text/plain\\shell"), "visor");
}

// A list takes associations away from the entries of its own folder and later ones only: the
// user's own entry keeps its type.
TEST(RegistroXdg, UnaListaSoloQuitaEnSuCarpetaYLasSiguientes) {
  CarpetaDeEscritorio d;
  LlenarEscritorio(d);
  PelorinEnEscritorio p(d);
  EXPECT_THAT(p.Programas("png"), ElementsAre("Propio (propio \"%1\")"));
}

// A type with no program of its own gets those of the types it is a kind of, nearest first, and
// the nearest default: text/x-python is an application/x-script, and as text/* a text/plain.
TEST(RegistroXdg, LosProgramasDeLosTiposPadre) {
  CarpetaDeEscritorio d;
  LlenarEscritorio(d);
  PelorinEnEscritorio p(d);
  EXPECT_THAT(p.Programas("py"),
              ElementsAre("Agregado (agregado \"%1\")", "Editor de textos (editor %*)",
                          "Sub (x-terminal-emulator -e sub \"%1\")", "Visor (visor --title Visor \"%1\")"));
  EXPECT_EQ(LeerValorRegistro(p.registro, "text/x-python\\shell"), "kde-sub");
}

// Entries, cache lines, lists and subclasses that name an alias are about its type; the type's
// parents, application/octet-stream last, add their programs; a default set for a type may be a
// parent's program, and comes before the type's own most preferred.
TEST(RegistroXdg, LosAliasSonSuTipo) {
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
              ElementsAre(".gz", ".hija", ".ico", ".sola", ".xml", "application/gzip", "application/octet-stream",
                          "application/x-hija", "application/x-sola", "application/xml", "image/vnd.microsoft.icon",
                          "inode/directory"));
  // Folders are no stream of bytes.
  EXPECT_EQ(LeerValorRegistro(p.registro, "inode/directory\\shell"), "carpetas");
  Clave carpetas = 0;
  ASSERT_EQ(p.registro.RegOpenKeyA(kHkeyClassesRoot, "inode/directory\\shell", carpetas), 0);
  EXPECT_THAT(NombresDeSubclaves(p.registro, carpetas), ElementsAre("carpetas"));
  p.registro.RegCloseKey(carpetas);
}

TEST(RegistroXdg, UnaListaDelEscritorioActualEligeAntes) {
  CarpetaDeEscritorio d;
  LlenarEscritorio(d);
  PelorinEnEscritorio p(d, {"xfce"});
  p.Programas("txt");
  EXPECT_EQ(p.ventana.List1.Seleccionado(), 1);
}

TEST(RegistroXdg, LaColmenaSeSumaYManda) {
  CarpetaDeEscritorio d;
  LlenarEscritorio(d);
  PelorinEnEscritorio p(d);
  p.pelorin.sExtension = "txt";
  p.pelorin.cmdAsociar_Click();
  // The hive's own verb keeps its key name.
  EXPECT_THAT(p.Programas("txt"),
              ElementsAre("Agregado (agregado \"%1\")", "Editor de textos (editor %*)",
                          "Ejecutar_con_Pelorin (\"/opt/Mis Programas/pelorin\" \"%1\")",
                          "Sub (x-terminal-emulator -e sub \"%1\")", "Visor (visor --title Visor \"%1\")"));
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

// Programs named alike, without a usable name, or like one of the hive's verbs, on one type.
void LlenarNombres(const CarpetaDeEscritorio& d) {
  d.Poner("sistema/mime/globs2", "50:text/x-nom:*.nom\n");
  d.Poner("sistema/applications/mimeinfo.cache",
          "[MIME Cache]\ntext/x-nom=a.mousepad.desktop;b.mousepad.desktop;abrir-con.desktop;sinnombre.desktop;"
          "vacio.desktop;control.desktop;visor.desktop;\n");
  d.Poner("sistema/applications/a.mousepad.desktop", Entrada("Name=Mousepad\nExec=mousepad %f\n"));
  d.Poner("sistema/applications/b.mousepad.desktop", Entrada("Name=Mousepad\nExec=mousepad-otro %f\n"));
  d.Poner("sistema/applications/abrir-con.desktop", Entrada("Name=Abrir\nExec=abrir %f\n"));
  d.Poner("sistema/applications/sinnombre.desktop", Entrada("Exec=sinnombre --title %c %f\n"));
  d.Poner("sistema/applications/vacio.desktop", Entrada("Name=   \nName[es]=\nExec=vacio %f\n"));
  d.Poner("sistema/applications/control.desktop", Entrada("Name=Uno\\nDos\nExec=control %f\n"));
  d.Poner("sistema/applications/visor.desktop", Entrada("Name=Visor\nName[es]=Visor de notas\nExec=visor %f\n"));
  d.Poner("config/mimeapps.list", "[Default Applications]\ntext/x-nom=b.mousepad.desktop;\n");
}

// Two programs of one name are told apart by their desktop ids, so is one named as a verb of the
// hive (which keeps its key name), and one with no name a list can show goes by its id; the
// default, the remembered choice and type-ahead find them as before.
TEST(RegistroXdg, LosProgramasSeVenPorSuNombre) {
  CarpetaDeEscritorio d;
  LlenarNombres(d);
  PelorinEnEscritorio p(d);
  ASSERT_EQ(p.colmena->RegSetValueA(kHkeyClassesRoot, "text/x-nom\\shell\\abrir\\command", kRegSz, "otro %1", 7), 0);
  EXPECT_THAT(p.Programas("nom"),
              ElementsAre("Mousepad [a.mousepad] (mousepad \"%1\")", "abrir (otro %1)",
                          "Abrir [abrir-con] (abrir \"%1\")", "Mousepad [b.mousepad] (mousepad-otro \"%1\")",
                          "control (control \"%1\")", "sinnombre (sinnombre --title sinnombre \"%1\")",
                          "vacio (vacio \"%1\")", "Visor de notas (visor \"%1\")"));
  EXPECT_EQ(p.ventana.List1.Seleccionado(), 3);
  EXPECT_EQ(LeerValorRegistro(p.registro, "text/x-nom\\shell\\sinnombre"), "sinnombre");

  // A choice is remembered by its command line, as before names were shown.
  p.ajustes.valores[{std::string(kAplicacion), "nom", "Programa"}] = "mousepad \"%1\"";
  p.Programas("nom");
  EXPECT_EQ(p.ventana.List1.Seleccionado(), 0);
  p.ventana.List1.Seleccionar(7);
  p.pelorin.cmdGuardarSelec_Click();
  EXPECT_EQ((p.ajustes.valores[{std::string(kAplicacion), "nom", "Programa"}]), "visor \"%1\"");

  // Type-ahead reaches a program by the text it is shown by: each row typed a character every
  // 100 ms, two seconds after the one before.
  const struct {
    const char* tecleado;
    int linea;
  } filas[] = {{"visor d", 7}, {"mousepad [b", 3}, {"abrir [", 2}, {"s", 5}, {"m", 0}};
  p.ventana.List1.Seleccionar(0);
  BusquedaAlTeclear::Instante cuando{};
  for (const auto& fila : filas) {
    SCOPED_TRACE(fila.tecleado);
    cuando += std::chrono::seconds(2);
    for (const char* c = fila.tecleado; *c != '\0'; ++c) {
      p.ventana.CaracterEnLista(disposicion::List1, std::string_view(c, 1), cuando, p.pelorin);
      cuando += std::chrono::milliseconds(100);
    }
    EXPECT_EQ(p.ventana.List1.Seleccionado(), fila.linea);
  }
}

// Within a group of reads a type the hive lacks is asked of it once, yet a key written meanwhile,
// through either root, is read from the hive at once.
TEST(RegistroXdg, UnTipoQueLaColmenaNoTieneSeVeEnCuantoSeEscribe) {
  CarpetaDeEscritorio d;
  LlenarEscritorio(d);
  PelorinEnEscritorio p(d);
  const LecturasAgrupadas lecturas(p.registro);
  EXPECT_EQ(LeerValorRegistro(p.registro, "text/plain\\shell\\editor\\command"), "editor %*");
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
    ASSERT_EQ(
        p.registro.RegSetValueA(clave, "", kRegSz, caso.comando, static_cast<std::uint32_t>(std::strlen(caso.comando))),
        kErrorSuccess);
    p.registro.RegCloseKey(clave);
  }
  EXPECT_EQ(LeerValorRegistro(p.registro, "text/plain\\shell\\editor\\command"), "mio \"%1\"");
  EXPECT_EQ(LeerValorRegistro(p.registro, "text/plain\\shell\\visor\\command"), "otro \"%1\"");
}

// An entry the cache names that is no file is no program, and is never waited on: a FIFO would
// block a plain open until someone wrote to it.
TEST(RegistroXdg, UnaEntradaQueNoEsUnArchivoNoSeAbreNiSeEspera) {
  CarpetaDeEscritorio d;
  d.Poner("sistema/mime/globs2", "50:text/plain:*.txt\n");
  d.Poner("sistema/applications/mimeinfo.cache",
          "[MIME Cache]\ntext/plain=tuberia.desktop;carpeta.desktop;editor.desktop;\n");
  d.Poner("sistema/applications/editor.desktop", Entrada("Name=Editor\nExec=editor %f\n"));
  ASSERT_EQ(::mkfifo((d.raiz() / "sistema/applications/tuberia.desktop").c_str(), 0600), 0);
  std::filesystem::create_directories(d.raiz() / "sistema/applications/carpeta.desktop");
  PelorinEnEscritorio p(d);
  EXPECT_THAT(p.Programas("txt"), ElementsAre("Editor (editor \"%1\")"));
}

// An id's dashes stand for folders with names: "-editor.desktop" is not editor.desktop.
TEST(RegistroXdg, UnGuionAlPrincipioDelIdNoEsUnaCarpeta) {
  CarpetaDeEscritorio d;
  d.Poner("sistema/mime/globs2", "50:text/plain:*.txt\n");
  d.Poner("sistema/applications/mimeinfo.cache", "[MIME Cache]\ntext/plain=-editor.desktop;\n");
  d.Poner("sistema/applications/editor.desktop", Entrada("Name=Editor\nExec=editor %f\n"));
  PelorinEnEscritorio p(d);
  EXPECT_THAT(p.Programas("txt"), ElementsAre());
}

// Nor is a shared-mime-info file or a list that is no file: each reads as missing. Should a read
// wait on a FIFO, the test opens the FIFOs' other ends until it is let go, and fails.
TEST(RegistroXdg, UnArchivoDeTiposQueNoEsUnArchivoNoSeEspera) {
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
  EXPECT_THAT(lineas.get(), ElementsAre("Editor (editor \"%1\")"));
}

// The hive's own type names no MIME type, so the desktop is not read at all: an auto-run
// through it costs no desktop file (reading this desktop's lists would warn).
TEST(RegistroXdg, UnTipoDeLaColmenaNoLeeElEscritorio) {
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

TEST(RegistroXdg, CatalogoDeLasExtensiones) {
  CarpetaDeEscritorio d;
  LlenarEscritorio(d);
  PelorinEnEscritorio p(d);
  testing::internal::CaptureStderr();
  p.pelorin.CargarExtensiones();
  EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("mimeinfo.cache:5"));
  EXPECT_THAT(p.ventana.List2.lineas(),
              ElementsAre(".md (text/markdown)", ".png (image/png)", ".py (text/x-python)", ".txt (text/plain)"));
}

}  // namespace
}  // namespace pelorin::prueba
