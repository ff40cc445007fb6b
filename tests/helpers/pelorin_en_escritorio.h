#pragma once

// The small desktops the registry and Asociar cases run on, and Pelorin on the hive with one of
// them over it.

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "fakes/ajustes_falsos.h"
#include "fakes/procesos_falsos.h"
#include "fakes/sistema_falso.h"
#include "helpers/carpeta_de_escritorio.h"
#include "hive/colmena.h"
#include "model/modelo_de_ventana.h"
#include "platform/posix/escritorio_xdg.h"
#include "platform/posix/registro_xdg.h"
#include "state/pelorin.h"
#include "xdg/claves_xdg.h"
#include "xdg/datos_xdg.h"
#include "xdg/idioma.h"

namespace pelorin::prueba {

inline constexpr const char* kMimeinfo =
    "[MIME Cache]\n"
    "text/"
    "plain=editor.desktop;visor.desktop;falta.desktop;oculto.desktop;malo.desktop;kde-sub.desktop;quitado.desktop;\n"
    "text/markdown=editor.desktop;\n"
    "image/png=roto.desktop;\n"
    "linea sin igual\n"
    "application/x-script=kde-sub.desktop;\n";

// The desktop most cases run on: a program of every kind the rules tell apart, and the lists
// that add, remove and choose among them.
inline void LlenarEscritorio(const CarpetaDeEscritorio& d) {
  d.Poner("sistema/mime/globs2",
          "50:text/plain:*.txt\n50:text/markdown:*.md\n50:image/png:*.png\n50:text/x-python:*.py\n");
  d.Poner("sistema/mime/subclasses", "text/x-python application/x-script\n");
  d.Poner("sistema/applications/mimeinfo.cache", kMimeinfo);
  d.Poner("sistema/applications/editor.desktop",
          Entrada("Name=Editor\nName[es]=Editor de textos\nExec=editor %F\nMimeType=text/plain;text/markdown;\n"));
  d.Poner("sistema/applications/visor.desktop",
          Entrada("Name=Visor\nExec=visor --title %c %u\nNoDisplay=true\nMimeType=text/plain;\n"));
  d.Poner("sistema/applications/falta.desktop",
          Entrada("Name=Falta\nTryExec=/no/existe\nExec=falta %f\nMimeType=text/plain;\n"));
  d.Poner("sistema/applications/oculto.desktop", Entrada("Name=Oculto\nExec=oculto %f\nMimeType=text/plain;\n"));
  d.Poner("usuario/applications/oculto.desktop", Entrada("Name=Oculto\nHidden=true\n"));
  d.Poner("sistema/applications/malo.desktop", Entrada("Name=Malo\nExec=malo %x\nMimeType=text/plain;\n"));
  d.Poner("sistema/applications/kde/sub.desktop",
          Entrada("Name=Sub\nExec=sub %f\nTerminal=true\nMimeType=text/plain;application/x-script;\n"));
  d.Poner("sistema/applications/quitado.desktop", Entrada("Name=Quitado\nExec=quitado %f\nMimeType=text/plain;\n"));
  d.Poner("sistema/applications/agregado.desktop", Entrada("Name=Agregado\nExec=agregado %f\n"));
  d.Poner("sistema/applications/roto.desktop", Entrada("Name=Roto\nlinea rota\nExec=roto %f\nMimeType=image/png;\n"));
  d.Poner("usuario/applications/propio.desktop", Entrada("Name=Propio\nExec=propio %f\nMimeType=image/png;\n"));
  d.Poner("sistema/applications/mimeapps.list",
          "[Default Applications]\ntext/plain=falta.desktop;visor.desktop;\n"
          "[Removed Associations]\nimage/png=propio.desktop;roto.desktop;\n");
  d.Poner("config/mimeapps.list",
          "[Added Associations]\ntext/plain=agregado.desktop;\nbasura\n[Removed "
          "Associations]\ntext/plain=quitado.desktop;\n");
  d.Poner("config/xfce-mimeapps.list", "[Default Applications]\ntext/plain=editor.desktop;\n");
}

// A desktop whose data names types by their aliases: text/xml is application/xml, image/x-icon
// is image/vnd.microsoft.icon, application/x-gzip is application/gzip.
inline void LlenarEscritorioConAlias(const CarpetaDeEscritorio& d) {
  d.Poner(
      "sistema/mime/aliases",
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
  d.Poner("usuario/applications/comprimido.desktop",
          Entrada("Name=comprimido\nExec=comprimido %f\nMimeType=application/x-gzip;\n"));
  d.Poner("config/mimeapps.list",
          "[Added Associations]\ntext/xml=agregado.desktop;\n"
          "[Default Applications]\ntext/xml=navegador.desktop;\napplication/xml=xmlapp.desktop;\n"
          "application/x-hija=navegador.desktop;\n");
}

// Where Pelorin is, alone: no pelorin-elegir beside it.
inline constexpr const char* kPelorinSolo = "/opt/Mis Programas/pelorin";

// Pelorin on the hive with the desktop over it, with the window model.
struct PelorinEnEscritorio {
  explicit PelorinEnEscritorio(const CarpetaDeEscritorio& d, std::vector<std::string> escritorios = {},
                               const std::string& ruta_propia = kPelorinSolo)
      : colmena(AbrirColmena(d)),
        datos(d.Carpetas(std::move(escritorios)), xdg::Idioma::De("es_ES.UTF-8")),
        registro(*colmena, vista),
        en_el_escritorio(*colmena, d.Carpetas(), ruta_propia) {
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

}  // namespace pelorin::prueba
