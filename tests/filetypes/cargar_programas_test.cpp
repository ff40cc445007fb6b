#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fakes/pelorin_de_prueba.h"
#include "filetypes/txt_con_verbos.h"

namespace pelorin {
namespace {

using prueba::kLineasTxt;
using prueba::PelorinDePrueba;
using prueba::RegistroFalso;
using prueba::Sembrar;
using prueba::TxtConVerbos;

// txtfile after Asociar: its verbs and Pelorin's own, which sorts second.
prueba::Claves TxtConPropio(const std::string& verbo_por_defecto) {
  auto claves = TxtConVerbos(verbo_por_defecto);
  claves.emplace_back("HKCR\\txtfile\\shell\\Ejecutar_con_Pelorin\\command", "\"C:\\Tools\\Pelorin.exe\" \"%1\"");
  return claves;
}
const std::vector<std::string> kLineasTxtConPropio = {"edit (wordpad.exe %1)",
                                                      "Ejecutar_con_Pelorin (\"C:\\Tools\\Pelorin.exe\" \"%1\")",
                                                      "open (notepad.exe %1)", "print (notepad.exe /p %1)"};

TEST(CargarProgramas, ListaLosVerbosYPreseleccionaElVerboPorDefecto) {
  struct Caso {
    const char* nombre;
    prueba::Claves claves;
    std::string extension;
    std::vector<std::string> lineas;
    int seleccionada;
    bool asociado = false;
    bool es_mensaje = false;
  };
  const std::string largo_299(299, 'x');
  const std::string largo_300(300, 'y');
  const std::string verbo_300(300, 'v');
  const Caso casos[] = {
      {"sin verbo por defecto gana open, en el orden del registro", TxtConVerbos(""), "txt", kLineasTxt, 1},
      {"verbo por defecto print", TxtConVerbos("print"), "txt", kLineasTxt, 2},
      {"verbo por defecto en otras mayusculas", TxtConVerbos("PRINT"), "txt", kLineasTxt, 2},
      {"verbo por defecto ausente: la primera linea", TxtConVerbos("imprimir"), "txt", kLineasTxt, 0},
      {"una lista de verbos no nombra ninguno", TxtConVerbos("open,print"), "txt", kLineasTxt, 0},
      {"clave shell sin verbos: nada seleccionado",
       {{"HKCR\\.txt", "txtfile"}, {"HKCR\\txtfile\\shell", ""}},
       "txt",
       {},
       -1},
      {"el verbo propio solo, en otras mayusculas: nada seleccionado",
       {{"HKCR\\.txt", "txtfile"}, {"HKCR\\txtfile\\shell\\EJECUTAR_con_pelorin\\command", "p %1"}},
       "txt",
       {"EJECUTAR_con_pelorin (p %1)"},
       -1,
       true},
      {"el verbo propio por defecto cede la seleccion a la primera otra linea", TxtConPropio("Ejecutar_con_Pelorin"),
       "txt", kLineasTxtConPropio, 0, true},
      {"el verbo propio por defecto en otras mayusculas", TxtConPropio("EJECUTAR_CON_PELORIN"), "txt",
       kLineasTxtConPropio, 0, true},
      {"el verbo propio, primera linea cuando falta el verbo por defecto, cede a la segunda",
       {{"HKCR\\.txt", "txtfile"},
        {"HKCR\\txtfile\\shell\\abrir\\command", "a %1"},
        {"HKCR\\txtfile\\shell\\Ejecutar_con_Pelorin\\command", "p %1"},
        {"HKCR\\txtfile\\shell\\zeta\\command", "z %1"}},
       "txt",
       {"abrir (a %1)", "Ejecutar_con_Pelorin (p %1)", "zeta (z %1)"},
       0,
       true},
      {"el verbo propio primero sin verbo por defecto",
       {{"HKCR\\.txt", "txtfile"},
        {"HKCR\\txtfile\\shell\\Ejecutar_con_Pelorin\\command", "p %1"},
        {"HKCR\\txtfile\\shell\\zeta\\command", "z %1"}},
       "txt",
       {"Ejecutar_con_Pelorin (p %1)", "zeta (z %1)"},
       1,
       true},
      {"otro verbo por defecto se queda aunque el propio este", TxtConPropio("print"), "txt", kLineasTxtConPropio, 3,
       true},
      {"verbo propio dentro de otro nombre",
       {{"HKCR\\.txt", "txtfile"}, {"HKCR\\txtfile\\shell\\viejo_Ejecutar_con_Pelorin\\command", "p %1"}},
       "txt",
       {"viejo_Ejecutar_con_Pelorin (p %1)"},
       0,
       true},
      {"un verbo sin orden se lista vacio",
       {{"HKCR\\.txt", "txtfile"}, {"HKCR\\txtfile\\shell\\open", "Abrir"}},
       "txt",
       {"open ()"},
       0},
      {"el nombre se recorta y su orden se lee por el nombre recortado; gana el ultimo igual",
       {{"HKCR\\.txt", "txtfile"},
        {"HKCR\\txtfile\\shell\\  open  \\command", "otro.exe %1"},
        {"HKCR\\txtfile\\shell\\open\\command", "notepad.exe %1"}},
       "txt",
       {"open (notepad.exe %1)", "open (notepad.exe %1)"},
       1},
      {"nombres fuera de ASCII",
       {{"HKCR\\.ñ", "tipoñ"},
        {"HKCR\\tipoñ\\shell", "öFFNEN"},
        {"HKCR\\tipoñ\\shell\\abrir\\command", "a.exe %1"},
        {"HKCR\\tipoñ\\shell\\Öffnen\\command", "ö.exe %1"}},
       "ñ",
       {"abrir (a.exe %1)", "Öffnen (ö.exe %1)"},
       1},
      {"una orden de 300 caracteres se lee vacia, una de 299 entera",
       {{"HKCR\\.txt", "txtfile"},
        {"HKCR\\txtfile\\shell\\largo\\command", largo_300},
        {"HKCR\\txtfile\\shell\\justo\\command", largo_299}},
       "txt",
       {"justo (" + largo_299 + ")", "largo ()"},
       0},
      {"un nombre que no cabe no toma la orden de otra clave",
       {{"HKCR\\.txt", "txtfile"},
        {"HKCR\\txtfile\\shell\\command", "Ordenar"},
        {"HKCR\\txtfile\\shell\\command\\command", "c.exe %1"},
        {"HKCR\\txtfile\\shell\\" + verbo_300 + "\\command", "v.exe %1"}},
       "txt",
       {"command (c.exe %1)", " ()"},
       0},
      {"extension sin tipo",
       {{"HKCR\\.txt", "txtfile"}},
       "xyz",
       {"No hay programas asociados a la extensión: xyz"},
       -1,
       false,
       true},
      {"extension vacia busca la clave \".\"",
       {{"HKCR\\.txt", "txtfile"}},
       "",
       {"No hay programas asociados a la extensión: "},
       -1,
       false,
       true},
      {"tipo sin clave shell",
       {{"HKCR\\.txt", "txtfile"}, {"HKCR\\txtfile", "Texto"}},
       "txt",
       {"ERROR: No se ha podido abrir la clave del registro."},
       -1,
       false,
       true},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    PelorinDePrueba banco;
    Sembrar(banco.registro, caso.claves);
    banco.ajustes.valores[{"Pelorin.ini", caso.extension, "CargarAuto"}] = "1";
    banco.ajustes.valores[{"Pelorin.ini", caso.extension, "Programa"}] = "nada que coincida";
    banco.ventana.chkExtAuto.EstablecerValor(2);
    banco.pelorin.sExtension = caso.extension;

    banco.pelorin.CargarProgramas();

    EXPECT_EQ(banco.ventana.List1.lineas(), caso.lineas);
    EXPECT_EQ(banco.ventana.List1.Seleccionado(), caso.seleccionada);
    // A list without lines is never asked to select: a real list box refuses index 0 there.
    if (caso.lineas.empty()) {
      EXPECT_EQ(std::ranges::count(banco.diario.entradas(), "List1.Seleccionar=-1"), 0);
    }
    EXPECT_EQ(banco.pelorin.bAsociado, caso.asociado);
    ASSERT_EQ(banco.pelorin.colProgramas.size(), caso.es_mensaje ? 0 : caso.lineas.size());
    for (std::size_t i = 0; i < banco.pelorin.colProgramas.size(); ++i)
      EXPECT_EQ(LineaDeLista(banco.pelorin.colProgramas[i]), caso.lineas[i]);
    // The stored choice is applied on the normal path only, and never launches from here.
    EXPECT_EQ(banco.ventana.chkExtAuto.Valor(), caso.es_mensaje ? 2 : 1);
    EXPECT_TRUE(banco.procesos.iniciados.empty());
    EXPECT_TRUE(banco.ventana.mensajes().empty());
    EXPECT_EQ(banco.registro.claves_abiertas(), 0);
  }
}

// The own verb is only not proposed: a remembered choice of it still selects it, and chosen by
// hand it starts, as any other line does.
TEST(CargarProgramas, ElVerboPropioSigueElegible) {
  const struct {
    const char* nombre;
    const char* recordado;
    int seleccionada;
  } casos[] = {
      {"nada recordado", "", 0},
      {"recordado el verbo propio", "\"C:\\Tools\\Pelorin.exe\" \"%1\"", 1},
      {"recordado otro", "notepad.exe %1", 2},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    PelorinDePrueba banco;
    Sembrar(banco.registro, TxtConPropio("Ejecutar_con_Pelorin"));
    banco.ajustes.valores[{"Pelorin.ini", "txt", "Programa"}] = caso.recordado;
    banco.pelorin.sExtension = "txt";
    banco.pelorin.CargarProgramas();
    EXPECT_EQ(banco.ventana.List1.lineas(), kLineasTxtConPropio);
    EXPECT_EQ(banco.ventana.List1.Seleccionado(), caso.seleccionada);
  }
  PelorinDePrueba banco;
  Sembrar(banco.registro, TxtConPropio("Ejecutar_con_Pelorin"));
  banco.pelorin.sArchivo = "C:\\a.txt";
  banco.pelorin.sExtension = "txt";
  banco.pelorin.CargarProgramas();
  banco.ventana.List1.Seleccionar(1);
  banco.pelorin.cmdExec_Click();
  EXPECT_EQ(banco.procesos.iniciados, std::vector<std::string>{"\"C:\\Tools\\Pelorin.exe\" C:\\a.txt"});
}

TEST(CargarProgramas, UnMensajeBorraLoQueDejoLaCargaAnterior) {
  PelorinDePrueba banco;
  Sembrar(banco.registro, {{"HKCR\\.txt", "txtfile"}, {"HKCR\\txtfile\\shell\\Ejecutar_con_Pelorin\\command", "p %1"}});
  banco.pelorin.sExtension = "txt";
  banco.pelorin.CargarProgramas();
  ASSERT_TRUE(banco.pelorin.bAsociado);

  banco.pelorin.sExtension = "xyz";
  banco.pelorin.CargarProgramas();
  EXPECT_FALSE(banco.pelorin.bAsociado);
  EXPECT_TRUE(banco.pelorin.colProgramas.empty());
  EXPECT_EQ(banco.ventana.List1.Seleccionado(), -1);
}

// A key deleted while it is listed: every index past its subkeys fails, and 259 never comes.
class RegistroSinFinDeLista final : public RegistroFalso {
 public:
  Estado RegEnumKeyA(Clave clave, std::uint32_t indice, std::string& buffer, std::uint32_t tam) override {
    const Estado estado = RegistroFalso::RegEnumKeyA(clave, indice, buffer, tam);
    return estado == kErrorNoMoreItems ? kErrorKeyDeleted : estado;
  }
};

TEST(CargarProgramas, TerminaAunqueElRegistroNoDigaNuncaQueNoHayMas) {
  RegistroSinFinDeLista registro;
  PelorinDePrueba banco;
  Sembrar(registro, TxtConVerbos(""));
  ModeloDeVentana ventana;
  Pelorin pelorin{Plataforma{registro, banco.ajustes, banco.procesos, banco.sistema}, ventana.elementos()};
  pelorin.sExtension = "txt";
  pelorin.CargarProgramas();
  EXPECT_EQ(ventana.List1.lineas(), kLineasTxt);
}

// Records the order of enumerations and value reads.
class RegistroQueAnota final : public RegistroFalso {
 public:
  Estado RegEnumKeyA(Clave clave, std::uint32_t indice, std::string& buffer, std::uint32_t tam) override {
    llamadas.push_back("enum");
    return RegistroFalso::RegEnumKeyA(clave, indice, buffer, tam);
  }
  Estado RegQueryValueA(Clave clave, std::string_view subclave, std::string& buffer, std::int32_t& tam) override {
    llamadas.push_back(std::string(subclave));
    return RegistroFalso::RegQueryValueA(clave, subclave, buffer, tam);
  }
  std::vector<std::string> llamadas;
};

TEST(CargarProgramas, EnumeraTodosLosVerbosAntesDeLeerOrdenes) {
  RegistroQueAnota registro;
  PelorinDePrueba banco;
  Sembrar(registro, TxtConVerbos(""));
  ModeloDeVentana ventana;
  Pelorin pelorin{Plataforma{registro, banco.ajustes, banco.procesos, banco.sistema}, ventana.elementos()};
  pelorin.sExtension = "txt";
  pelorin.CargarProgramas();

  const auto es_orden = [](const std::string& llamada) { return llamada.ends_with("\\command"); };
  std::ptrdiff_t ultima_enumeracion = -1;
  std::ptrdiff_t primera_orden = -1;
  for (std::size_t i = 0; i < registro.llamadas.size(); ++i) {
    if (registro.llamadas[i] == "enum") ultima_enumeracion = static_cast<std::ptrdiff_t>(i);
    if (es_orden(registro.llamadas[i]) && primera_orden < 0) primera_orden = static_cast<std::ptrdiff_t>(i);
  }
  EXPECT_GE(ultima_enumeracion, 0);
  EXPECT_LT(ultima_enumeracion, primera_orden);
  EXPECT_EQ(std::ranges::count_if(registro.llamadas, es_orden), 3);
}

}  // namespace
}  // namespace pelorin
