// The hive is its user's alone: created private, and refused, with the reason, when another
// user owns it or others can write it, by the hive itself, pelorin-reg and pelorin. A hive its
// user may only read is used, and what Pelorin could not store there is said.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "fiabilidad/colmena_en_proceso.h"
#include "helpers/como_otro_usuario.h"
#include "hive/colmena.h"

namespace pelorin::prueba {
namespace {

mode_t Permisos(const std::filesystem::path& ruta) {
  struct stat estado {};
  ::stat(ruta.c_str(), &estado);
  return estado.st_mode & 07777;
}

TEST(Permisos, LaColmenaYSuCarpetaNacenPrivadas) {
  CarpetaTemporal carpeta;
  const mode_t antes = ::umask(0);
  std::string error;
  const auto ruta = carpeta.ruta() / "nueva" / "pelorin" / "registro.db";
  Colmena::Abrir(ruta, error);
  ::umask(antes);
  ASSERT_EQ(error, "");
  EXPECT_EQ(Permisos(ruta), 0600u);
  EXPECT_EQ(Permisos(ruta.parent_path()), 0700u);
  EXPECT_EQ(Permisos(ruta.parent_path().parent_path()), 0700u);
}

TEST(Permisos, UnaColmenaQueOtrosPuedenEscribirNoSeUsa) {
  // The log and its index beside the hive are read as the hive: they are judged alike.
  struct Caso {
    const char* nombre;
    const char* archivo;
    mode_t permisos;
    bool de_otro;
    const char* motivo;
  };
  const Caso casos[] = {
      {"el grupo puede escribir", "", 0620, false, "otros usuarios pueden escribir"},
      {"cualquiera puede escribir", "", 0606, false, "otros usuarios pueden escribir"},
      {"el grupo puede escribir su -wal", "-wal", 0620, false, "otros usuarios pueden escribir"},
      {"cualquiera puede escribir su -shm", "-shm", 0606, false, "otros usuarios pueden escribir"},
      {"de otro usuario", "", 0600, true, "pertenece a otro usuario"},
      {"su -wal es de otro usuario", "-wal", 0600, true, "pertenece a otro usuario"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    CarpetaTemporal carpeta;
    const Lugares lugares{carpeta.ruta() / "config", carpeta.ruta() / "run"};
    std::filesystem::create_directories(lugares.ejecucion);
    ASSERT_EQ(ProcesoDeColmena(lugares,
                               {PELORIN_REG, "import", carpeta.Escribir("a.reg", "REGEDIT4\n[HKCR\\.txt]\n@=\"t\"\n")},
                               carpeta.ruta() / "s")
                  .Esperar(),
              0);
    const auto colmena = lugares.colmena();
    const std::string juzgado = colmena.string() + caso.archivo;
    ASSERT_EQ(::chmod(juzgado.c_str(), caso.permisos), 0);
    if (caso.de_otro) {
      if (::geteuid() != 0) GTEST_SKIP() << "hace falta ser root para dar la colmena a otro usuario";
      ASSERT_EQ(::chown(juzgado.c_str(), 65534, 65534), 0);
    }
    const std::string bytes = LeerBytes(colmena);

    std::string error;
    auto abierta = Colmena::Abrir(colmena, error);
    EXPECT_NE(error.find(caso.motivo), std::string::npos) << error;
    EXPECT_NE(error.find(juzgado), std::string::npos) << error;
    Clave clave = 0;
    EXPECT_EQ(abierta->RegOpenKeyA(kHkeyClassesRoot, ".txt", clave), kErrorAccessDenied);
    EXPECT_EQ(abierta->RegCreateKeyA(kHkeyClassesRoot, ".doc", clave), kErrorAccessDenied);
    abierta.reset();

    const ProcesoDeColmena reg(lugares, {PELORIN_REG, "query", "HKCR\\.txt"}, carpeta.ruta() / "q");
    EXPECT_EQ(reg.Esperar(), 1);
    EXPECT_NE(reg.errores().find(caso.motivo), std::string::npos) << reg.errores();
    const ProcesoDeColmena pelorin(lugares, {PELORIN_EXE, "/C"}, carpeta.ruta() / "p");
    pelorin.Esperar();
    EXPECT_NE(pelorin.errores().find(caso.motivo), std::string::npos) << pelorin.errores();
    EXPECT_EQ(LeerBytes(colmena), bytes);
  }
}

// An auto-run from a hive in a folder its user cannot write: the program starts and ends as
// ever, and its closing steps, which store the two general options, say once that they could not.
TEST(Permisos, LoQueNoSeGuardaEnUnaColmenaDeSoloLecturaSeDiceUnaVez) {
  CarpetaTemporal carpeta;
  const Lugares lugares{carpeta.ruta() / "config", carpeta.ruta() / "run"};
  std::filesystem::create_directories(lugares.ejecucion);
  const auto reg = carpeta.Escribir("a.reg",
                                    "REGEDIT4\n[HKCR\\.txt]\n@=\"txtfile\"\n"
                                    "[HKCR\\txtfile\\shell\\open\\command]\n@=\"true %1\"\n"
                                    "[HKCU\\Software\\VB and VBA Program Settings\\Pelorin.ini\\txt]\n"
                                    "\"CargarAuto\"=\"1\"\n\"Programa\"=\"true %1\"\n");
  ASSERT_EQ(ProcesoDeColmena(lugares, {PELORIN_REG, "import", reg}, carpeta.ruta() / "s").Esperar(), 0);
  const auto colmena = lugares.colmena();
  const std::string bytes = LeerBytes(colmena);
  ASSERT_EQ(::chmod(colmena.parent_path().c_str(), 0500), 0);
  const std::string informe = ComoOtroUsuario(carpeta.ruta(), [&] {
    const ProcesoDeColmena pelorin(lugares, {PELORIN_EXE, (carpeta.ruta() / "carta.txt").string()},
                                   carpeta.ruta() / "p");
    const int estado = pelorin.Esperar();
    const std::string esperado = "pelorin: " + colmena.string() +
                                 ": no se pueden guardar las opciones de Pelorin: acceso denegado (colmena de solo "
                                 "lectura o clave protegida) (estado 5); siguen como estaban\n";
    if (estado != 0 || pelorin.errores() != esperado)
      return "sale con " + std::to_string(estado) + " y dice: " + pelorin.errores();
    return std::string();
  });
  ::chmod(colmena.parent_path().c_str(), 0700);
  if (informe == "sin usuario") GTEST_SKIP() << "no hay otro usuario";
  EXPECT_EQ(informe, "");
  EXPECT_EQ(LeerBytes(colmena), bytes);
}

}  // namespace
}  // namespace pelorin::prueba
