#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fakes/pelorin_de_prueba.h"
#include "filetypes/txt_con_verbos.h"

namespace pelorin {
namespace {

using prueba::PelorinDePrueba;

void Guardar(PelorinDePrueba& banco, const std::string& seccion, const std::string& clave, const std::string& valor) {
  banco.ajustes.valores[{"Pelorin.ini", seccion, clave}] = valor;
}

std::optional<std::string> Guardado(const PelorinDePrueba& banco, const std::string& seccion,
                                    const std::string& clave) {
  const auto valor = banco.ajustes.valores.find({"Pelorin.ini", seccion, clave});
  if (valor == banco.ajustes.valores.end()) return std::nullopt;
  return valor->second;
}

TEST(RecuperarSeleccion, AplicaLaEleccionGuardadaYLaLanzaSoloSiSePide) {
  struct Caso {
    const char* nombre;
    prueba::Claves claves_extra;
    std::optional<std::string> cargar_auto;
    std::optional<std::string> programa;
    bool auto_ejecutar;
    int seleccionada;
    int ext_auto;
    std::vector<std::string> iniciados;
    std::vector<std::string> mensajes;
  };
  const std::string sin_programa = "No hay programa asociado para ejecutar con la extensión txt";
  const Caso casos[] = {
      {"nada guardado: el verbo por defecto queda", {}, {}, {}, true, 1, 0, {}, {}},
      {"el programa guardado en otras mayusculas", {}, {}, "NOTEPAD.EXE /P %1", false, 2, 0, {}, {}},
      {"un programa que ya no esta deja el verbo por defecto", {}, {}, "vi.exe %1", false, 1, 0, {}, {}},
      {"nada guardado no elige un verbo sin orden",
       {{"HKCR\\txtfile\\shell\\ver", "Ver"}},
       {},
       {},
       false,
       1,
       0,
       {},
       {}},
      {"un programa guardado vacio tampoco", {{"HKCR\\txtfile\\shell\\ver", "Ver"}}, {}, "", false, 1, 0, {}, {}},
      {"dos verbos con la misma orden: el primero",
       {{"HKCR\\txtfile\\shell", "print"}, {"HKCR\\txtfile\\shell\\edit\\command", "notepad.exe %1"}},
       {},
       "notepad.exe %1",
       false,
       0,
       0,
       {},
       {}},
      {"sin autoejecutar no lanza", {}, "1", "notepad.exe /p %1", false, 2, 1, {}, {}},
      {"autoejecutar lanza el programa guardado",
       {},
       "1",
       "notepad.exe /p %1",
       true,
       2,
       1,
       {"notepad.exe /p C:\\Docs\\a.txt"},
       {}},
      {"en gris tambien lanza", {}, "2", "notepad.exe /p %1", true, 2, 2, {"notepad.exe /p C:\\Docs\\a.txt"}, {}},
      {"lanza el texto guardado aunque ningun verbo lo lleve",
       {},
       "1",
       "vi.exe %1",
       true,
       1,
       1,
       {"vi.exe C:\\Docs\\a.txt"},
       {}},
      {"autoejecutar sin programa guardado avisa", {}, "1", {}, true, 1, 1, {}, {sin_programa}},
      {"CargarAuto cero no lanza", {}, "0", "notepad.exe %1", true, 1, 0, {}, {}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    PelorinDePrueba banco;
    prueba::Sembrar(banco.registro, prueba::TxtConVerbos());
    prueba::Sembrar(banco.registro, caso.claves_extra);
    if (caso.cargar_auto) Guardar(banco, "txt", "CargarAuto", *caso.cargar_auto);
    if (caso.programa) Guardar(banco, "txt", "Programa", *caso.programa);
    banco.pelorin.EstablecerArchivo("C:\\Docs\\a.txt");
    banco.pelorin.CargarProgramas();

    banco.pelorin.RecuperarSeleccion(caso.auto_ejecutar);

    EXPECT_EQ(banco.ventana.List1.Seleccionado(), caso.seleccionada);
    EXPECT_EQ(banco.ventana.chkExtAuto.Valor(), caso.ext_auto);
    EXPECT_EQ(banco.procesos.iniciados, caso.iniciados);
    EXPECT_EQ(banco.ventana.mensajes(), caso.mensajes);
  }
}

TEST(RecuperarSeleccion, SinArgumentoLanza) {
  PelorinDePrueba banco;
  prueba::Sembrar(banco.registro, prueba::TxtConVerbos());
  Guardar(banco, "txt", "CargarAuto", "1");
  Guardar(banco, "txt", "Programa", "notepad.exe %1");
  banco.pelorin.EstablecerArchivo("C:\\Docs\\a.txt");
  banco.pelorin.RecuperarSeleccion();
  EXPECT_EQ(banco.procesos.iniciados, std::vector<std::string>{"notepad.exe C:\\Docs\\a.txt"});
}

TEST(GuardarSeleccion, GuardaLaCasillaYElProgramaDeLaLinea) {
  struct Caso {
    const char* nombre;
    std::string archivo;
    int linea;
    int ext_auto;
    std::string programa;
  };
  const Caso casos[] = {
      {"la linea seleccionada", "C:\\a.txt", 2, 1, "notepad.exe /p %1"},
      {"la casilla en gris", "C:\\a.txt", 0, 2, "wordpad.exe %1"},
      {"sin linea seleccionada se guarda vacio", "C:\\a.txt", -1, 1, ""},
      {"una linea de mensaje se guarda vacia", "C:\\a.xyz", 0, 1, ""},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    PelorinDePrueba banco;
    prueba::Sembrar(banco.registro, prueba::TxtConVerbos());
    banco.pelorin.EstablecerArchivo(caso.archivo);
    banco.pelorin.CargarProgramas();
    Guardar(banco, banco.pelorin.sExtension, "Programa", "una eleccion anterior");
    banco.ventana.List1.Seleccionar(caso.linea);
    banco.ventana.chkExtAuto.EstablecerValor(caso.ext_auto);

    banco.pelorin.cmdGuardarSelec_Click();

    const std::string& seccion = banco.pelorin.sExtension;
    EXPECT_EQ(Guardado(banco, seccion, "CargarAuto"), std::to_string(caso.ext_auto));
    EXPECT_EQ(Guardado(banco, seccion, "Programa"), caso.programa);
    EXPECT_TRUE(banco.ventana.mensajes().empty());
  }
}

TEST(GuardarSeleccion, LaProximaCargaMuestraLaEleccion) {
  PelorinDePrueba banco;
  prueba::Sembrar(banco.registro, prueba::TxtConVerbos());
  banco.pelorin.EstablecerArchivo("C:\\a.txt");
  banco.pelorin.CargarProgramas();
  banco.ventana.List1.Seleccionar(2);
  banco.ventana.chkExtAuto.EstablecerValor(1);
  banco.pelorin.cmdGuardarSelec_Click();

  banco.ventana.chkExtAuto.EstablecerValor(0);
  banco.pelorin.CargarProgramas();
  EXPECT_EQ(banco.ventana.List1.Seleccionado(), 2);
  EXPECT_EQ(banco.ventana.chkExtAuto.Valor(), 1);
}

TEST(GuardarSeleccion, SinExtensionNoGuardaNada) {
  PelorinDePrueba banco;
  prueba::Sembrar(banco.registro, prueba::TxtConVerbos());
  banco.pelorin.InterpretarLineaDeComandos("");
  banco.pelorin.CargarProgramas();
  banco.ventana.List1.Seleccionar(0);
  banco.ventana.chkExtAuto.EstablecerValor(1);
  banco.pelorin.cmdGuardarSelec_Click();
  EXPECT_TRUE(banco.ajustes.valores.empty());
}

TEST(GuardarSeleccion, UnAlmacenQueRechazaNoMuestraNadaYLaCargaMuestraLoGuardado) {
  PelorinDePrueba banco;
  prueba::Sembrar(banco.registro, prueba::TxtConVerbos());
  Guardar(banco, "txt", "CargarAuto", "0");
  Guardar(banco, "txt", "Programa", "wordpad.exe %1");
  banco.ajustes.rechazar_escrituras = true;
  banco.pelorin.EstablecerArchivo("C:\\a.txt");
  banco.pelorin.CargarProgramas();
  banco.ventana.List1.Seleccionar(2);
  banco.ventana.chkExtAuto.EstablecerValor(1);

  banco.pelorin.cmdGuardarSelec_Click();
  banco.pelorin.CargarProgramas();

  EXPECT_TRUE(banco.ventana.mensajes().empty());
  EXPECT_EQ(banco.ventana.List1.Seleccionado(), 0);
  EXPECT_EQ(banco.ventana.chkExtAuto.Valor(), 0);
}

}  // namespace
}  // namespace pelorin
