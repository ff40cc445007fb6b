#include <gtest/gtest.h>

#include "fakes/pelorin_de_prueba.h"
#include "fakes/ventana_con_eventos.h"

namespace pelorin {
namespace {

using prueba::PelorinDePrueba;

void Sembrar(prueba::RegistroFalso& registro) {
  registro.Poner("HKCR\\.txt", "txtfile");
  registro.Poner("HKCR\\.doc", "Word.Document.8");
  registro.Poner("HKCR\\txtfile\\shell\\open\\command", "notepad.exe %1");
}

TEST(cmdExaminar_Click, PideElArchivoConElFiltroDelCatalogo) {
  PelorinDePrueba banco;
  Sembrar(banco.registro);
  banco.pelorin.EstablecerArchivo("C:\\dir\\a.txt");
  banco.pelorin.cmdExaminar_Click();
  ASSERT_EQ(banco.ventana.CommonDialog1.peticiones().size(), 1u);
  const auto& peticion = banco.ventana.CommonDialog1.peticiones()[0];
  EXPECT_EQ(peticion.filtro, "Todos los archivos (*.*)|*.*|(*.doc) Word.Document.8|*.doc|(*.txt) txtfile|*.txt");
  EXPECT_EQ(peticion.titulo, "Ejecutar archivo");
  EXPECT_EQ(peticion.carpeta_inicial, "C:\\dir");
  EXPECT_EQ(peticion.indice_filtro, 1);
}

TEST(cmdExaminar_Click, ElCatalogoSeCargaAntesDelDialogo) {
  PelorinDePrueba banco;
  Sembrar(banco.registro);
  banco.pelorin.cmdExaminar_Click();
  const auto& d = banco.diario.entradas();
  const auto cargando = std::find(d.begin(), d.end(), "Text1=Cargando las extensiones, un momento...");
  const auto apagado = std::find(d.begin(), d.end(), "HabilitarControles(0)");
  const auto dialogo = std::find(d.begin(), d.end(), "CommonDialog1.Mostrar");
  EXPECT_LT(cargando, apagado);
  EXPECT_LT(apagado, dialogo);
  EXPECT_NE(dialogo, d.end());
}

// The catalog's first load lets waiting events through twice; one of them may close the window
// (the close box, "Salir", a launch that ends the program), and then nothing goes on after it.
TEST(cmdExaminar_Click, UnCierreMientrasCargaElCatalogoTerminaElPrograma) {
  const struct {
    const char* nombre;
    void (*evento)(prueba::BancoConEventos&);
  } eventos[] = {
      {"el cuadro de cerrar", [](prueba::BancoConEventos& b) { b.pelorin.Form_Unload(), b.eventos.Cerrar(); }},
      {"Salir", [](prueba::BancoConEventos& b) { b.pelorin.cmdSalir_Click(); }},
      {"un lanzamiento", [](prueba::BancoConEventos& b) { b.pelorin.List1_DblClick(); }},
  };
  for (const auto& evento : eventos) {
    for (const int vez : {1, 2}) {
      SCOPED_TRACE(std::string(evento.nombre) + " en la vez " + std::to_string(vez));
      prueba::BancoConEventos b;
      Sembrar(b.registro);
      b.sistema.cola = "C:\\dir\\a.txt";
      b.pelorin.Form_Load();
      ASSERT_EQ(b.ventana.chkDescargar.Valor(), 1);
      b.eventos.Esperar(vez, [&] { evento.evento(b); });
      b.pelorin.cmdExaminar_Click();
      EXPECT_TRUE(b.ventana.Cerrada());
      EXPECT_EQ(b.diario.entradas().back(), "Ventana.Cerrar");
      EXPECT_TRUE(b.ventana.CommonDialog1.peticiones().empty());
    }
  }
}

TEST(cmdExaminar_Click, ElArchivoElegidoSeHaceActualSinCambiarPestanaNiBotonesNiArrancar) {
  PelorinDePrueba banco;
  Sembrar(banco.registro);
  banco.ajustes.Guardar("Pelorin.ini", "txt", "CargarAuto", "1");
  banco.ajustes.Guardar("Pelorin.ini", "txt", "Programa", "notepad.exe %1");
  auto& p = banco.pelorin;
  p.CargarExtensiones();
  banco.ventana.cmdAsociar.Habilitar(false);
  banco.ventana.ContSolapa1.TraerAlFrente();
  banco.ventana.CommonDialog1.Responder("C:\\otra carpeta\\b.txt");
  banco.diario.Vaciar();
  p.cmdExaminar_Click();
  EXPECT_EQ(p.sArchivo, "C:\\otra carpeta\\b.txt");
  EXPECT_EQ(p.sCarpeta, "C:\\otra carpeta");
  EXPECT_EQ(p.sExtension, "txt");
  EXPECT_EQ(banco.ventana.Text1.texto(), "C:\\otra carpeta\\b.txt");
  EXPECT_EQ(banco.ventana.List1.lineas(), (std::vector<std::string>{"open (notepad.exe %1)"}));
  EXPECT_EQ(banco.ventana.chkExtAuto.Valor(), 1);
  EXPECT_TRUE(banco.procesos.iniciados.empty());
  EXPECT_EQ(banco.ventana.panel_al_frente(), 1);
  EXPECT_FALSE(banco.ventana.cmdAsociar.habilitado());
  EXPECT_TRUE(banco.ventana.cmdDesasociar.habilitado());

  p.cmdExaminar_Click();
  EXPECT_EQ(banco.ventana.CommonDialog1.peticiones().back().carpeta_inicial, "C:\\otra carpeta");
}

TEST(cmdExaminar_Click, CancelarVuelveALeerElArchivoActual) {
  struct Caso {
    const char* nombre;
    const char* cola;
    bool clic_en_catalogo;
    const char* archivo;
  };
  const Caso casos[] = {
      {"en modo de configuracion", "", false, "Modo de Configuración"},
      {"tras un clic en el catalogo", "", true, "txt"},
  };
  for (const auto& caso : casos) {
    PelorinDePrueba banco;
    Sembrar(banco.registro);
    banco.sistema.cola = caso.cola;
    auto& p = banco.pelorin;
    p.Form_Load();
    if (caso.clic_en_catalogo) {
      banco.ventana.List2.Seleccionar(1);
      p.List2_Click();
    }
    p.cmdExaminar_Click();
    EXPECT_EQ(p.sArchivo, caso.archivo) << caso.nombre;
    EXPECT_EQ(p.sExtension, "") << caso.nombre;
    EXPECT_EQ(banco.ventana.List1.lineas(), (std::vector<std::string>{"No hay programas asociados a la extensión: "}))
        << caso.nombre;
  }
}

TEST(cmdExaminar_Click, UnaClaveQueNoEstaEnElCatalogoConservaElArchivo) {
  PelorinDePrueba banco;
  Sembrar(banco.registro);
  banco.registro.Poner("HKCR\\.a (b", "raro");
  auto& p = banco.pelorin;
  p.EstablecerArchivo("C:\\a.txt");
  banco.ventana.CommonDialog1.Responder("C:\\b.doc");
  p.cmdExaminar_Click();
  const auto& peticion = banco.ventana.CommonDialog1.peticiones()[0];
  EXPECT_EQ(peticion.filtro, "Todos los archivos (*.*)|*.*|(*.doc) Word.Document.8|*.doc|(*.txt) txtfile|*.txt");
  EXPECT_EQ(p.sArchivo, "C:\\a.txt");
}

}  // namespace
}  // namespace pelorin
