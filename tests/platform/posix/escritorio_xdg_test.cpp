// Asociar and Desasociar on a small desktop of the test's own: Pelorin's entry and its place
// in mimeapps.list, the note in the hive of what Asociar replaced, and what cannot be written.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "helpers/pelorin_en_escritorio.h"
#include "hive/colmena.h"
#include "registry/ayudantes.h"
#include "xdg/editar_mimeapps.h"

namespace pelorin::prueba {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Pelorin at programa/pelorin, with its second name beside it as the package and the build tree
// lay it out.
std::string ConSegundoNombre(const CarpetaDeEscritorio& d) {
  const auto pelorin = d.Poner("programa/pelorin", "#!/bin/sh\n");
  std::filesystem::create_symlink("pelorin", d.raiz() / "programa/pelorin-elegir");
  return pelorin.string();
}

// An entry an earlier Pelorin wrote takes one file per start; the file manager would start one
// Pelorin per file. Asociar writes it again, with its types kept, taking the list.
TEST(EscritorioXdg, AsociarReescribeLaEntradaDeUnArchivoPorVez) {
  CarpetaDeEscritorio d;
  LlenarEscritorio(d);
  d.Poner("usuario/applications/pelorin.desktop",
          "[Desktop Entry]\nType=Application\nName=Pelorin\nExec=\"/opt/Mis Programas/pelorin\" %f\n"
          "MimeType=text/markdown;\n");
  PelorinEnEscritorio p(d);
  p.pelorin.sExtension = "txt";
  p.pelorin.cmdAsociar_Click();
  const std::string entrada = d.Leer("usuario/applications/pelorin.desktop");
  EXPECT_THAT(entrada, HasSubstr("\nExec=\"/opt/Mis Programas/pelorin\" %F\n"));
  EXPECT_THAT(entrada, HasSubstr("\nMimeType=text/markdown;text/plain;\n"));
}

TEST(EscritorioXdg, PoneAPelorinYDevuelveLoQueHabia) {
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
  EXPECT_THAT(entrada, HasSubstr("\nExec=\"/opt/Mis Programas/pelorin\" %F\n"));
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
  EXPECT_THAT(NombresDeSubclaves(p.registro,
                                 [&] {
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
TEST(EscritorioXdg, LoQueElUsuarioEligioDespuesSeQueda) {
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
      d.Poner("config/mimeapps.list",
              xdg::PonerPredeterminada(d.Leer("config/mimeapps.list"), "text/plain", caso.despues));
    p.pelorin.cmdDesasociar_Click();
    EXPECT_EQ(xdg::LeerPredeterminada(d.Leer("config/mimeapps.list"), "text/plain"), caso.al_final);
  }
}

// A mimeapps.list without the type's default, or without any, comes back byte for byte; one
// that Asociar made goes again.
TEST(EscritorioXdg, DesasociarDevuelveElArchivoComoEra) {
  const struct {
    const char* nombre;
    std::optional<std::string> antes;  // nothing: no file
  } casos[] = {
      {"sin archivo", std::nullopt},
      {"sin grupo de predeterminadas", "# mio\n[Added Associations]\ntext/plain=otro.desktop;\n"},
      {"con fines de linea de windows", "[Added Associations]\r\ntext/plain=otro.desktop;\r\n"},
      {"con el grupo, sin el tipo", "[Default Applications]\nimage/png=feh.desktop;\n\n[Otra]\nx=y\n"},
      {"con el grupo al final, sin el tipo", "[Otra]\nx=y\n\n[Default Applications]\nimage/png=feh.desktop;\n"},
      {"con el tipo agregado", "[Added Associations]\ntext/markdown=otro.desktop;\n"},
      {"con los dos grupos",
       "[Added Associations]\nimage/png=feh.desktop;\n[Default Applications]\nimage/png=feh.desktop;\n"},
  };
  for (const bool con_segundo_nombre : {false, true})
    for (const auto& caso : casos) {
      SCOPED_TRACE(caso.nombre + std::string(con_segundo_nombre ? ", con pelorin-elegir" : ""));
      CarpetaDeEscritorio d;
      LlenarEscritorio(d);
      const auto ruta = d.raiz() / "config/mimeapps.list";
      std::filesystem::remove(ruta);
      if (caso.antes) d.Poner("config/mimeapps.list", *caso.antes);
      PelorinEnEscritorio p(d, {}, con_segundo_nombre ? ConSegundoNombre(d) : kPelorinSolo);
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

TEST(EscritorioXdg, SinEntradaAnteriorLaQuitaAlDesasociar) {
  CarpetaDeEscritorio d;
  LlenarEscritorio(d);
  PelorinEnEscritorio p(d);
  p.pelorin.sExtension = "md";
  p.pelorin.cmdAsociar_Click();
  EXPECT_EQ(xdg::LeerPredeterminada(d.Leer("config/mimeapps.list"), "text/markdown"), "pelorin.desktop;");
  p.pelorin.cmdDesasociar_Click();
  EXPECT_EQ(xdg::LeerPredeterminada(d.Leer("config/mimeapps.list"), "text/markdown"), std::nullopt);
  EXPECT_THAT(d.Leer("config/mimeapps.list"),
              HasSubstr("basura\n[Removed Associations]\ntext/plain=quitado.desktop;\n"));
}

// The desktop reads text/xml's default line as application/xml's, and the first such line
// chooses: Pelorin goes first in each, and each is put back as it was.
TEST(EscritorioXdg, TambienEnLasLineasDeLosAliasDelTipo) {
  CarpetaDeEscritorio d;
  LlenarEscritorioConAlias(d);
  const std::string antes = d.Leer("config/mimeapps.list");
  PelorinEnEscritorio p(d);
  p.pelorin.sExtension = "xml";
  p.pelorin.cmdAsociar_Click();
  EXPECT_EQ(
      d.Leer("config/mimeapps.list"),
      "[Added Associations]\ntext/xml=agregado.desktop;\n"
      "[Default "
      "Applications]\ntext/xml=pelorin.desktop;navegador.desktop;\napplication/xml=pelorin.desktop;xmlapp.desktop;\n"
      "application/x-hija=navegador.desktop;\n");
  EXPECT_THAT(d.Leer("usuario/applications/pelorin.desktop"), HasSubstr("\nMimeType=application/xml;\n"));
  EXPECT_EQ(LeerValorRegistro(p.registro, "application/xml\\shell"), "Ejecutar_con_Pelorin");
  p.pelorin.cmdDesasociar_Click();
  EXPECT_EQ(d.Leer("config/mimeapps.list"), antes);
}

// Places that cannot be written whoever runs the test, root too: a folder where the entry goes,
// a file where a folder goes.
TEST(EscritorioXdg, LoQueNoSePuedeEscribirQuedaComoEstabaYLaColmenaSeEscribe) {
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
TEST(EscritorioXdg, UnaNotaQueNoSeGuardaSeDiceUnaVez) {
  CarpetaDeEscritorio d;
  LlenarEscritorio(d);
  d.Poner("config/mimeapps.list",
          "[Default Applications]\ntext/plain=mousepad.desktop;\ntext/markdown=kate.desktop;\n");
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

TEST(EscritorioXdg, UnTipoQueNoEsMimeNoTocaElEscritorio) {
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

// The chooser is offered wherever Pelorin is, for the same types (gio lists an entry of a folder
// without mimeinfo.cache only by an added association), and is never a default.
TEST(EscritorioXdg, LaEntradaParaElegirVaConLaPropia) {
  CarpetaDeEscritorio d;
  LlenarEscritorio(d);
  const std::string antes = d.Leer("config/mimeapps.list");
  PelorinEnEscritorio p(d);
  EscritorioXdg en_el_escritorio(*p.colmena, d.Carpetas(), ConSegundoNombre(d));
  en_el_escritorio.AsociacionCambiada("text/plain", true);
  en_el_escritorio.AsociacionCambiada("text/markdown", true);
  en_el_escritorio.AsociacionCambiada("text/plain", true);  // twice: the own entry's order, nothing more
  EXPECT_EQ(d.Leer("usuario/applications/pelorin.elegir.desktop"),
            "[Desktop Entry]\nType=Application\nName=Pelorin: elegir programa\nGenericName=Elegir el programa\n"
            "Comment=Muestra los programas del tipo del archivo también cuando una elección recordada se ejecuta "
            "sola\nExec=" +
                (d.raiz() / "programa/pelorin-elegir").string() +
                " %F\nIcon=pelorin\nTerminal=false\nNoDisplay=true\nMimeType=text/markdown;text/plain;\n");
  EXPECT_THAT(d.Leer("usuario/applications/pelorin.desktop"),
              HasSubstr("\nExec=" + (d.raiz() / "programa/pelorin").string() + " %F\n"));
  EXPECT_EQ(d.Leer("config/mimeapps.list"),
            "[Added Associations]\ntext/plain=agregado.desktop;pelorin.elegir.desktop;\nbasura\n"
            "text/markdown=pelorin.elegir.desktop;\n"
            "[Removed Associations]\ntext/plain=quitado.desktop;\n\n"
            "[Default Applications]\ntext/plain=pelorin.desktop;\ntext/markdown=pelorin.desktop;\n");

  en_el_escritorio.AsociacionCambiada("text/plain", false);
  EXPECT_THAT(d.Leer("usuario/applications/pelorin.elegir.desktop"), HasSubstr("\nMimeType=text/markdown;\n"));
  en_el_escritorio.AsociacionCambiada("text/markdown", false);
  EXPECT_FALSE(std::filesystem::exists(d.raiz() / "usuario/applications/pelorin.elegir.desktop"));
  EXPECT_FALSE(std::filesystem::exists(d.raiz() / "usuario/applications/pelorin.desktop"));
  EXPECT_EQ(d.Leer("config/mimeapps.list"), antes);
}

// An added line without its last ';' still takes the chooser as one more id, and gets it back.
TEST(EscritorioXdg, LaEntradaParaElegirSeAgregaTrasLasOtras) {
  CarpetaDeEscritorio d;
  LlenarEscritorio(d);
  d.Poner("config/mimeapps.list", "[Added Associations]\nimage/png=feh.desktop\n");
  PelorinEnEscritorio p(d);
  EscritorioXdg en_el_escritorio(*p.colmena, d.Carpetas(), ConSegundoNombre(d));
  en_el_escritorio.AsociacionCambiada("image/png", true);
  EXPECT_EQ(xdg::LeerPredeterminada(d.Leer("config/mimeapps.list"), "image/png", "Added Associations"),
            "feh.desktop;pelorin.elegir.desktop;");
  en_el_escritorio.AsociacionCambiada("image/png", false);
  EXPECT_EQ(xdg::LeerPredeterminada(d.Leer("config/mimeapps.list"), "image/png", "Added Associations"), "feh.desktop;");
}

// A Pelorin copied alone has no second name to run: no chooser's entry, and nothing said. Where
// its own entry cannot be written, Pelorin is not offered, nor its chooser.
TEST(EscritorioXdg, SinSegundoNombreNoHayEntradaParaElegir) {
  const struct {
    const char* nombre;
    void (*preparar)(const CarpetaDeEscritorio& d);
    bool escrita;
  } casos[] = {
      {"el enlace", [](const CarpetaDeEscritorio&) {}, true},
      {"sin enlace",
       [](const CarpetaDeEscritorio& d) { std::filesystem::remove(d.raiz() / "programa/pelorin-elegir"); }, false},
      {"enlace roto",
       [](const CarpetaDeEscritorio& d) {
         std::filesystem::remove(d.raiz() / "programa/pelorin-elegir");
         std::filesystem::create_symlink("/no/existe", d.raiz() / "programa/pelorin-elegir");
       },
       false},
      {"otro programa con ese nombre",
       [](const CarpetaDeEscritorio& d) {
         std::filesystem::remove(d.raiz() / "programa/pelorin-elegir");
         d.Poner("programa/pelorin-elegir", "#!/bin/sh\n");
       },
       false},
      {"enlace duro",
       [](const CarpetaDeEscritorio& d) {
         std::filesystem::remove(d.raiz() / "programa/pelorin-elegir");
         std::filesystem::create_hard_link(d.raiz() / "programa/pelorin", d.raiz() / "programa/pelorin-elegir");
       },
       true},
      {"la entrada propia no se puede escribir",
       [](const CarpetaDeEscritorio& d) {
         std::filesystem::create_directories(d.raiz() / "usuario/applications/pelorin.desktop");
       },
       false},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    CarpetaDeEscritorio d;
    LlenarEscritorio(d);
    PelorinEnEscritorio p(d);
    EscritorioXdg en_el_escritorio(*p.colmena, d.Carpetas(), ConSegundoNombre(d));
    caso.preparar(d);
    testing::internal::CaptureStderr();
    en_el_escritorio.AsociacionCambiada("text/plain", true);
    const std::string avisos = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::filesystem::exists(d.raiz() / "usuario/applications/pelorin.elegir.desktop"), caso.escrita);
    EXPECT_EQ(d.Leer("config/mimeapps.list").find("pelorin.elegir.desktop") != std::string::npos, caso.escrita);
    EXPECT_THAT(avisos, Not(HasSubstr("elegir")));
  }
}

// An entry another Pelorin wrote, with its second name, loses the type at Desasociar all the
// same, what it runs kept; Asociar without a second name adds nothing to it.
TEST(EscritorioXdg, LaEntradaParaElegirDeOtroPelorinPierdeElTipo) {
  CarpetaDeEscritorio d;
  LlenarEscritorio(d);
  const std::string otra =
      "[Desktop Entry]\nType=Application\nName=Pelorin: elegir programa\n"
      "Exec=\"/opt/Otro Pelorin/pelorin-elegir\" %F\nNoDisplay=true\n"
      "MimeType=text/plain;text/markdown;\n";
  d.Poner("usuario/applications/pelorin.elegir.desktop", otra);
  PelorinEnEscritorio p(d);
  p.pelorin.sExtension = "png";
  p.pelorin.cmdAsociar_Click();
  EXPECT_EQ(d.Leer("usuario/applications/pelorin.elegir.desktop"), otra);
  p.pelorin.sExtension = "txt";
  p.pelorin.cmdAsociar_Click();
  p.pelorin.cmdDesasociar_Click();
  const std::string entrada = d.Leer("usuario/applications/pelorin.elegir.desktop");
  EXPECT_THAT(entrada, HasSubstr("\nExec=\"/opt/Otro Pelorin/pelorin-elegir\" %F\n"));
  EXPECT_THAT(entrada, HasSubstr("\nMimeType=text/markdown;\n"));
  p.en_el_escritorio.AsociacionCambiada("text/markdown", false);
  EXPECT_FALSE(std::filesystem::exists(d.raiz() / "usuario/applications/pelorin.elegir.desktop"));
}

TEST(EscritorioXdg, EntradaPropiaConRutasRaras) {
  EXPECT_THAT(TextoDeLaEntradaPropia("/a b/c\"d$e\\f%g/pelorin", {"text/plain"}).value_or(""),
              HasSubstr("\nExec=\"/a b/c\\\\\"d\\\\$e\\\\\\\\f%%g/pelorin\" %F\n"));
  EXPECT_THAT(TextoDeLaEntradaPropia("/usr/bin/pelorin%", {"text/plain"}).value_or(""),
              HasSubstr("\nExec=/usr/bin/pelorin%% %F\n"));
  EXPECT_EQ(TextoDeLaEntradaPropia("/a\nb/pelorin", {"text/plain"}), std::nullopt);
  EXPECT_THAT(TextoDeLaEntradaParaElegir("/a b/pelorin-elegir", {"text/plain"}).value_or(""),
              HasSubstr("\nExec=\"/a b/pelorin-elegir\" %F\n"));
  EXPECT_EQ(TextoDeLaEntradaParaElegir("/a\nb/pelorin-elegir", {"text/plain"}), std::nullopt);
}

}  // namespace
}  // namespace pelorin::prueba
