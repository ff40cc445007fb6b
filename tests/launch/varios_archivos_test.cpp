// Several files on one command line (POSIX): the first file's programs, one start with every file
// for a command that takes them all, one per file for any other, auto-run only for a set of one
// extension, and one file again after a catalog click or Examinar.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "fakes/pelorin_de_prueba.h"

namespace pelorin {
namespace {

using Lineas = std::vector<std::string>;

struct Banco : prueba::PelorinDePrueba {
  explicit Banco(std::vector<std::string> archivos) : PelorinDePrueba(Convencion::Posix) {
    registro.Poner("HKCR\\.txt", "text/plain");
    registro.Poner("HKCR\\text/plain\\shell", "lista");
    registro.Poner("HKCR\\text/plain\\shell\\lista\\command", "editor %*");
    registro.Poner("HKCR\\text/plain\\shell\\open\\command", "visor \"%1\"");
    registro.Poner("HKCR\\.md", "text/markdown");
    registro.Poner("HKCR\\text/markdown\\shell\\open\\command", "md %1");
    sistema.argumentos = std::move(archivos);
  }
  void Recordar(const std::string& extension, const std::string& programa, const char* auto_ejecutar) {
    ajustes.Guardar("Pelorin.ini", extension, "CargarAuto", auto_ejecutar);
    ajustes.Guardar("Pelorin.ini", extension, "Programa", programa);
  }
};

const Lineas kTres = {"/d/a b.txt", "/d/c'd.txt", "/e/f.txt"};

TEST(VariosArchivos, LaVentanaMuestraLosProgramasDelPrimeroYCuantosMas) {
  Banco banco({"/d/a b.txt", "/d/c.md"});
  banco.pelorin.Form_Load();
  auto& v = banco.ventana;
  EXPECT_TRUE(v.mostrada());
  EXPECT_EQ(v.Text1.texto(), "/d/a b.txt (y 1 archivo más)");
  EXPECT_EQ(v.List1.lineas(), (Lineas{"lista (editor %*)", "open (visor \"%1\")"}));
  EXPECT_EQ(v.List1.Seleccionado(), 0);
  EXPECT_EQ(v.TabStrip1.Seleccionada(), 1);
  // The catalog loads without dropping the set.
  v.TabStrip1.Seleccionar(2);
  banco.pelorin.TabStrip1_Click();
  EXPECT_EQ(v.Text1.texto(), "/d/a b.txt (y 1 archivo más)");
  EXPECT_EQ(banco.pelorin.colArchivos.size(), 2u);
}

enum class Fin { SinCambios, Minimizada, Cerrada };

TEST(VariosArchivos, UnaListaArrancaUnaVezYLoDemasUnaVezPorArchivo) {
  struct Caso {
    const char* nombre;
    Eleccion eleccion;
    std::vector<std::size_t> fallan;
    int descargar;
    Lineas iniciados;
    Fin fin;
  };
  const Caso casos[] = {
      {"la lista, una vez con todos",
       NumeroDePrograma{1},
       {},
       1,
       {"editor '/d/a b.txt' '/d/c'\\''d.txt' /e/f.txt"},
       Fin::Cerrada},
      {"%1, una vez por archivo en orden",
       NumeroDePrograma{2},
       {},
       1,
       {"visor '/d/a b.txt'", "visor '/d/c'\\''d.txt'", "visor /e/f.txt"},
       Fin::Cerrada},
      {"sin Descargar minimiza",
       NumeroDePrograma{2},
       {},
       0,
       {"visor '/d/a b.txt'", "visor '/d/c'\\''d.txt'", "visor /e/f.txt"},
       Fin::Minimizada},
      {"uno que falla no impide los demas y la ventana se queda",
       NumeroDePrograma{2},
       {1},
       1,
       {"visor '/d/a b.txt'", "visor '/d/c'\\''d.txt'", "visor /e/f.txt"},
       Fin::SinCambios},
      {"el primero que falla tampoco",
       std::string("otro %1 -x"),
       {0},
       0,
       {"otro '/d/a b.txt' -x", "otro '/d/c'\\''d.txt' -x", "otro /e/f.txt -x"},
       Fin::SinCambios},
      {"la lista que falla",
       NumeroDePrograma{1},
       {0},
       1,
       {"editor '/d/a b.txt' '/d/c'\\''d.txt' /e/f.txt"},
       Fin::SinCambios},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Banco banco(kTres);
    banco.pelorin.Form_Load();
    banco.ventana.chkDescargar.EstablecerValor(caso.descargar);
    banco.procesos.fallan = caso.fallan;
    banco.pelorin.EjecutarPrograma(caso.eleccion);
    EXPECT_EQ(banco.procesos.iniciados, caso.iniciados);
    EXPECT_EQ(banco.ventana.Cerrada(), caso.fin == Fin::Cerrada);
    EXPECT_EQ(banco.ventana.Minimizada(), caso.fin == Fin::Minimizada);
    EXPECT_TRUE(banco.ventana.mensajes().empty());
  }
}

TEST(VariosArchivos, LaEjecucionAutomaticaSoloConTodosDeLaExtension) {
  struct Caso {
    const char* nombre;
    Lineas archivos;
    const char* programa;
    Lineas iniciados;
  };
  const Caso casos[] = {
      {"todos de la extension, en otras mayusculas",
       {"/d/a.txt", "/d/B.TXT"},
       "editor %*",
       {"editor /d/a.txt /d/B.TXT"}},
      {"una eleccion de antes con \"%1\", una vez por archivo",
       {"/d/a.txt", "/d/b.txt"},
       "editor \"%1\"",
       {"editor /d/a.txt", "editor /d/b.txt"}},
      {"extensiones mezcladas muestran la ventana", {"/d/a.txt", "/d/c.md"}, "editor %*", {}},
      {"un archivo sin extension tambien", {"/d/a.txt", "/d/readme"}, "editor %*", {}},
      {"la extension es la de tras el primer punto", {"/d/a.txt", "/d/b.tar.txt"}, "editor %*", {}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Banco banco(caso.archivos);
    banco.Recordar("txt", caso.programa, "1");
    banco.pelorin.Form_Load();
    EXPECT_EQ(banco.procesos.iniciados, caso.iniciados);
    EXPECT_EQ(banco.ventana.mostrada(), caso.iniciados.empty());
    if (caso.iniciados.empty()) {
      EXPECT_EQ(banco.ventana.List1.Seleccionado(), 0);
      EXPECT_EQ(banco.ventana.chkExtAuto.Valor(), 1);
    }
  }
}

// Such an entry had "%1" where it has %*: a choice remembered then still selects it.
TEST(VariosArchivos, UnaEleccionDeAntesSeleccionaLaEntradaQueTomaLaLista) {
  for (const char* recordado : {"editor \"%1\"", "EDITOR %*"}) {
    Banco banco({"/d/a.txt"});
    banco.registro.Poner("HKCR\\text/plain\\shell", "open");
    banco.Recordar("txt", recordado, "0");
    banco.pelorin.Form_Load();
    EXPECT_EQ(banco.ventana.List1.Seleccionado(), 0) << recordado;
  }
  // Only a list-taking command reads its %* so.
  Banco banco({"/d/a.txt"});
  banco.registro.Poner("HKCR\\text/plain\\shell\\lista\\command", "editor %1");
  banco.registro.Poner("HKCR\\text/plain\\shell", "open");
  banco.Recordar("txt", "editor \"%1\"", "0");
  banco.pelorin.Form_Load();
  EXPECT_EQ(banco.ventana.List1.Seleccionado(), 1);
}

TEST(VariosArchivos, UnClicEnElCatalogoOExaminarDejanUnArchivo) {
  struct Caso {
    const char* nombre;
    bool catalogo;
    std::optional<std::string> elegido;
    const char* texto1;
    Lineas iniciados;
  };
  const Caso casos[] = {
      {"catalogo", true, std::nullopt, "txt", {"visor txt"}},
      {"Examinar elegido", false, "/x/otro.txt", "/x/otro.txt", {"visor /x/otro.txt"}},
      {"Examinar cancelado", false, std::nullopt, "/d/a b.txt", {"visor '/d/a b.txt'"}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Banco banco(kTres);
    auto& p = banco.pelorin;
    p.Form_Load();
    if (caso.catalogo) {
      p.CargarExtensiones();
      const auto lineas = banco.ventana.List2.lineas();
      banco.ventana.List2.Seleccionar(
          static_cast<int>(std::find(lineas.begin(), lineas.end(), ".txt (text/plain)") - lineas.begin()));
      p.List2_Click();
    } else {
      if (caso.elegido) banco.ventana.CommonDialog1.Responder(*caso.elegido);
      p.cmdExaminar_Click();
    }
    EXPECT_TRUE(p.colArchivos.empty());
    EXPECT_EQ(banco.ventana.Text1.texto(), caso.texto1);
    p.EjecutarPrograma(NumeroDePrograma{2});
    EXPECT_EQ(banco.procesos.iniciados, caso.iniciados);
  }
}

}  // namespace
}  // namespace pelorin
