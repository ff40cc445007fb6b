#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "diferencial/json.h"
#include "fakes/pelorin_de_prueba.h"
#include "launch/ajustes_de_pelorin.h"
#include "launch/argumentos_windows.h"
#include "launch/palabras_posix.h"

// The scenario table run by the core over fakes, under both path conventions: what the GUI
// runners find on the real programs must be what the logic alone does.
namespace pelorin::prueba {
namespace {

struct Marcadores {
  Convencion convencion;
  const char* nombre;
  const char* docs;
  const char* sep;
  const char* ayudante;
  const char* carpeta_propia;
  const char* nombre_propio;
  const char* propio;
};

const Marcadores kPlataformas[] = {
    {Convencion::Windows, "windows", "C:\\Mis Datos", "\\", "C:\\Ayuda\\registrar_argv.exe", "C:\\Tools", "Pelorin.exe",
     "\"C:\\Tools\\Pelorin.exe\" \"%1\""},
    {Convencion::Posix, "posix", "/tmp/Mis Datos", "/", "/opt/ayuda/registrar_argv", "/opt/pelorin", "pelorin",
     "\"/opt/pelorin/pelorin\" \"%1\""},
};

const Json& Tabla() {
  static const Json tabla = [] {
    std::ifstream archivo(PELORIN_TABLA, std::ios::binary);
    const std::string texto{std::istreambuf_iterator<char>(archivo), {}};
    std::size_t error = 0;
    auto leida = LeerJson(texto, error);
    if (!leida) ADD_FAILURE() << PELORIN_TABLA << ": not JSON at byte " << error;
    return leida.value_or(Json{Objeto{}});
  }();
  return tabla;
}

// One scenario under one platform's placeholders.
class Corrida {
 public:
  Corrida(const Json& escenario, const Marcadores& m) : e_(escenario), m_(m), banco_(m.convencion) {
    banco_.sistema.carpeta = m.carpeta_propia;
    banco_.sistema.nombre = m.nombre_propio;
  }

  void Ejecutar() {
    for (const auto& [clave, valor] : Tabla().campo("registro")->objeto()) Poner(clave, valor);
    if (const Json* registro = Campo("registro_antes"))
      for (const auto& [clave, valor] : registro->objeto()) Poner(clave, valor);
    if (const Json* ajustes = Campo("ajustes_antes"))
      for (const auto& [seccion, valores] : ajustes->objeto())
        for (const auto& [clave, valor] : valores.objeto())
          banco_.ajustes.valores[{std::string(kAplicacion), seccion, clave}] = Texto(valor);
    if (const Json* argumentos = Campo("argumentos"))
      banco_.sistema.argumentos = Textos(*argumentos);
    else
      banco_.sistema.cola = Texto(*Campo("cola"));

    banco_.pelorin.Form_Load();
    const std::string fin = Campo("fin")->texto();
    auto& v = banco_.ventana;
    ASSERT_EQ(v.mostrada(), fin != "sin_ventana");
    if (const Json* al_abrir = Campo("al_abrir")) Ver(Resolver(*al_abrir), "al_abrir");
    if (const Json* acciones = Campo("acciones"))
      for (const Json& accion : acciones->arreglo()) Actuar(accion);
    EXPECT_EQ(mensajes_vistos_, v.mensajes().size()) << "a message the table does not expect";
    if (fin == "abierta") {
      ASSERT_FALSE(v.Cerrada());
      banco_.pelorin.cmdSalir_Click();
    }
    EXPECT_TRUE(v.Cerrada());

    ComprobarArgv();
    if (const Json* registro = Campo("registro")) ComprobarRegistro(*registro);
    for (const auto& [seccion, valores] : Campo("ajustes")->objeto()) ComprobarSeccion(seccion, valores);
  }

 private:
  const Json* Campo(std::string_view nombre) const {
    const Json* campo = e_.campo(nombre);
    return campo == nullptr ? nullptr : &Resolver(*campo);
  }
  const Json& Resolver(const Json& valor) const {
    const Json* propio = valor.campo(m_.nombre);
    return propio != nullptr && valor.objeto().size() == 2 ? *propio : valor;
  }
  std::string Texto(const Json& valor) const {
    std::string texto = Resolver(valor).texto();
    for (const auto& [marca, sustituto] : {std::pair{"{DOCS}", m_.docs}, std::pair{"{SEP}", m_.sep},
                                           std::pair{"{AYUDANTE}", m_.ayudante}, std::pair{"{PROPIO}", m_.propio}}) {
      for (std::size_t i = texto.find(marca); i != std::string::npos; i = texto.find(marca, i + std::strlen(sustituto)))
        texto.replace(i, std::strlen(marca), sustituto);
    }
    return texto;
  }
  std::vector<std::string> Textos(const Json& valor) const {
    std::vector<std::string> textos;
    for (const Json& t : Resolver(valor).arreglo()) textos.push_back(Texto(t));
    return textos;
  }

  void Poner(const std::string& clave, const Json& valor) {
    if (valor.nulo())
      banco_.registro.Crear(clave);
    else
      banco_.registro.Poner(clave, Texto(valor));
  }

  void Ver(const Json& vista, std::string_view paso) {
    SCOPED_TRACE(paso);
    const auto& v = banco_.ventana;
    if (const Json* t = vista.campo("text1")) {
      EXPECT_EQ(v.Text1.texto(), Texto(*t));
    }
    if (const Json* l = vista.campo("list1")) {
      EXPECT_EQ(v.List1.lineas(), Textos(*l));
    }
    if (const Json* s = vista.campo("seleccion")) {
      EXPECT_EQ(v.List1.Seleccionado(), s->numero());
    }
    if (const Json* p = vista.campo("pestana")) {
      EXPECT_EQ(v.TabStrip1.Seleccionada(), p->numero());
      EXPECT_EQ(v.panel_al_frente(), p->numero() - 1);
    }
    if (const Json* l = vista.campo("list2")) {
      std::vector<std::string> propias;
      for (const auto& linea : v.List2.lineas())
        if (linea.starts_with(".zzpel")) propias.push_back(linea);
      EXPECT_EQ(propias, Textos(*l));
    }
    if (const Json* b = vista.campo("botones")) {
      EXPECT_EQ(v.cmdAsociar.habilitado(), b->arreglo().at(0).logico());
      EXPECT_EQ(v.cmdDesasociar.habilitado(), b->arreglo().at(1).logico());
    }
  }

  void Actuar(const Json& accion) {
    auto& p = banco_.pelorin;
    auto& v = banco_.ventana;
    if (accion.es_texto()) {
      const std::string& nombre = accion.texto();
      if (nombre == "enter")
        p.cmdExec_Click();
      else if (nombre == "guardar")
        p.cmdGuardarSelec_Click();
      else if (nombre == "asociar")
        p.cmdAsociar_Click();
      else if (nombre == "desasociar")
        p.cmdDesasociar_Click();
      else
        ADD_FAILURE() << "unknown action " << nombre;
      return;
    }
    const auto& [nombre, dato] = accion.objeto().at(0);
    if (nombre == "linea") {
      v.List1.Seleccionar(static_cast<int>(dato.numero()));
    } else if (nombre == "marcar") {
      ASSERT_EQ(dato.texto(), "chkExtAuto");
      v.chkExtAuto.EstablecerValor(v.chkExtAuto.Valor() == 0 ? 1 : 0);
    } else if (nombre == "catalogo") {
      const auto lineas = v.List2.lineas();
      const auto linea = std::find(lineas.begin(), lineas.end(), Texto(dato));
      ASSERT_NE(linea, lineas.end()) << Texto(dato);
      v.List2.Seleccionar(static_cast<int>(linea - lineas.begin()));
      p.List2_Click();
    } else if (nombre == "ver") {
      Ver(Resolver(dato), "ver");
    } else if (nombre == "mensaje") {
      ASSERT_LT(mensajes_vistos_, v.mensajes().size()) << "no message";
      EXPECT_EQ(v.mensajes()[mensajes_vistos_++], Texto(dato));
    } else if (nombre == "registro") {
      ComprobarRegistro(dato);
    } else {
      ADD_FAILURE() << "unknown action " << nombre;
    }
  }

  // "argv": the one start's arguments, or null for none; "arranques": each start's, in order.
  void ComprobarArgv() {
    const auto& iniciados = banco_.procesos.iniciados;
    std::vector<std::vector<std::string>> esperados;
    if (const Json* arranques = Campo("arranques")) {
      for (const Json& argv : arranques->arreglo()) esperados.push_back(Textos(argv));
    } else if (const Json& argv = *Campo("argv"); !argv.nulo()) {
      esperados.push_back(Textos(argv));
    }
    ASSERT_EQ(iniciados.size(), esperados.size()) << (iniciados.empty() ? "" : iniciados.front());
    for (std::size_t i = 0; i < iniciados.size(); ++i) {
      std::vector<std::string> palabras = m_.convencion == Convencion::Windows
                                              ? SepararArgumentosWindows(iniciados[i])
                                              : SepararPalabrasPosix(iniciados[i]).value_or(std::vector<std::string>{});
      ASSERT_FALSE(palabras.empty()) << iniciados[i];
      EXPECT_EQ(palabras.front(), m_.ayudante);
      palabras.erase(palabras.begin());
      EXPECT_EQ(palabras, esperados[i]) << iniciados[i];
    }
  }

  void ComprobarRegistro(const Json& registro) {
    for (const auto& [clave, valor] : Resolver(registro).objeto()) {
      if (valor.nulo()) {
        EXPECT_FALSE(banco_.registro.Existe(clave)) << clave;
      } else {
        EXPECT_TRUE(banco_.registro.Existe(clave)) << clave;
        EXPECT_EQ(banco_.registro.Valor(clave), Texto(valor)) << clave;
      }
    }
  }

  void ComprobarSeccion(const std::string& seccion, const Json& valores) {
    std::vector<std::pair<std::string, std::string>> guardados;
    for (const auto& [clave, valor] : banco_.ajustes.valores)
      if (std::get<0>(clave) == kAplicacion && std::get<1>(clave) == seccion)
        guardados.emplace_back(std::get<2>(clave), valor);
    std::vector<std::pair<std::string, std::string>> esperados;
    for (const auto& [clave, valor] : valores.objeto()) esperados.emplace_back(clave, Texto(valor));
    std::sort(esperados.begin(), esperados.end());
    EXPECT_EQ(guardados, esperados) << "section " << seccion;
  }

  const Json& e_;
  const Marcadores& m_;
  PelorinDePrueba banco_;
  std::size_t mensajes_vistos_ = 0;
};

TEST(Diferencial, CadaEscenarioEnAmbasConvenciones) {
  const Json* escenarios = Tabla().campo("escenarios");
  ASSERT_NE(escenarios, nullptr);
  ASSERT_FALSE(escenarios->arreglo().empty());
  for (const Json& escenario : escenarios->arreglo()) {
    const Json* solo = escenario.campo("solo");
    for (const Marcadores& m : kPlataformas) {
      if (solo != nullptr && solo->texto() != m.nombre) continue;
      SCOPED_TRACE(escenario.campo("nombre")->texto() + " (" + m.nombre + ")");
      Corrida(escenario, m).Ejecutar();
    }
  }
}

}  // namespace
}  // namespace pelorin::prueba
