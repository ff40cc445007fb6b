// The desktop view and Asociar on this Debian system's real shared-mime-info and desktop entries,
// checked against the desktop's own tools: xdg-mime must name the default Pelorin shows, and
// after Asociar, gio open must start Pelorin (here with an auto-run choice that starts the argv
// helper, and no display), with the chooser offered beside it. The user's own folders are private
// to the test.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "fakes/procesos_falsos.h"
#include "fakes/sistema_falso.h"
#include "launch/ajustes_de_pelorin.h"
#include "model/modelo_de_ventana.h"
#include "platform/posix/ajustes_colmena.h"
#include "platform/posix/escritorio_xdg.h"
#include "platform/posix/registro_xdg.h"
#include "registry/ayudantes.h"
#include "state/pelorin.h"
#include "tools/proceso.h"

namespace pelorin::prueba {
namespace {

using ::testing::Contains;

class EnDebian : public ::testing::Test {
 protected:
  EnDebian() {
    variables_ = {{"HOME", (carpeta_.ruta() / "casa").string()},
                  {"XDG_CONFIG_HOME", (carpeta_.ruta() / "config").string()},
                  {"XDG_DATA_HOME", (carpeta_.ruta() / "datos").string()},
                  {"XDG_DATA_DIRS", "/usr/local/share:/usr/share"},
                  {"XDG_CONFIG_DIRS", "/etc/xdg"},
                  {"XDG_CURRENT_DESKTOP", ""},
                  {"DISPLAY", ""},
                  {"DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent"},
                  {"PELORIN_ARGV_SALIDA", (carpeta_.ruta() / "argv").string()}};
    carpetas_ = xdg::CarpetasDelEntorno([this](const char* nombre) -> const char* {
      const auto variable = variables_.find(nombre);
      return variable == variables_.end() ? nullptr : variable->second.c_str();
    });
    std::string error;
    colmena_ = Colmena::Abrir(carpetas_.config_del_usuario / "pelorin" / "registro.db", error);
    EXPECT_TRUE(error.empty()) << error;
    datos_ = std::make_unique<xdg::DatosXdg>(carpetas_, xdg::Idioma{});
    vista_ = std::make_unique<xdg::ClavesXdg>(*datos_);
    registro_ = std::make_unique<RegistroXdg>(*colmena_, *vista_);
  }

  Salida Correr(std::vector<std::string> argumentos) {
    std::vector<std::string> cambios;
    for (const auto& [nombre, valor] : variables_) cambios.push_back(nombre + "=" + valor);
    return Proceso(carpeta_, std::move(argumentos), cambios).Esperar();
  }
  std::string Predeterminada(const std::string& tipo) {
    auto salida = Correr({"/usr/bin/xdg-mime", "query", "default", tipo}).salida;
    while (!salida.empty() && salida.back() == '\n') salida.pop_back();
    return salida;
  }
  // What gio (the file managers' library) makes of a type, aliases and parents read: its default
  // (empty when none) and its registered applications.
  struct DeGio {
    std::string predeterminada;
    std::vector<std::string> registradas;
  };
  DeGio Gio(const std::string& tipo) {
    const auto salida = Correr({"/usr/bin/gio", "mime", tipo}).salida;
    DeGio gio;
    std::istringstream lineas(salida);
    bool registradas = false;
    for (std::string linea; std::getline(lineas, linea);) {
      if (linea.starts_with("Default application"))
        gio.predeterminada = linea.substr(linea.rfind(": ") + 2);
      else if (linea.starts_with("Registered applications"))
        registradas = true;
      else if (!linea.starts_with("\t"))
        registradas = false;
      else if (registradas)
        gio.registradas.push_back(linea.substr(1));
    }
    return gio;
  }
  void PonerMimeapps(const std::string& texto) {
    std::filesystem::create_directories(carpetas_.config_del_usuario);
    std::ofstream(carpetas_.config_del_usuario / "mimeapps.list") << texto;
  }

  CarpetaTemporal carpeta_;
  std::map<std::string, std::string> variables_;
  xdg::CarpetasXdg carpetas_;
  std::unique_ptr<Colmena> colmena_;
  std::unique_ptr<xdg::DatosXdg> datos_;
  std::unique_ptr<xdg::ClavesXdg> vista_;
  std::unique_ptr<RegistroXdg> registro_;
};

TEST_F(EnDebian, LosTiposYSusProgramasSonLosDelEscritorio) {
  const struct {
    const char* extension;
    const char* tipo;
    const char* verbo;  // one of the type's programs, from a package the scripts install
  } casos[] = {
      {".txt", "text/plain", "org.xfce.mousepad"},
      {".pdf", "application/pdf", "mupdf"},
      {".png", "image/png", "feh"},
      {".JPG", "image/jpeg", "feh"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.extension);
    EXPECT_EQ(LeerValorRegistro(*registro_, caso.extension), caso.tipo);
    Clave shell = 0;
    ASSERT_EQ(registro_->RegOpenKeyA(kHkeyClassesRoot, std::string(caso.tipo) + "\\shell", shell), 0);
    const ClaveAbierta abierta(*registro_, shell);
    EXPECT_THAT(NombresDeSubclaves(*registro_, shell), Contains(caso.verbo));
    EXPECT_EQ(LeerValorRegistro(*registro_, std::string(caso.tipo) + "\\shell") + ".desktop",
              Predeterminada(caso.tipo));
  }
  EXPECT_EQ(LeerValorRegistro(*registro_, "text/plain\\shell\\org.xfce.mousepad\\command"), "mousepad %*");
  // C source is text: vim names it, and mousepad opens it as text/plain.
  ASSERT_EQ(LeerValorRegistro(*registro_, ".c"), "text/x-csrc");
  Clave shell = 0;
  ASSERT_EQ(registro_->RegOpenKeyA(kHkeyClassesRoot, "text/x-csrc\\shell", shell), 0);
  const ClaveAbierta abierta(*registro_, shell);
  EXPECT_THAT(NombresDeSubclaves(*registro_, shell), ::testing::IsSupersetOf({"org.xfce.mousepad", "vim"}));
}

// Aliases in the entries (image/x-icon), in a parent and in the user's list (text/xml is
// application/xml) are read as gio reads them. No type of the system's database names its parent
// by an alias, so the user's own data gets one, installed as a package installs it: a theme that
// is an application/x-gzip (application/gzip), opened only by a program for application/gzip.
// The package's two entries both open files of no better known type; the chooser's id sorts
// after Pelorin's in the desktop's cache, so where no mimeapps.list decides, Pelorin is the
// default and the chooser only offered.
TEST_F(EnDebian, LasEntradasDelPaqueteDejanAPelorinComoPredeterminado) {
  const auto aplicaciones = carpetas_.datos_del_usuario / "applications";
  std::filesystem::create_directories(aplicaciones);
  // gio skips an entry whose program is not on PATH: the copies run the test's helper.
  for (const char* id : {"pelorin.desktop", "pelorin.elegir.desktop"}) {
    std::ifstream entrada(std::filesystem::path(PELORIN_ENTRADAS) / id);
    ASSERT_TRUE(entrada) << id;
    std::ofstream copia(aplicaciones / id);
    for (std::string linea; std::getline(entrada, linea);)
      copia << (linea.starts_with("Exec=") ? "Exec=\"" PELORIN_AYUDANTE "\" %F" : linea) << "\n";
  }
  const auto hecho = Correr({"/usr/bin/update-desktop-database", aplicaciones.string()});
  ASSERT_EQ(hecho.estado, 0) << hecho.errores;
  const auto gio = Gio("application/octet-stream");
  EXPECT_EQ(gio.predeterminada, "pelorin.desktop");
  EXPECT_THAT(gio.registradas, Contains("pelorin.elegir.desktop"));
  EXPECT_EQ(Predeterminada("application/octet-stream"), "pelorin.desktop");
}

TEST_F(EnDebian, LosAliasSeLeenComoGio) {
  const auto datos = carpetas_.datos_del_usuario;
  std::filesystem::create_directories(datos / "mime" / "packages");
  std::filesystem::create_directories(datos / "applications");
  std::ofstream(datos / "mime" / "packages" / "pelorin-prueba.xml")
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
         "  <mime-type type=\"application/x-pelorin-tema\">\n"
         "    <comment>Tema de Pelorin</comment>\n"
         "    <sub-class-of type=\"application/x-gzip\"/>\n"
         "    <glob pattern=\"*.peltema\"/>\n"
         "  </mime-type>\n"
         "</mime-info>\n";
  std::ofstream(datos / "applications" / "pelorin-gzip.desktop")
      << "[Desktop Entry]\nType=Application\nName=Gzip\nExec=\"" PELORIN_AYUDANTE "\" %f\nMimeType=application/gzip;\n";
  for (const auto& orden : {std::vector<std::string>{"/usr/bin/update-mime-database", (datos / "mime").string()},
                            {"/usr/bin/update-desktop-database", (datos / "applications").string()}}) {
    const auto hecho = Correr(orden);
    ASSERT_EQ(hecho.estado, 0) << orden[0] << ": " << hecho.errores;
  }
  ASSERT_THAT(Gio("application/x-pelorin-tema").registradas, Contains("pelorin-gzip.desktop"));

  const struct {
    const char* extension;
    const char* tipo;
  } casos[] = {{".ico", "image/vnd.microsoft.icon"},
               {".peltema", "application/x-pelorin-tema"},
               {".xml", "application/xml"},
               {".gz", "application/gzip"}};
  for (const std::string mimeapps :
       {"", "[Default Applications]\nimage/x-icon=feh.desktop;\ntext/xml=org.xfce.mousepad.desktop;\n"}) {
    SCOPED_TRACE(mimeapps);
    PonerMimeapps(mimeapps);
    xdg::DatosXdg datos(carpetas_, xdg::Idioma{});
    xdg::ClavesXdg vista(datos);
    RegistroXdg registro(*colmena_, vista);
    for (const auto& caso : casos) {
      SCOPED_TRACE(caso.extension);
      ASSERT_EQ(LeerValorRegistro(registro, caso.extension), caso.tipo);
      Clave shell = 0;
      ASSERT_EQ(registro.RegOpenKeyA(kHkeyClassesRoot, std::string(caso.tipo) + "\\shell", shell), 0);
      const ClaveAbierta abierta(registro, shell);
      std::vector<std::string> ids;
      for (const auto& verbo : NombresDeSubclaves(registro, shell)) ids.push_back(verbo + ".desktop");
      const auto gio = Gio(caso.tipo);
      EXPECT_THAT(ids, ::testing::IsSupersetOf(gio.registradas));
      const std::string predeterminado = LeerValorRegistro(registro, std::string(caso.tipo) + "\\shell");
      EXPECT_EQ(predeterminado.empty() ? "" : predeterminado + ".desktop", gio.predeterminada);
    }
  }
  EXPECT_EQ(Gio("image/vnd.microsoft.icon").predeterminada, "feh.desktop");
}

// A default set for the alias would still be the desktop's choice if Asociar left it alone.
TEST_F(EnDebian, AsociarSobreLaLineaDeUnAlias) {
  const std::string antes = "[Default Applications]\nimage/x-icon=feh.desktop;\n";
  PonerMimeapps(antes);
  const std::filesystem::path pelorin_exe = PELORIN_EXE;
  EscritorioXdg en_el_escritorio(*colmena_, carpetas_, pelorin_exe.string());
  en_el_escritorio.AsociacionCambiada("image/vnd.microsoft.icon", true);
  EXPECT_EQ(Gio("image/vnd.microsoft.icon").predeterminada, "pelorin.desktop");
  EXPECT_EQ(Gio("image/x-icon").predeterminada, "pelorin.desktop");
  EXPECT_EQ(Predeterminada("image/vnd.microsoft.icon"), "pelorin.desktop");
  EXPECT_EQ(Predeterminada("image/x-icon"), "pelorin.desktop");
  en_el_escritorio.AsociacionCambiada("image/vnd.microsoft.icon", false);
  EXPECT_EQ(LeerBytes(carpetas_.config_del_usuario / "mimeapps.list"), antes);
  EXPECT_EQ(Gio("image/vnd.microsoft.icon").predeterminada, "feh.desktop");
}

TEST_F(EnDebian, AsociarHaceQueGioOpenAbraConPelorin) {
  const std::string antes = Predeterminada("text/plain");
  ASSERT_FALSE(antes.empty());
  AjustesColmena ajustes(*colmena_);
  ajustes.Guardar(kAplicacion, "txt", "CargarAuto", "1");
  ajustes.Guardar(kAplicacion, "txt", "Programa", "\"" PELORIN_AYUDANTE "\" \"%1\"");
  const std::filesystem::path pelorin_exe = PELORIN_EXE;
  EscritorioXdg en_el_escritorio(*colmena_, carpetas_, pelorin_exe.string());
  ProcesosFalsos procesos;
  SistemaFalso sistema(Convencion::Posix);
  sistema.carpeta = pelorin_exe.parent_path().string();
  sistema.nombre = pelorin_exe.filename().string();
  ModeloDeVentana ventana;
  Pelorin pelorin(Plataforma{*registro_, ajustes, procesos, sistema, &en_el_escritorio}, ventana.elementos());
  pelorin.sExtension = "txt";

  pelorin.cmdAsociar_Click();
  EXPECT_EQ(Predeterminada("text/plain"), "pelorin.desktop");
  const auto archivo = carpeta_.Escribir("un informe.txt", "hola\n");
  const auto abierto = Correr({"/usr/bin/gio", "open", archivo.string()});
  EXPECT_EQ(abierto.estado, 0) << abierto.errores;
  const auto salida = carpeta_.ruta() / "argv";
  for (int i = 0; i < 200 && !std::filesystem::exists(salida); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(LeerBytes(salida), archivo.string() + "\n");

  // The chooser is offered beside it, never the default, and runs the second name, which skips
  // the auto-run: with no display it has a window to show, and cannot.
  const auto gio = Gio("text/plain");
  EXPECT_EQ(gio.predeterminada, "pelorin.desktop");
  EXPECT_THAT(gio.registradas, Contains("pelorin.elegir.desktop"));
  std::filesystem::remove(salida);
  // Through a pipe, which ends only when the program gio started has ended too.
  const auto elegir = Correr({"/bin/sh", "-c", "/usr/bin/gio launch \"$0\" \"$1\" 2>&1 | cat",
                              en_el_escritorio.EntradaParaElegir().string(), archivo.string()});
  EXPECT_THAT(elegir.salida, ::testing::HasSubstr("pelorin: no se puede abrir la ventana"));
  EXPECT_FALSE(std::filesystem::exists(salida));

  pelorin.cmdDesasociar_Click();
  EXPECT_EQ(Predeterminada("text/plain"), antes);
  EXPECT_THAT(Gio("text/plain").registradas, ::testing::Not(Contains("pelorin.elegir.desktop")));
}

// The file manager hands the entry Asociar writes every file it opens at once: gio starts one
// Pelorin, whose auto-run choice takes the list and so starts once with both files.
TEST_F(EnDebian, GioLaunchDeLaEntradaDaTodosLosArchivosAUnPelorin) {
  AjustesColmena ajustes(*colmena_);
  ajustes.Guardar(kAplicacion, "txt", "CargarAuto", "1");
  ajustes.Guardar(kAplicacion, "txt", "Programa", "\"" PELORIN_AYUDANTE "\" %*");
  const std::filesystem::path pelorin_exe = PELORIN_EXE;
  EscritorioXdg en_el_escritorio(*colmena_, carpetas_, pelorin_exe.string());
  en_el_escritorio.AsociacionCambiada("text/plain", true);
  const auto uno = carpeta_.Escribir("un informe.txt", "hola\n");
  const auto otro = carpeta_.Escribir("otro.txt", "adiós\n");
  const auto lanzado =
      Correr({"/usr/bin/gio", "launch", en_el_escritorio.EntradaPropia().string(), uno.string(), otro.string()});
  EXPECT_EQ(lanzado.estado, 0) << lanzado.errores;
  const auto salida = carpeta_.ruta() / "argv";
  for (int i = 0; i < 200 && !std::filesystem::exists(salida); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // A second start, had there been one, would write its file over the first's.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(LeerBytes(salida), uno.string() + "\n" + otro.string() + "\n");
  en_el_escritorio.AsociacionCambiada("text/plain", false);
}

}  // namespace
}  // namespace pelorin::prueba
