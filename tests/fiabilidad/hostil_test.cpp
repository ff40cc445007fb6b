// Hostile input, each a table of cases with the outcome the program's rules already give: file
// names reach the started program as exactly one argument, whatever bytes they hold; a command
// never does more than start the one program it names; pelorin-reg refuses what it cannot
// import whole and says why; a key deleted while it is listed ends the listing.

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "fiabilidad/colmena_en_proceso.h"
#include "hive/colmena.h"
#include "launch/expandir_comando.h"
#include "platform/posix/procesos_posix.h"
#include "registry/ayudantes.h"

namespace pelorin::prueba {
namespace {

// registrar_argv started for real, its arguments read back NUL by NUL.
class Ayudante {
 public:
  Ayudante() {
    ::setenv("PELORIN_ARGV_SALIDA", salida_.c_str(), 1);
    ::setenv("PELORIN_ARGV_NUL", "1", 1);
  }
  ~Ayudante() { ::unsetenv("PELORIN_ARGV_NUL"); }

  bool Iniciar(std::string_view linea) {
    std::filesystem::remove(salida_);
    return procesos_.Iniciar(linea);
  }
  std::optional<std::vector<std::string>> Argumentos() const {
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!std::filesystem::exists(salida_)) {
      if (std::chrono::steady_clock::now() > limite) return std::nullopt;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::vector<std::string> argumentos;
    const std::string bytes = LeerBytes(salida_);
    for (std::size_t i = 0; i < bytes.size();) {
      const auto fin = bytes.find('\0', i);
      argumentos.push_back(bytes.substr(i, fin - i));
      i = fin + 1;
    }
    return argumentos;
  }
  bool Corrio() const { return std::filesystem::exists(salida_); }

 private:
  CarpetaTemporal carpeta_;
  std::filesystem::path salida_ = carpeta_.ruta() / "argv";
  ProcesosPosix procesos_;
};

TEST(Hostil, UnNombreDeArchivoLlegaComoUnSoloArgumento) {
  const std::pair<const char*, std::string> nombres[] = {
      {"salto de línea", "/tmp/dos\nlíneas.txt"},
      {"caracteres de control", "/tmp/\x01\x1b[31mrojo\x7f\t.txt"},
      {"UTF-8 no válido", "/tmp/\xff\xfe\xc0\xaf.txt"},
      {"guion inicial", "-rf"},
      {"opción larga", "--help"},
      {"metacaracteres", "/tmp/$(id) `id` ;|&<>*?~ $HOME.txt"},
      {"comillas y barras", "/tmp/it's \"x\" \\y\\.txt"},
      {"blancos a los lados", "  a  "},
      {"64 KiB", "/tmp/" + std::string(64 * 1024, 'n') + ".txt"},
  };
  // Where %1 stands in a command: alone, in each kind of quotes, inside a word.
  const std::pair<const char*, const char*> formas[] = {{" %1", ""},
                                                        {" \"%1\"", ""},
                                                        {" '%1'", ""},
                                                        {" --archivo=%1", "--archivo="},
                                                        {" \"--archivo=%1\"", "--archivo="}};
  Ayudante ayudante;
  for (const auto& [que, nombre] : nombres) {
    for (const auto& [forma, prefijo] : formas) {
      SCOPED_TRACE(std::string(que) + ", orden" + forma);
      const std::string comando = ExpandirComando(std::string(PELORIN_AYUDANTE) + forma, nombre, Convencion::Posix);
      ASSERT_TRUE(ayudante.Iniciar(comando));
      EXPECT_EQ(ayudante.Argumentos(), std::vector<std::string>{prefijo + nombre});
    }
  }
}

TEST(Hostil, UnaOrdenSoloIniciaElProgramaQueNombra) {
  struct Caso {
    const char* nombre;
    std::string resto;
    std::optional<std::vector<std::string>> argumentos;  // nothing: the start fails
  };
  const Caso casos[] = {
      {"operadores de la shell",
       " a;b | c && d > e < f & 2>&1",
       {{"a;b", "|", "c", "&&", "d", ">", "e", "<", "f", "&", "2>&1"}}},
      {"sustituciones", " $(id) `id` ${HOME} $HOME ~ *", {{"$(id)", "`id`", "${HOME}", "$HOME", "~", "*"}}},
      {"sustitución entre comillas dobles", " \"$(id)\" \"`id`\"", {{"$(id)", "`id`"}}},
      {"salto de línea", " uno\ndos", {{"uno\ndos"}}},
      {"comilla doble sin cerrar", " \"abc", std::nullopt},
      {"comilla simple sin cerrar", " 'abc", std::nullopt},
      {"NUL", std::string(" uno\0dos", 8), std::nullopt},
  };
  Ayudante ayudante;
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    const bool iniciado = ayudante.Iniciar(PELORIN_AYUDANTE + caso.resto);
    EXPECT_EQ(iniciado, caso.argumentos.has_value());
    if (caso.argumentos) {
      EXPECT_EQ(ayudante.Argumentos(), caso.argumentos);
    } else {
      EXPECT_FALSE(ayudante.Corrio());
    }
  }
}

TEST(Hostil, ArchivosRegQueNoSeImportanONoSeImportanEnteros) {
  CarpetaTemporal carpeta;
  const Lugares lugares{carpeta.ruta() / "config", carpeta.ruta() / "run"};
  std::filesystem::create_directories(lugares.ejecucion);
  const auto salida = carpeta.ruta() / "salida";
  ASSERT_EQ(ProcesoDeColmena(lugares, {PELORIN_REG, "import", carpeta.Escribir("s.reg", "REGEDIT4\n[HKCU\\Previa]\n")},
                             salida)
                .Esperar(),
            0);
  std::string profunda = "HKEY_CURRENT_USER";
  for (int i = 0; i < 3000; ++i) profunda += "\\n" + std::to_string(i % 10);
  struct Caso {
    const char* nombre;
    std::function<std::filesystem::path()> archivo;
    int estado;
    const char* mensaje;  // in stderr, when it fails
  };
  const Caso casos[] = {
      {"de más de 64 MiB",
       [&] {
         const auto ruta = carpeta.Escribir("enorme.reg", "REGEDIT4\n");
         std::filesystem::resize_file(ruta, (64u << 20) + 1);
         return ruta;
       },
       1, "64 MiB"},
      {"escape desconocido", [&] { return carpeta.Escribir("e.reg", "REGEDIT4\n[HKCU\\X]\n@=\"C:\\Windows\"\n"); }, 1,
       "e.reg:3:"},
      {"NUL en el texto",
       [&] { return carpeta.Escribir("n.reg", std::string("REGEDIT4\n[HKCU\\X]\n@=\"a\0b\"\n", 24)); }, 1, "n.reg:3:"},
      // Last, so the exports before each case stay small.
      {"3000 niveles de claves",
       [&] { return carpeta.Escribir("p.reg", "REGEDIT4\n[" + profunda + "]\n@=\"fondo\"\n"); }, 0, nullptr},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    const std::string antes = Exportar(lugares, salida);
    ASSERT_FALSE(antes.empty()) << "la exportación falló, y dos fallos se verían iguales";
    const ProcesoDeColmena importar(lugares, {PELORIN_REG, "import", caso.archivo()}, salida);
    EXPECT_EQ(importar.Esperar(), caso.estado) << importar.errores();
    if (caso.mensaje == nullptr) continue;
    EXPECT_NE(importar.errores().find(caso.mensaje), std::string::npos) << importar.errores();
    EXPECT_TRUE(Exportar(lugares, salida) == antes) << "la colmena cambió";
  }
  // The deep key reads back and exports whole, the export on a stack of 1 MiB: a walk that spent
  // stack on each level would overflow it at a depth whose export (which grows with the square
  // of the depth) a test can afford.
  const ProcesoDeColmena consulta(lugares, {PELORIN_REG, "query", profunda}, salida);
  EXPECT_EQ(consulta.Esperar(), 0) << consulta.errores();
  EXPECT_NE(consulta.salida().find("fondo"), std::string::npos);
  const ProcesoDeColmena exportar(
      lugares, {"/bin/sh", "-c", "ulimit -s 1024 && exec \"$0\" export --utf8", PELORIN_REG}, salida);
  EXPECT_EQ(exportar.Esperar(), 0) << exportar.errores();
  EXPECT_NE(exportar.salida().find("[" + profunda + "]\n@=\"fondo\""), std::string::npos);
}

// A registry that deletes the key being listed right after the first name has been read.
class BorraAlEnumerar final : public Registro {
 public:
  BorraAlEnumerar(Colmena& lista, std::function<void()> borrar) : lista_(lista), borrar_(std::move(borrar)) {}
  Estado RegOpenKeyA(Clave c, std::string_view s, Clave& a) override { return lista_.RegOpenKeyA(c, s, a); }
  Estado RegCreateKeyA(Clave c, std::string_view s, Clave& a) override { return lista_.RegCreateKeyA(c, s, a); }
  Estado RegCloseKey(Clave c) override { return lista_.RegCloseKey(c); }
  Estado RegEnumKeyA(Clave c, std::uint32_t i, std::string& b, std::uint32_t t) override {
    const Estado estado = lista_.RegEnumKeyA(c, i, b, t);
    if (borrar_) std::exchange(borrar_, nullptr)();
    ++llamadas;
    return estado;
  }
  Estado RegQueryValueA(Clave c, std::string_view s, std::string& b, std::int32_t& t) override {
    return lista_.RegQueryValueA(c, s, b, t);
  }
  Estado RegSetValueA(Clave c, std::string_view s, std::uint32_t ti, std::string_view x, std::uint32_t l) override {
    return lista_.RegSetValueA(c, s, ti, x, l);
  }
  Estado RegDeleteKeyA(Clave c, std::string_view s) override { return lista_.RegDeleteKeyA(c, s); }
  int llamadas = 0;

 private:
  Colmena& lista_;
  std::function<void()> borrar_;
};

TEST(Hostil, UnaClaveBorradaMientrasSeEnumeraTerminaLaEnumeracion) {
  const std::vector<std::string> verbos{"edit", "open", "print"};
  for (const bool otro_proceso : {false, true}) {
    SCOPED_TRACE(otro_proceso ? "la borra otra conexión" : "la borra la misma colmena");
    CarpetaTemporal carpeta;
    std::string error;
    const auto ruta = carpeta.ruta() / "registro.db";
    auto colmena = Colmena::Abrir(ruta, error);
    ASSERT_EQ(error, "");
    for (const auto& verbo : verbos)
      ASSERT_EQ(colmena->RegSetValueA(kHkeyClassesRoot, "txtfile\\shell\\" + verbo + "\\command", kRegSz, "x", 1), 0);
    auto otra = Colmena::Abrir(ruta, error);
    Colmena& borradora = otro_proceso ? *otra : *colmena;
    BorraAlEnumerar registro(*colmena, [&] { ASSERT_EQ(borradora.BorrarArbol(kHkeyClassesRoot, "txtfile"), 0); });
    Clave shell = 0;
    ASSERT_EQ(registro.RegOpenKeyA(kHkeyClassesRoot, "txtfile\\shell", shell), 0);
    const auto nombres = NombresDeSubclaves(registro, shell);
    registro.RegCloseKey(shell);
    // Never a name that was not there, and the walk ends: at 259, or after a run of failures.
    EXPECT_LE(registro.llamadas, static_cast<int>(verbos.size() + kFallosSeguidosMaximos + 1));
    EXPECT_FALSE(nombres.empty());
    EXPECT_TRUE(std::equal(nombres.begin(), nombres.end(), verbos.begin())) << nombres.size();
    EXPECT_EQ(LeerValorRegistro(*colmena, "txtfile\\shell\\open\\command"), "");
  }
}

}  // namespace
}  // namespace pelorin::prueba
