#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/pelorin_de_prueba.h"
#include "filetypes/txt_con_verbos.h"

namespace pelorin {
namespace {

using prueba::PelorinDePrueba;

const std::string kSinPrograma = "No hay programa asociado para ejecutar con la extensión ";

// txt with edit, open, print, a verb without command and one whose command does not fit.
void CargarTxt(PelorinDePrueba& banco) {
  auto claves = prueba::TxtConVerbos();
  claves.push_back({"HKCR\\txtfile\\shell\\sinorden", "Sin orden"});
  claves.push_back({"HKCR\\txtfile\\shell\\zlargo\\command", std::string(300, 'z')});
  prueba::Sembrar(banco.registro, claves);
  banco.pelorin.EstablecerArchivo("C:\\Docs\\a.txt");
  banco.pelorin.CargarProgramas();
}

bool OpcionesGuardadas(const PelorinDePrueba& banco) {
  return banco.ajustes.valores.contains({"Pelorin.ini", "General", "Descargar"});
}

enum class Fin { SinCambios, Minimizada, Cerrada };

TEST(EjecutarPrograma, EligeLaOrdenLaIniciaYCierraOMinimiza) {
  struct Caso {
    const char* nombre;
    Eleccion eleccion;
    int descargar;
    bool fallar;
    std::vector<std::string> iniciados;
    std::string mensaje;
    Fin fin;
  };
  const Caso casos[] = {
      {"numero con Descargar sin marcar minimiza",
       NumeroDePrograma{2},
       0,
       false,
       {"notepad.exe C:\\Docs\\a.txt"},
       "",
       Fin::Minimizada},
      {"numero con Descargar marcada cierra",
       NumeroDePrograma{1},
       1,
       false,
       {"wordpad.exe C:\\Docs\\a.txt"},
       "",
       Fin::Cerrada},
      {"Descargar en gris cuenta como marcada",
       NumeroDePrograma{3},
       2,
       false,
       {"notepad.exe /p C:\\Docs\\a.txt"},
       "",
       Fin::Cerrada},
      {"un inicio que falla no cambia nada",
       NumeroDePrograma{2},
       1,
       true,
       {"notepad.exe C:\\Docs\\a.txt"},
       "",
       Fin::SinCambios},
      {"verbo sin orden", NumeroDePrograma{4}, 1, false, {}, kSinPrograma + "txt", Fin::SinCambios},
      {"orden que no cabe en el buffer", NumeroDePrograma{5}, 1, false, {}, kSinPrograma + "txt", Fin::SinCambios},
      {"numero pasado el final", NumeroDePrograma{6}, 1, false, {}, kSinPrograma + "txt", Fin::SinCambios},
      {"numero cero", NumeroDePrograma{0}, 1, false, {}, kSinPrograma + "txt", Fin::SinCambios},
      {"texto que ninguna linea lleva",
       std::string("vi.exe %1"),
       0,
       false,
       {"vi.exe C:\\Docs\\a.txt"},
       "",
       Fin::Minimizada},
      {"texto que empieza por un numero no cero",
       std::string("7z.exe x %1"),
       0,
       false,
       {"7z.exe x C:\\Docs\\a.txt"},
       "",
       Fin::Minimizada},
      {"texto que empieza por cero",
       std::string("0run.exe %1"),
       0,
       false,
       {"0run.exe C:\\Docs\\a.txt"},
       "",
       Fin::Minimizada},
      {"texto vacio", std::string(), 1, false, {}, kSinPrograma + "txt", Fin::SinCambios},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    PelorinDePrueba banco;
    CargarTxt(banco);
    banco.ventana.chkDescargar.EstablecerValor(caso.descargar);
    banco.procesos.fallar = caso.fallar;

    banco.pelorin.EjecutarPrograma(caso.eleccion);

    EXPECT_EQ(banco.procesos.iniciados, caso.iniciados);
    EXPECT_EQ(banco.ventana.mensajes(),
              caso.mensaje.empty() ? std::vector<std::string>{} : std::vector<std::string>{caso.mensaje});
    EXPECT_EQ(banco.ventana.Minimizada(), caso.fin == Fin::Minimizada);
    EXPECT_EQ(banco.ventana.Cerrada(), caso.fin == Fin::Cerrada);
    // Closing runs the closing steps, which store the general options.
    EXPECT_EQ(OpcionesGuardadas(banco), caso.fin == Fin::Cerrada);
  }
}

TEST(EjecutarPrograma, LosEventosLanzanLaLineaSeleccionada) {
  struct Caso {
    const char* nombre;
    std::string extension;
    int linea;
    std::vector<std::string> iniciados;
    std::vector<std::string> mensajes;
  };
  const Caso casos[] = {
      {"sin linea seleccionada no hace nada", "txt", -1, {}, {}},
      {"la linea i es el elemento i + 1", "txt", 2, {"notepad.exe /p C:\\Docs\\a.txt"}, {}},
      {"la linea de mensaje no tiene programa", "xyz", 0, {}, {kSinPrograma + "xyz"}},
  };
  for (const auto evento : {&Pelorin::cmdExec_Click, &Pelorin::List1_DblClick}) {
    for (const auto& caso : casos) {
      SCOPED_TRACE(caso.nombre);
      PelorinDePrueba banco;
      prueba::Sembrar(banco.registro, prueba::TxtConVerbos());
      banco.pelorin.EstablecerArchivo("C:\\Docs\\a." + caso.extension);
      banco.pelorin.CargarProgramas();
      banco.ventana.List1.Seleccionar(caso.linea);

      (banco.pelorin.*evento)();

      EXPECT_EQ(banco.procesos.iniciados, caso.iniciados);
      EXPECT_EQ(banco.ventana.mensajes(), caso.mensajes);
    }
  }
}

TEST(EjecutarPrograma, UnaSegundaInstanciaCierraSinGuardarOpciones) {
  PelorinDePrueba banco;
  CargarTxt(banco);
  banco.pelorin.bOtraInstancia = true;
  banco.ventana.chkDescargar.EstablecerValor(1);
  banco.pelorin.EjecutarPrograma(NumeroDePrograma{2});
  EXPECT_TRUE(banco.ventana.Cerrada());
  EXPECT_TRUE(banco.ajustes.valores.empty());
}

TEST(EjecutarPrograma, UnAlmacenQueRechazaNoImpideCerrar) {
  PelorinDePrueba banco;
  CargarTxt(banco);
  banco.ajustes.rechazar_escrituras = true;
  banco.ventana.chkDescargar.EstablecerValor(1);
  banco.pelorin.EjecutarPrograma(NumeroDePrograma{2});
  EXPECT_TRUE(banco.ventana.Cerrada());
  EXPECT_TRUE(banco.ventana.mensajes().empty());
}

}  // namespace
}  // namespace pelorin
