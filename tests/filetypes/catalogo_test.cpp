#include <gtest/gtest.h>

#include "fakes/pelorin_de_prueba.h"

namespace pelorin {
namespace {

using prueba::PelorinDePrueba;
using Lineas = std::vector<std::string>;

// .txt has a type with two verbs, .zzz has none, and txtfile itself is not an extension.
void Sembrar(prueba::RegistroFalso& registro) {
  registro.Poner("HKCR\\.txt", "txtfile");
  registro.Crear("HKCR\\.zzz");
  registro.Poner("HKCR\\txtfile\\shell\\open\\command", "notepad.exe %1");
  registro.Poner("HKCR\\txtfile\\shell\\print\\command", "notepad.exe /p %1");
  registro.Poner("HKCR\\.doc", "Word.Document.8");
}

TEST(CargarExtensiones, SoloLasExtensionesConTipo) {
  PelorinDePrueba banco;
  Sembrar(banco.registro);
  banco.pelorin.sArchivo = "C:\\a.txt";
  banco.pelorin.CargarExtensiones();
  EXPECT_EQ(banco.ventana.List2.lineas(), (Lineas{".doc (Word.Document.8)", ".txt (txtfile)"}));
  const auto& items = banco.pelorin.colExtensiones.items();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[2].Key, ".zzz");
  EXPECT_EQ(items[2].Exec, "");
  ASSERT_NE(banco.pelorin.colExtensiones.Buscar(".txt"), nullptr);
  EXPECT_EQ(banco.pelorin.colExtensiones.Buscar(".txt")->Exec, "txtfile");
  EXPECT_EQ(banco.ventana.Text1.texto(), "C:\\a.txt");
}

TEST(CargarExtensiones, AvisaDeshabilitaYDejaPasarEventosSoloDondeToca) {
  PelorinDePrueba banco;
  Sembrar(banco.registro);
  banco.pelorin.sArchivo = "x";
  banco.diario.Vaciar();
  banco.pelorin.CargarExtensiones();
  const auto& d = banco.diario.entradas();
  const auto donde = [&](const std::string& entrada) { return std::find(d.begin(), d.end(), entrada) - d.begin(); };
  const auto estado = donde("Text1=Cargando las extensiones, un momento...");
  const auto apagado = donde("HabilitarControles(0)");
  const auto encendido = donde("HabilitarControles(1)");
  const auto restaurado = donde("Text1=x");
  ASSERT_LT(restaurado, static_cast<long>(d.size()));
  EXPECT_EQ(d[estado + 1], "ProcesarEventos");
  EXPECT_LT(estado + 1, apagado);
  EXPECT_LT(apagado, encendido);
  EXPECT_LT(encendido, restaurado);
  EXPECT_EQ(d.back(), "ProcesarEventos");
  EXPECT_EQ(std::count(d.begin(), d.end(), "ProcesarEventos"), 2);
  EXPECT_TRUE(banco.ventana.cmdAsociar.habilitado());
  EXPECT_TRUE(banco.ventana.cmdDesasociar.habilitado());
}

// A registry that lists one name twice, as one that changes during the load can.
class RegistroQueRepite final : public prueba::RegistroFalso {
 public:
  Estado RegEnumKeyA(Clave clave, std::uint32_t indice, std::string& buffer, std::uint32_t tam) override {
    return RegistroFalso::RegEnumKeyA(clave, indice > 0 ? indice - 1 : 0, buffer, tam);
  }
};

TEST(CargarExtensiones, UnNombreRepetidoNoFalla) {
  RegistroQueRepite registro;
  Sembrar(registro);
  PelorinDePrueba banco;
  Pelorin pelorin(Plataforma{registro, banco.ajustes, banco.procesos, banco.sistema}, banco.ventana.elementos());
  pelorin.CargarExtensiones();
  EXPECT_EQ(pelorin.colExtensiones.items().size(), 3u);
  EXPECT_EQ(banco.ventana.List2.lineas(), (Lineas{".doc (Word.Document.8)", ".txt (txtfile)"}));
}

// Notes in the window's diary where a group of reads starts and ends, and counts the reads
// made outside any group.
class RegistroQueAgrupa final : public prueba::RegistroFalso {
 public:
  explicit RegistroQueAgrupa(prueba::Diario& diario) : diario_(diario) {}
  void EmpezarLecturas() override {
    if (nivel_++ == 0) diario_.Anotar("EmpezarLecturas");
  }
  void TerminarLecturas() override {
    if (--nivel_ == 0) diario_.Anotar("TerminarLecturas");
  }
  Estado RegEnumKeyA(Clave clave, std::uint32_t indice, std::string& buffer, std::uint32_t tam) override {
    fuera += nivel_ == 0;
    return RegistroFalso::RegEnumKeyA(clave, indice, buffer, tam);
  }
  Estado RegQueryValueA(Clave clave, std::string_view subclave, std::string& buffer, std::int32_t& tam) override {
    fuera += nivel_ == 0;
    return RegistroFalso::RegQueryValueA(clave, subclave, buffer, tam);
  }
  int fuera = 0;

 private:
  prueba::Diario& diario_;
  int nivel_ = 0;
};

// One snapshot for the whole catalog, given back before window events run again: a store that
// held it while the user acts would keep other writers' changes out of sight.
TEST(CargarExtensiones, LeeTodoEnUnGrupoQueTerminaAntesDeLosEventos) {
  PelorinDePrueba banco;
  RegistroQueAgrupa registro(banco.diario);
  Sembrar(registro);
  Pelorin pelorin(Plataforma{registro, banco.ajustes, banco.procesos, banco.sistema}, banco.ventana.elementos());
  banco.diario.Vaciar();
  pelorin.CargarExtensiones();
  EXPECT_EQ(registro.fuera, 0);
  const auto& d = banco.diario.entradas();
  EXPECT_EQ(std::count(d.begin(), d.end(), "EmpezarLecturas"), 1);
  const auto empieza = std::find(d.begin(), d.end(), "EmpezarLecturas");
  const auto termina = std::find(d.begin(), d.end(), "TerminarLecturas");
  ASSERT_NE(termina, d.end());
  EXPECT_EQ(std::find(empieza, termina, "ProcesarEventos"), termina);
  EXPECT_EQ(std::find(empieza, termina, "HabilitarControles(1)"), termina);
}

TEST(List2_Click, HaceActualLaExtensionYAjustaLosBotones) {
  PelorinDePrueba banco;
  Sembrar(banco.registro);
  auto& p = banco.pelorin;
  p.sCarpeta = "C:\\dir";
  p.CargarExtensiones();
  banco.ventana.List2.Seleccionar(1);
  p.List2_Click();
  EXPECT_EQ(p.sArchivo, "txt");
  EXPECT_EQ(p.sExtension, "txt");
  EXPECT_EQ(p.sCarpeta, "C:\\dir");
  EXPECT_EQ(banco.ventana.Text1.texto(), "txt");
  EXPECT_EQ(banco.ventana.List1.lineas(), (Lineas{"open (notepad.exe %1)", "print (notepad.exe /p %1)"}));
  EXPECT_TRUE(banco.ventana.cmdAsociar.habilitado());
  EXPECT_FALSE(banco.ventana.cmdDesasociar.habilitado());
}

TEST(List2_Click, ConLaListaVaciaNoHaceNada) {
  PelorinDePrueba banco;
  banco.ventana.HabilitarControles(true);
  banco.diario.Vaciar();
  banco.pelorin.List2_Click();
  EXPECT_TRUE(banco.diario.entradas().empty());
  EXPECT_TRUE(banco.ventana.cmdDesasociar.habilitado());
}

TEST(List2_Click, SinLineaElegidaSoloAjustaLosBotones) {
  PelorinDePrueba banco;
  Sembrar(banco.registro);
  banco.pelorin.CargarExtensiones();
  banco.pelorin.sArchivo = "antes";
  banco.pelorin.List2_Click();
  EXPECT_EQ(banco.pelorin.sArchivo, "antes");
  EXPECT_TRUE(banco.ventana.cmdAsociar.habilitado());
  EXPECT_FALSE(banco.ventana.cmdDesasociar.habilitado());
}

TEST(List2_Click, UnaEleccionAutomaticaSeMarcaPeroNoArranca) {
  PelorinDePrueba banco;
  Sembrar(banco.registro);
  banco.ajustes.Guardar("Pelorin.ini", "txt", "CargarAuto", "1");
  banco.ajustes.Guardar("Pelorin.ini", "txt", "Programa", "NOTEPAD.EXE /P %1");
  banco.pelorin.CargarExtensiones();
  banco.ventana.List2.Seleccionar(1);
  banco.pelorin.List2_Click();
  EXPECT_EQ(banco.ventana.List1.Seleccionado(), 1);
  EXPECT_EQ(banco.ventana.chkExtAuto.Valor(), 1);
  EXPECT_TRUE(banco.procesos.iniciados.empty());
}

}  // namespace
}  // namespace pelorin
