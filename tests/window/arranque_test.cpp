#include <gtest/gtest.h>

#include "fakes/pelorin_de_prueba.h"

namespace pelorin {
namespace {

using prueba::PelorinDePrueba;
using Lineas = std::vector<std::string>;

void Sembrar(prueba::RegistroFalso& registro) {
  registro.Poner("HKCR\\.txt", "txtfile");
  registro.Poner("HKCR\\txtfile\\shell", "print");
  registro.Poner("HKCR\\txtfile\\shell\\open\\command", "notepad.exe %1");
  registro.Poner("HKCR\\txtfile\\shell\\print\\command", "notepad.exe /p %1");
}

TEST(Form_Load, ModoArchivo) {
  PelorinDePrueba banco;
  Sembrar(banco.registro);
  banco.sistema.cola = " \"C:\\Docs\\informe.txt\" ";
  banco.pelorin.Form_Load();
  const auto& v = banco.ventana;
  EXPECT_EQ(v.Text1.texto(), "C:\\Docs\\informe.txt");
  EXPECT_EQ(v.List1.lineas(), (Lineas{"open (notepad.exe %1)", "print (notepad.exe /p %1)"}));
  EXPECT_EQ(v.List1.Seleccionado(), 1);
  EXPECT_EQ(v.panel_al_frente(), 0);
  EXPECT_EQ(v.TabStrip1.Seleccionada(), 1);
  EXPECT_TRUE(v.mostrada());
  EXPECT_FALSE(v.Minimizada());
  EXPECT_TRUE(v.List2.lineas().empty());
  EXPECT_EQ(v.chkDescargar.Valor(), 1);
  EXPECT_EQ(v.chkNoMostrar.Valor(), 0);
  EXPECT_EQ(banco.pelorin.iAncho, ModeloDeVentana::kAnchoExterior);
  EXPECT_EQ(banco.pelorin.iAlto, ModeloDeVentana::kAltoExterior);
}

TEST(Form_Load, ModoDeConfiguracionAbreLaSegundaPestanaYCargaElCatalogo) {
  for (const char* cola : {"", "/C", "  "}) {
    PelorinDePrueba banco;
    Sembrar(banco.registro);
    banco.sistema.cola = cola;
    banco.pelorin.Form_Load();
    const auto& v = banco.ventana;
    EXPECT_EQ(v.Text1.texto(), "Modo de Configuración") << cola;
    EXPECT_EQ(v.TabStrip1.Seleccionada(), 2);
    EXPECT_EQ(v.panel_al_frente(), 1);
    EXPECT_EQ(v.List2.lineas(), (Lineas{".txt (txtfile)"}));
    const auto& d = banco.diario.entradas();
    const auto mostrar = std::find(d.begin(), d.end(), "Ventana.Mostrar");
    ASSERT_NE(mostrar, d.end());
    EXPECT_EQ(*(mostrar + 1), "ProcesarEventos");
    EXPECT_LT(mostrar, std::find(d.begin(), d.end(), "TabStrip1=2"));
  }
}

TEST(Form_Load, ArchivoSinExtensionSeComportaComoConfiguracionPeroMuestraLaRuta) {
  PelorinDePrueba banco;
  Sembrar(banco.registro);
  banco.sistema.cola = "C:\\dir.x\\readme";
  banco.pelorin.Form_Load();
  EXPECT_EQ(banco.ventana.Text1.texto(), "C:\\dir.x\\readme");
  EXPECT_EQ(banco.ventana.TabStrip1.Seleccionada(), 2);
}

struct CasoDeAutoEjecucion {
  const char* nombre;
  const char* descargar;
  bool otra_instancia;
  bool fallar;
  bool cerrada;
  bool minimizada;
  Lineas lista;  // a launch that ends the program never reads the programs list
};

TEST(Form_Load, EleccionAutomatica) {
  const Lineas programas{"open (notepad.exe %1)", "print (notepad.exe /p %1)"};
  const CasoDeAutoEjecucion casos[] = {
      {"descargar: termina sin mostrarse", "1", false, false, true, false, {}},
      {"sin descargar: se muestra minimizada", "0", false, false, false, true, programas},
      {"otra instancia siempre descarga", "0", true, false, true, false, {}},
      // The window comes up as without auto-run, the remembered program selected, to pick another.
      {"un inicio que falla muestra la ventana", "1", false, true, false, false, programas},
      {"un inicio que falla en otra instancia tambien", "0", true, true, false, false, programas},
  };
  for (const auto& caso : casos) {
    PelorinDePrueba banco;
    Sembrar(banco.registro);
    banco.sistema.cola = "C:\\a.txt";
    banco.sistema.otra_instancia = caso.otra_instancia;
    banco.procesos.fallar = caso.fallar;
    banco.ajustes.Guardar("Pelorin.ini", "General", "Descargar", caso.descargar);
    banco.ajustes.Guardar("Pelorin.ini", "txt", "CargarAuto", "1");
    banco.ajustes.Guardar("Pelorin.ini", "txt", "Programa", "notepad.exe %1");
    banco.pelorin.Form_Load();
    EXPECT_EQ(banco.procesos.iniciados, (Lineas{"notepad.exe C:\\a.txt"})) << caso.nombre;
    EXPECT_EQ(banco.ventana.Cerrada(), caso.cerrada) << caso.nombre;
    EXPECT_EQ(banco.ventana.mostrada(), !caso.cerrada) << caso.nombre;
    EXPECT_EQ(banco.ventana.Minimizada(), caso.minimizada) << caso.nombre;
    EXPECT_EQ(banco.ventana.List1.lineas(), caso.lista) << caso.nombre;
    // The remembered program's line, once the list is there.
    if (!caso.lista.empty()) {
      EXPECT_EQ(banco.ventana.List1.Seleccionado(), 0) << caso.nombre;
    }
    EXPECT_EQ(banco.ventana.chkExtAuto.Valor(), 1) << caso.nombre;
    EXPECT_TRUE(banco.ventana.mensajes().empty()) << caso.nombre;
  }
}

template <typename Valores>
Valores DeLaSeccion(Valores valores, const std::string& seccion) {
  std::erase_if(valores, [&](const auto& valor) { return std::get<1>(valor.first) != seccion; });
  return valores;
}

// Shift on Windows, the second program name on Linux: the chooser comes up as the remembered
// choice has it, nothing starts, and the choice stays stored as it was, closing included.
TEST(Form_Load, SaltarLaEleccionAutomaticaMuestraLaEleccionSinCambiarla) {
  const Lineas programas{"open (notepad.exe %1)", "print (notepad.exe /p %1)"};
  const struct {
    const char* nombre;
    const char* cola;
    const char* cargar_auto;
    bool otra_instancia;
    int seleccionado;  // the remembered "open", else the default "print"
    int casilla;
  } casos[] = {
      {"con ejecucion automatica", "C:\a.txt", "1", false, 0, 1},
      {"en otra instancia", "C:\a.txt", "1", true, 0, 1},
      {"recordada sin ejecucion automatica", "C:\a.txt", "0", false, 0, 0},
  };
  for (const auto& caso : casos) {
    PelorinDePrueba banco;
    Sembrar(banco.registro);
    banco.sistema.cola = caso.cola;
    banco.sistema.saltar_automatica = true;
    banco.sistema.otra_instancia = caso.otra_instancia;
    banco.ajustes.Guardar("Pelorin.ini", "txt", "CargarAuto", caso.cargar_auto);
    banco.ajustes.Guardar("Pelorin.ini", "txt", "Programa", "notepad.exe %1");
    const auto antes = banco.ajustes.valores;
    banco.pelorin.Form_Load();
    const auto& v = banco.ventana;
    EXPECT_TRUE(banco.procesos.iniciados.empty()) << caso.nombre;
    EXPECT_TRUE(v.mostrada()) << caso.nombre;
    EXPECT_FALSE(v.Minimizada()) << caso.nombre;
    EXPECT_EQ(v.List1.lineas(), programas) << caso.nombre;
    EXPECT_EQ(v.List1.Seleccionado(), caso.seleccionado) << caso.nombre;
    EXPECT_EQ(v.chkExtAuto.Valor(), caso.casilla) << caso.nombre;
    EXPECT_TRUE(v.mensajes().empty()) << caso.nombre;
    EXPECT_EQ(banco.ajustes.valores, antes) << caso.nombre;
    banco.pelorin.cmdSalir_Click();
    EXPECT_EQ(DeLaSeccion(banco.ajustes.valores, "txt"), DeLaSeccion(antes, "txt")) << caso.nombre;
  }
  // Configuration mode has no auto-run to skip.
  PelorinDePrueba banco;
  Sembrar(banco.registro);
  banco.sistema.cola = "/C";
  banco.sistema.saltar_automatica = true;
  banco.pelorin.Form_Load();
  EXPECT_EQ(banco.ventana.TabStrip1.Seleccionada(), 2);
  EXPECT_EQ(banco.ventana.List2.lineas(), (Lineas{".txt (txtfile)"}));
}

TEST(Form_Load, OtraInstanciaMarcaLasCasillasYNoGuardaLasOpciones) {
  PelorinDePrueba banco;
  Sembrar(banco.registro);
  banco.sistema.cola = "C:\\a.txt";
  banco.sistema.otra_instancia = true;
  banco.ajustes.Guardar("Pelorin.ini", "General", "Descargar", "0");
  banco.pelorin.Form_Load();
  EXPECT_TRUE(banco.pelorin.bOtraInstancia);
  EXPECT_EQ(banco.ventana.chkNoMostrar.Valor(), 1);
  EXPECT_EQ(banco.ventana.chkDescargar.Valor(), 1);
  const auto antes = banco.ajustes.valores;
  banco.pelorin.cmdSalir_Click();
  EXPECT_TRUE(banco.ventana.Cerrada());
  EXPECT_EQ(banco.ajustes.valores, antes);
}

TEST(Form_Load, EleccionAutomaticaSinProgramaAvisa) {
  PelorinDePrueba banco;
  Sembrar(banco.registro);
  banco.sistema.cola = "C:\\a.txt";
  banco.ajustes.Guardar("Pelorin.ini", "txt", "CargarAuto", "1");
  banco.pelorin.Form_Load();
  EXPECT_EQ(banco.ventana.mensajes(), (Lineas{"No hay programa asociado para ejecutar con la extensión txt"}));
  EXPECT_TRUE(banco.procesos.iniciados.empty());
  EXPECT_TRUE(banco.ventana.mostrada());
}

TEST(Form_Resize, VuelveAlTamanoDelArranque) {
  PelorinDePrueba banco;
  banco.pelorin.Form_Load();
  banco.ventana.Redimensionar(9000, 7000);
  banco.pelorin.Form_Resize();
  EXPECT_EQ(banco.ventana.Ancho(), ModeloDeVentana::kAnchoExterior);
  EXPECT_EQ(banco.ventana.Alto(), ModeloDeVentana::kAltoExterior);

  banco.ventana.Minimizar();
  banco.ventana.Redimensionar(100, 100);
  banco.pelorin.Form_Resize();
  EXPECT_EQ(banco.ventana.Ancho(), 100);
}

TEST(TabStrip1_Click, CadaPestanaTraeSuPanelYElCatalogoCargaUnaVez) {
  PelorinDePrueba banco;
  Sembrar(banco.registro);
  auto& p = banco.pelorin;
  for (int vuelta = 0; vuelta < 2; ++vuelta) {
    banco.ventana.TabStrip1.Seleccionar(2);
    p.TabStrip1_Click();
    EXPECT_EQ(banco.ventana.panel_al_frente(), 1);
    banco.ventana.TabStrip1.Seleccionar(1);
    p.TabStrip1_Click();
    EXPECT_EQ(banco.ventana.panel_al_frente(), 0);
  }
  const auto& d = banco.diario.entradas();
  EXPECT_EQ(std::count(d.begin(), d.end(), "Text1=Cargando las extensiones, un momento..."), 1);
}

TEST(TabStrip1_Click, UnCatalogoVacioSeCargaOtraVez) {
  PelorinDePrueba banco;
  banco.registro.Crear("HKCR\\.zzz");
  for (int vuelta = 0; vuelta < 2; ++vuelta) {
    banco.ventana.TabStrip1.Seleccionar(2);
    banco.pelorin.TabStrip1_Click();
  }
  const auto& d = banco.diario.entradas();
  EXPECT_EQ(std::count(d.begin(), d.end(), "Text1=Cargando las extensiones, un momento..."), 2);
}

}  // namespace
}  // namespace pelorin
