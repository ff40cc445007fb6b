// Every scenario of the program, run once with no fault and then once for each k with the k-th
// call of one platform service failing, until a run ends without reaching k. Under every fault
// the run ends (no crash, no hang), reports no success it did not have, and ends in a state the
// failure rules explain: a failed registry read reads as empty; Asociar and Desasociar stop
// silently when the shell key cannot be had and carry past a later failed write; a failed
// process start changes nothing; a refused settings write is carried past and the store keeps
// what it held.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fakes/sistema_falso.h"
#include "fallos/con_fallos.h"
#include "launch/ajustes_de_pelorin.h"
#include "model/modelo_de_ventana.h"
#include "state/pelorin.h"

namespace pelorin::prueba {
namespace {

constexpr std::string_view kArchivo = "C:\\Docs\\informe.txt";
constexpr std::string_view kElegido = "C:\\Otra\\carta.doc";
constexpr std::string_view kVerbo = "HKCR\\txtfile\\shell\\Ejecutar_con_Pelorin";
constexpr std::string_view kComandoPropio = "HKCR\\txtfile\\shell\\Ejecutar_con_Pelorin\\command";
constexpr std::string_view kShell = "HKCR\\txtfile\\shell";
// Beyond this many calls of one service a run counts as hung.
constexpr int kLlamadasMaximas = 10000;

enum class Servicio { Registro, Ajustes, Procesos };

const char* Nombre(Servicio servicio) {
  switch (servicio) {
    case Servicio::Registro:
      return "registro";
    case Servicio::Ajustes:
      return "ajustes";
    case Servicio::Procesos:
      return "procesos";
  }
  return "";
}

struct Mesa {
  explicit Mesa(std::string_view cola) { sistema.cola = std::string(cola); }

  RegistroFalso registro;
  AjustesFalsos ajustes;
  ProcesosFalsos procesos;
  RegistroConFallos registro_con_fallos{registro};
  AjustesConFallos ajustes_con_fallos{ajustes};
  ProcesosConFallos procesos_con_fallos{procesos};
  SistemaFalso sistema;
  ModeloDeVentana ventana;
  Pelorin pelorin{Plataforma{registro_con_fallos, ajustes_con_fallos, procesos_con_fallos, sistema},
                  ventana.elementos()};

  Contador& contador(Servicio servicio) {
    switch (servicio) {
      case Servicio::Registro:
        return registro_con_fallos.contador;
      case Servicio::Ajustes:
        return ajustes_con_fallos.contador;
      case Servicio::Procesos:
        return procesos_con_fallos.contador;
    }
    return registro_con_fallos.contador;
  }
};

// The default values of every key of the fake registry (an empty one counts as none) and
// the keys themselves, read through the registry calls.
struct Volcado {
  std::set<std::string> claves;
  std::map<std::string, std::string> valores;
  bool operator==(const Volcado&) const = default;
};

void Volcar(RegistroFalso& registro, Clave clave, const std::string& ruta, Volcado& volcado) {
  volcado.claves.insert(ruta);
  std::string buffer(300, '\0');
  std::int32_t tam = 300;
  if (registro.RegQueryValueA(clave, "", buffer, tam) == kErrorSuccess && tam > 1)
    volcado.valores[ruta] = buffer.substr(0, static_cast<std::size_t>(tam) - 1);
  for (std::uint32_t i = 0;; ++i) {
    std::string nombre(300, '\0');
    if (registro.RegEnumKeyA(clave, i, nombre, 300) != kErrorSuccess) break;
    nombre.resize(nombre.find('\0'));
    Clave hija = 0;
    ASSERT_EQ(registro.RegOpenKeyA(clave, nombre, hija), kErrorSuccess);
    Volcar(registro, hija, ruta + "\\" + nombre, volcado);
    registro.RegCloseKey(hija);
  }
}

Volcado Volcar(RegistroFalso& registro) {
  Volcado volcado;
  Volcar(registro, kHkeyClassesRoot, "HKCR", volcado);
  return volcado;
}

using AjustesGuardados = std::map<std::tuple<std::string, std::string, std::string>, std::string>;

// What a run leaves behind, taken before the window is closed at the end, and the settings
// store as seeded, before closing and at the very end.
struct Resultado {
  std::vector<std::string> List1, List2, iniciados, mensajes;
  std::string sArchivo, filtro;
  bool cerrada = false, minimizada = false, mostrada = false, controles = false;
  Volcado registro;
  AjustesGuardados ajustes_iniciales, ajustes_antes_de_cerrar, ajustes;
};

struct Escenario {
  const char* nombre;
  std::string_view cola;
  std::function<void(Mesa&)> sembrar;  // on the stores themselves, with no fault
  std::function<void(Mesa&)> actuar;   // the user's steps after the start-up
};

void SembrarTiposDeArchivo(Mesa& m) {
  m.registro.Poner("HKCR\\.txt", "txtfile");
  m.registro.Poner("HKCR\\.doc", "Word.Document.8");
  m.registro.Crear("HKCR\\.zzz");
  m.registro.Poner("HKCR\\txtfile\\shell", "print");
  m.registro.Poner("HKCR\\txtfile\\shell\\open\\command", "notepad.exe %1");
  m.registro.Poner("HKCR\\txtfile\\shell\\print\\command", "notepad.exe /p %1");
  m.registro.Poner("HKCR\\Word.Document.8\\shell\\open\\command", "winword.exe \"%1\"");
  m.ajustes.Guardar(kAplicacion, kSeccionGeneral, "Descargar", "1");
  m.ajustes.Guardar(kAplicacion, kSeccionGeneral, "CargarAuto", "0");
}

void SembrarVerboPropio(Mesa& m) {
  SembrarTiposDeArchivo(m);
  m.registro.Poner(kShell, "Ejecutar_con_Pelorin");
  m.registro.Poner(kVerbo, "Ejecutar con Pelorin");
  m.registro.Poner(kComandoPropio, "\"C:\\Tools\\Pelorin.exe\" \"%1\"");
}

// Clicks the catalog line of .txt, when the catalog shows one.
void ElegirTxtEnElCatalogo(Mesa& m) {
  const auto lineas = m.ventana.List2.lineas();
  const auto txt = std::ranges::find(lineas, ".txt (txtfile)");
  if (txt == lineas.end()) return;
  m.ventana.List2.Seleccionar(static_cast<int>(txt - lineas.begin()));
  m.pelorin.List2_Click();
}

const Escenario kEscenarios[] = {
    {"arranque con archivo", kArchivo, SembrarTiposDeArchivo, [](Mesa&) {}},
    {"ejecución automática", kArchivo,
     [](Mesa& m) {
       SembrarTiposDeArchivo(m);
       m.ajustes.Guardar(kAplicacion, "txt", "CargarAuto", "1");
       m.ajustes.Guardar(kAplicacion, "txt", "Programa", "notepad.exe %1");
     },
     [](Mesa&) {}},
    {"Guardar Selección", kArchivo, SembrarTiposDeArchivo,
     [](Mesa& m) {
       m.ventana.List1.Seleccionar(0);
       m.ventana.chkExtAuto.EstablecerValor(1);
       m.pelorin.cmdGuardarSelec_Click();
     }},
    {"Ejecutar", kArchivo, SembrarTiposDeArchivo,
     [](Mesa& m) {
       m.ventana.List1.Seleccionar(0);
       m.pelorin.cmdExec_Click();
     }},
    {"carga del catálogo", "/C", SembrarTiposDeArchivo, [](Mesa&) {}},
    {"Asociar", "/C", SembrarTiposDeArchivo,
     [](Mesa& m) {
       ElegirTxtEnElCatalogo(m);
       m.pelorin.cmdAsociar_Click();
     }},
    {"Desasociar", "/C", SembrarVerboPropio,
     [](Mesa& m) {
       ElegirTxtEnElCatalogo(m);
       m.pelorin.cmdDesasociar_Click();
     }},
    {"Examinar", kArchivo, SembrarTiposDeArchivo,
     [](Mesa& m) {
       m.ventana.CommonDialog1.Responder(std::string(kElegido));
       m.pelorin.cmdExaminar_Click();
     }},
};

struct Corrida {
  Resultado resultado;
  bool alcanzado = false;  // the fault was put in
  int llamadas = 0;
  std::optional<std::tuple<std::string, std::string, std::string>> rechazada;
  std::set<Clave> sin_cerrar;
  std::vector<std::string> fallidos;
};

Corrida Correr(const Escenario& escenario, Servicio servicio, int k) {
  Mesa m(escenario.cola);
  escenario.sembrar(m);
  Corrida corrida;
  Resultado& r = corrida.resultado;
  r.ajustes_iniciales = m.ajustes.valores;
  Contador& contador = m.contador(servicio);
  contador.fallo_en = k;
  m.pelorin.Form_Load();
  if (!m.ventana.Cerrada()) escenario.actuar(m);

  r.List1 = m.ventana.List1.lineas();
  r.List2 = m.ventana.List2.lineas();
  r.iniciados = m.procesos.iniciados;
  r.mensajes = m.ventana.mensajes();
  r.sArchivo = m.pelorin.sArchivo;
  const auto& peticiones = m.ventana.CommonDialog1.peticiones();
  if (!peticiones.empty()) r.filtro = peticiones.back().filtro;
  r.cerrada = m.ventana.Cerrada();
  r.minimizada = m.ventana.Minimizada();
  r.mostrada = m.ventana.mostrada();
  r.controles = m.ventana.controles_habilitados();
  r.registro = Volcar(m.registro);
  r.ajustes_antes_de_cerrar = m.ajustes.valores;
  if (!m.ventana.Cerrada()) m.pelorin.cmdSalir_Click();
  r.ajustes = m.ajustes.valores;

  corrida.alcanzado = contador.alcanzado();
  corrida.llamadas = contador.llamadas;
  corrida.rechazada = m.ajustes_con_fallos.rechazada;
  corrida.sin_cerrar = m.registro_con_fallos.sin_cerrar;
  corrida.fallidos = m.procesos_con_fallos.fallidos;
  return corrida;
}

std::optional<std::string> Buscar(const std::map<std::string, std::string>& valores, std::string_view ruta) {
  const auto valor = valores.find(std::string(ruta));
  return valor == valores.end() ? std::nullopt : std::optional(valor->second);
}

// A programs list a single failed registry read explains: the reference's, or one message line,
// or the same verbs where one line lost its command (its read failed) or its verb's name (its
// enumeration failed), or with one nameless line after them (an enumeration that failed past
// the last verb still gives its empty name, and the walk goes on to 259).
void ListaExplicable(const std::vector<std::string>& lineas, const std::vector<std::string>& referencia,
                     std::string_view extension) {
  const std::vector<std::string> sin_tipo{"No hay programas asociados a la extensión: " + std::string(extension)};
  const std::vector<std::string> sin_clave{"ERROR: No se ha podido abrir la clave del registro."};
  if (lineas == sin_tipo || lineas == sin_clave) return;
  if (lineas.size() == referencia.size() + 1 && lineas.back() == " ()") {
    EXPECT_TRUE(std::equal(referencia.begin(), referencia.end(), lineas.begin()));
    return;
  }
  ASSERT_EQ(lineas.size(), referencia.size());
  int distintas = 0;
  for (std::size_t i = 0; i < lineas.size(); ++i) {
    if (lineas[i] == referencia[i]) continue;
    ++distintas;
    const std::string sin_comando = referencia[i].substr(0, referencia[i].find(" (")) + " ()";
    EXPECT_TRUE(lineas[i] == sin_comando || lineas[i] == " ()") << lineas[i] << " en lugar de " << referencia[i];
  }
  EXPECT_LE(distintas, 1);
}

// Each line of lineas is a line of the reference, in the same order; at most one is missing.
void Subconjunto(const std::vector<std::string>& lineas, const std::vector<std::string>& referencia) {
  EXPECT_TRUE(std::ranges::includes(referencia, lineas)) << "líneas que la referencia no tiene";
  EXPECT_GE(lineas.size() + 1, referencia.size());
}

// The pairs of an open-file filter.
std::vector<std::string> Pares(std::string_view filtro) {
  std::vector<std::string> pares;
  for (std::size_t i = 0; i < filtro.size();) {
    const auto uno = filtro.find('|', i);
    const auto dos = uno == std::string_view::npos ? uno : filtro.find('|', uno + 1);
    pares.emplace_back(filtro.substr(i, dos == std::string_view::npos ? dos : dos - i));
    i = dos == std::string_view::npos ? filtro.size() : dos + 1;
  }
  return pares;
}

void ComprobarComunes(const Corrida& corrida, const Resultado& referencia, std::string_view escenario) {
  const Resultado& r = corrida.resultado;
  EXPECT_LT(corrida.llamadas, kLlamadasMaximas) << "la corrida no termina";
  EXPECT_TRUE(corrida.sin_cerrar.empty()) << "claves abiertas sin cerrar";
  // Nothing but the launch's own message, and never with a start.
  for (const auto& mensaje : r.mensajes)
    EXPECT_EQ(mensaje, "No hay programa asociado para ejecutar con la extensión txt");
  EXPECT_TRUE(r.mensajes.empty() || r.iniciados.empty());
  // Only a program that really started closes or minimizes the window, and only what the
  // reference started can start.
  EXPECT_TRUE(!(r.cerrada || r.minimizada) || !r.iniciados.empty()) << "éxito falso";
  if (!r.iniciados.empty()) {
    EXPECT_EQ(r.iniciados, referencia.iniciados);
  }
  EXPECT_TRUE(r.cerrada || r.mostrada);
  EXPECT_TRUE(r.controles) << "los controles quedan deshabilitados";
  // Only Asociar and Desasociar write the registry.
  if (escenario != "Asociar" && escenario != "Desasociar") {
    EXPECT_EQ(r.registro, referencia.registro);
  }
}

void ComprobarRegistro(const Corrida& corrida, const Resultado& ref, const Resultado& inicial,
                       std::string_view escenario) {
  const Resultado& r = corrida.resultado;
  const bool en_archivo = escenario != "carga del catálogo" && escenario != "Asociar" && escenario != "Desasociar";
  if (escenario == "Examinar") {
    EXPECT_EQ(r.sArchivo, kElegido);
    ListaExplicable(r.List1, ref.List1, "doc");
    const auto pares = Pares(r.filtro), pares_ref = Pares(ref.filtro);
    EXPECT_TRUE(std::ranges::includes(pares_ref, pares));
  } else if (en_archivo && escenario != "ejecución automática") {
    ListaExplicable(r.List1, ref.List1, "txt");
  }
  if (escenario == "ejecución automática") {
    // The remembered command comes from the settings: no registry fault keeps it from starting.
    EXPECT_EQ(r.iniciados, ref.iniciados);
    EXPECT_TRUE(r.cerrada);
    EXPECT_FALSE(r.mostrada);
  }
  if (!en_archivo) Subconjunto(r.List2, ref.List2);
  if (escenario == "Asociar") {
    // Either nothing was written (no file type, no shell key), or every write but at most one,
    // which left what was there before.
    if (r.registro == inicial.registro) return;
    int sin_escribir = 0;
    for (const auto& [ruta, valor] : ref.registro.valores) {
      const auto actual = Buscar(r.registro.valores, ruta);
      if (actual == valor) continue;
      ++sin_escribir;
      EXPECT_EQ(actual, Buscar(inicial.registro.valores, ruta)) << ruta;
    }
    EXPECT_LE(sin_escribir, 1);
    for (const auto& [ruta, valor] : r.registro.valores) EXPECT_TRUE(ref.registro.valores.contains(ruta)) << ruta;
  }
  if (escenario == "Desasociar") {
    if (r.registro == inicial.registro) return;
    const bool comando = r.registro.claves.contains(std::string(kComandoPropio));
    const bool verbo = r.registro.claves.contains(std::string(kVerbo));
    const bool por_defecto = Buscar(r.registro.valores, kShell) == "open";
    // A key with subkeys is not deleted: a command left behind keeps its verb.
    EXPECT_TRUE(!comando || verbo);
    const int sin_hacer = comando + (verbo && !comando) + !por_defecto;
    EXPECT_LE(sin_hacer, 1);
  }
}

void ComprobarAjustes(const Corrida& corrida, const Resultado& ref, std::string_view escenario) {
  const Resultado& r = corrida.resultado;
  // The store holds what the reference wrote, except for a refused write, whose setting keeps
  // the value it had before the run.
  auto esperado = ref.ajustes;
  if (corrida.rechazada) {
    const auto antes = r.ajustes_iniciales.find(*corrida.rechazada);
    if (antes == r.ajustes_iniciales.end())
      esperado.erase(*corrida.rechazada);
    else
      esperado[*corrida.rechazada] = antes->second;
  }
  EXPECT_EQ(r.ajustes, esperado);
  if (escenario == "ejecución automática") {
    // A failed read of the choice gives its default: either the remembered program starts as
    // in the reference, or nothing starts and the window is shown.
    EXPECT_TRUE(r.iniciados.empty() ? !r.cerrada : r.iniciados == ref.iniciados);
  } else {
    EXPECT_EQ(r.List1, ref.List1);
    EXPECT_EQ(r.List2, ref.List2);
  }
}

// The programs list of the scenario's file as a window shows it: what a failed auto-run leaves,
// while the run it failed to be ends before ever reading the list.
std::vector<std::string> ListaMostrada(const Escenario& escenario) {
  Mesa m(escenario.cola);
  escenario.sembrar(m);
  m.pelorin.EstablecerArchivo(escenario.cola);
  m.pelorin.CargarProgramas();
  return m.ventana.List1.lineas();
}

void ComprobarProcesos(const Corrida& corrida, const Resultado& ref, const Escenario& escenario) {
  const Resultado& r = corrida.resultado;
  ASSERT_EQ(corrida.fallidos, ref.iniciados);
  // The start failed: nothing happened, not even the options' store of a closing window.
  EXPECT_TRUE(r.iniciados.empty());
  EXPECT_FALSE(r.cerrada);
  EXPECT_FALSE(r.minimizada);
  EXPECT_TRUE(r.mostrada);
  EXPECT_EQ(r.ajustes_antes_de_cerrar, r.ajustes_iniciales);
  EXPECT_EQ(r.List1, ref.mostrada ? ref.List1 : ListaMostrada(escenario));
}

TEST(Fallos, CadaEscenarioSoportaUnFalloEnCadaLlamada) {
  int inyectados = 0;
  for (const auto& escenario : kEscenarios) {
    SCOPED_TRACE(escenario.nombre);
    Mesa sembrada(escenario.cola);
    escenario.sembrar(sembrada);
    Resultado inicial;
    inicial.registro = Volcar(sembrada.registro);
    const Resultado referencia = Correr(escenario, Servicio::Registro, 0).resultado;

    for (const auto servicio : {Servicio::Registro, Servicio::Ajustes, Servicio::Procesos}) {
      for (int k = 1;; ++k) {
        SCOPED_TRACE(std::string(Nombre(servicio)) + ", fallo en la llamada " + std::to_string(k));
        const Corrida corrida = Correr(escenario, servicio, k);
        if (!corrida.alcanzado) break;
        ++inyectados;
        ComprobarComunes(corrida, referencia, escenario.nombre);
        switch (servicio) {
          case Servicio::Registro:
            ComprobarRegistro(corrida, referencia, inicial, escenario.nombre);
            break;
          case Servicio::Ajustes:
            ComprobarAjustes(corrida, referencia, escenario.nombre);
            break;
          case Servicio::Procesos:
            ComprobarProcesos(corrida, referencia, escenario);
            break;
        }
        if (::testing::Test::HasFailure()) return;
      }
    }
  }
  std::cout << "[ fallos   ] " << inyectados << " fallos inyectados\n";
}

}  // namespace
}  // namespace pelorin::prueba
