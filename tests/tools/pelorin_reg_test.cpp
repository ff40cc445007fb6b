#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "escritor_sin_cerrar.h"
#include "helpers/carpeta_temporal.h"
#include "hive/colmena.h"
#include "proceso.h"

namespace pelorin::prueba {
namespace {

constexpr std::string_view kAsociaciones = R"(Windows Registry Editor Version 5.00

[HKEY_CLASSES_ROOT\.txt]
@="txtfile"

[HKEY_CLASSES_ROOT\txtfile\shell]
@=""

[HKEY_CLASSES_ROOT\txtfile\shell\open\command]
@="mousepad \"%1\""
"Numero"=dword:0000002a
)";

// pelorin-reg run as a process on a hive of its own: XDG_CONFIG_HOME is a fresh folder.
class PelorinReg : public ::testing::Test {
 protected:
  Proceso Lanzar(std::vector<std::string> argumentos, std::optional<uid_t> como = std::nullopt) {
    argumentos.insert(argumentos.begin(), PELORIN_REG);
    return Proceso(carpeta_, std::move(argumentos), {"XDG_CONFIG_HOME=" + carpeta_.ruta().string()}, como);
  }
  Salida Ejecutar(std::vector<std::string> argumentos, std::optional<uid_t> como = std::nullopt) {
    return Lanzar(std::move(argumentos), como).Esperar();
  }

  std::string Importado(std::string_view nombre, std::string_view contenido) {
    const auto archivo = carpeta_.Escribir(nombre, contenido).string();
    const auto salida = Ejecutar({"import", archivo});
    EXPECT_EQ(salida.estado, 0) << salida.errores;
    EXPECT_EQ(salida.errores, "");
    return archivo;
  }

  std::string Exportado() {
    const auto salida = Ejecutar({"export", "--utf8"});
    EXPECT_EQ(salida.estado, 0) << salida.errores;
    return salida.salida;
  }

  // As root every file is writable, so a read-only case runs the tool as another user, who owns
  // the hive's files (one that another user owns is refused) but may only read what the case
  // makes read only. Not root, the case runs as its own user on files already its own.
  void DarANadie(std::initializer_list<std::filesystem::path> suyos, std::optional<uid_t>& como) {
    if (::geteuid() != 0) return;
    const passwd* nadie = ::getpwnam("nobody");
    ASSERT_NE(nadie, nullptr);
    como = nadie->pw_uid;
    ::chmod(carpeta_.ruta().c_str(), 0755);
    for (const auto& archivo : suyos) ASSERT_EQ(::chown(archivo.c_str(), nadie->pw_uid, nadie->pw_gid), 0) << archivo;
  }

  CarpetaTemporal carpeta_;
};

TEST_F(PelorinReg, UsoIncorrectoMuestraElUsoYNoTocaLaColmena) {
  const std::vector<std::string> casos[] = {
      {},
      {"importar", "a.reg"},
      {"import"},
      {"import", "a.reg", "b.reg"},
      {"query"},
      {"export", "HKCR", "x"},
      {"-h", "x"},
      {"export", "HKCR", "--utf8"},
      {"export", "--utf8", "HKCR", "x"},
  };
  for (const auto& argumentos : casos) {
    const auto salida = Ejecutar(argumentos);
    EXPECT_EQ(salida.estado, 2) << ::testing::PrintToString(argumentos);
    EXPECT_TRUE(salida.errores.starts_with("uso: pelorin-reg import ARCHIVO.reg")) << salida.errores;
  }
  const auto raiz = Ejecutar({"query", "HKEY_USERS\\x"});
  EXPECT_EQ(raiz.estado, 2);
  EXPECT_NE(raiz.errores.find("raíz desconocida «HKEY_USERS»"), std::string::npos) << raiz.errores;
  EXPECT_FALSE(std::filesystem::exists(carpeta_.Colmena()));

  const auto ayuda = Ejecutar({"--help"});
  EXPECT_EQ(ayuda.estado, 0);
  EXPECT_TRUE(ayuda.salida.starts_with("uso: pelorin-reg")) << ayuda.salida;
  EXPECT_NE(ayuda.salida.find("export [--utf8] [CLAVE]"), std::string::npos) << ayuda.salida;
}

TEST_F(PelorinReg, UnaLineaRotaNoEscribeNada) {
  Importado("antes.reg", kAsociaciones);
  const std::string bytes = LeerBytes(carpeta_.Colmena());
  const std::string antes = Exportado();

  std::string roto = "Windows Registry Editor Version 5.00\n\n[HKEY_CLASSES_ROOT\\.txt]\n@=\"otro\"\n[HKCU\\Nueva]\n";
  for (int linea = 6; linea < 40; ++linea) roto += "\"v" + std::to_string(linea) + "\"=\"x\"\n";
  roto += "\"Roto\"=dword:0x10\n[HKCU\\Tras]\n";
  const auto archivo = carpeta_.Escribir("roto.reg", roto).string();
  const auto salida = Ejecutar({"import", archivo});
  EXPECT_EQ(salida.estado, 1);
  EXPECT_EQ(salida.errores, archivo + ":40: un dword lleva de 1 a 8 cifras hexadecimales\n");
  EXPECT_EQ(LeerBytes(carpeta_.Colmena()), bytes);
  EXPECT_EQ(Exportado(), antes);
}

TEST_F(PelorinReg, ArchivoQueNoSePuedeLeer) {
  const auto salida = Ejecutar({"import", (carpeta_.ruta() / "no.reg").string()});
  EXPECT_EQ(salida.estado, 1);
  EXPECT_EQ(salida.errores, "pelorin-reg: " + (carpeta_.ruta() / "no.reg").string() + ": No such file or directory\n");
  const auto carpeta = Ejecutar({"import", carpeta_.ruta().string()});
  EXPECT_EQ(carpeta.estado, 1);
  EXPECT_NE(carpeta.errores.find("Is a directory"), std::string::npos) << carpeta.errores;
}

TEST_F(PelorinReg, ConsultaMuestraValoresYSubclaves) {
  Importado("a.reg", kAsociaciones);
  const auto salida = Ejecutar({"query", "hkcr\\txtfile\\shell\\open\\command"});
  EXPECT_EQ(salida.estado, 0) << salida.errores;
  EXPECT_EQ(salida.salida,
            "HKEY_CLASSES_ROOT\\txtfile\\shell\\open\\command\n"
            "    (Predeterminado)    REG_SZ    mousepad \"%1\"\n"
            "    Numero    REG_DWORD    0x2a\n");
  const auto shell = Ejecutar({"query", "HKCR\\txtfile\\shell"});
  EXPECT_EQ(shell.salida,
            "HKEY_CLASSES_ROOT\\txtfile\\shell\n"
            "    (Predeterminado)    REG_SZ    \n"
            "\n"
            "HKEY_CLASSES_ROOT\\txtfile\\shell\\open\n");
  const auto falta = Ejecutar({"query", "HKCR\\nada"});
  EXPECT_EQ(falta.estado, 1);
  EXPECT_EQ(falta.errores, "pelorin-reg: HKEY_CLASSES_ROOT\\nada: la clave no existe (estado 2)\n");
}

// The demonstration set goes out and back in unchanged, through a second hive, in either form.
TEST_F(PelorinReg, ExportarEImportarEsIdaYVuelta) {
  const auto importado = Ejecutar({"import", DEMO_REG});
  ASSERT_EQ(importado.estado, 0) << importado.errores;
  const auto clases = Ejecutar({"export", "--utf8", "HKEY_CLASSES_ROOT"});
  ASSERT_EQ(clases.estado, 0) << clases.errores;
  EXPECT_NE(clases.salida.find("[HKEY_CLASSES_ROOT\\.txt]\n"), std::string::npos);
  for (const std::vector<std::string>& exportar : {std::vector<std::string>{"export"}, {"export", "--utf8"}}) {
    SCOPED_TRACE(exportar.back());
    const auto todo = Ejecutar(exportar);
    ASSERT_EQ(todo.estado, 0) << todo.errores;
    CarpetaTemporal otra;
    const auto archivo = otra.Escribir("todo.reg", todo.salida).string();
    const auto entorno = std::vector<std::string>{"XDG_CONFIG_HOME=" + otra.ruta().string()};
    ASSERT_EQ(Proceso(otra, {PELORIN_REG, "import", archivo}, entorno).Esperar().estado, 0);
    std::vector<std::string> otra_vez = exportar;
    otra_vez.insert(otra_vez.begin(), PELORIN_REG);
    EXPECT_EQ(Proceso(otra, otra_vez, entorno).Esperar().salida, todo.salida);
  }
}

// The export is what regedit writes (UTF-16LE after its mark, CR LF), so that regedit reads its
// text as it is; --utf8 writes the same text in UTF-8 with LF.
TEST_F(PelorinReg, LaExportacionEsComoLaDeRegedit) {
  Importado("a.reg", "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Año]\n\"s\"=\"café\"\n");
  const auto utf8 = Ejecutar({"export", "--utf8", "HKCU\\Año"});
  EXPECT_EQ(utf8.salida, "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Año]\n\"s\"=\"café\"\n\n");
  std::string bytes = "\xFF\xFE";
  for (const char16_t unidad : std::u16string_view(
           u"Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Año]\r\n\"s\"=\"café\"\r\n\r\n")) {
    bytes += static_cast<char>(unidad & 0xFF);
    bytes += static_cast<char>(unidad >> 8);
  }
  const auto utf16 = Ejecutar({"export", "HKCU\\Año"});
  EXPECT_EQ(utf16.estado, 0) << utf16.errores;
  EXPECT_EQ(utf16.salida, bytes);
}

TEST_F(PelorinReg, ColmenaDanada) {
  std::filesystem::create_directories(carpeta_.Colmena().parent_path());
  std::string basura;
  for (int i = 0; i < 400; ++i) basura += "esto no es una colmena ";
  carpeta_.Escribir("pelorin/registro.db", basura);
  const auto archivo = carpeta_.Escribir("a.reg", kAsociaciones).string();
  const std::vector<std::string> ordenes[] = {{"import", archivo}, {"export"}, {"query", "HKCR\\.txt"}};
  for (const auto& orden : ordenes) {
    const auto salida = Ejecutar(orden);
    EXPECT_EQ(salida.estado, 1) << orden[0];
    EXPECT_TRUE(salida.errores.starts_with("pelorin-reg: ")) << salida.errores;
    EXPECT_NE(salida.errores.find(carpeta_.Colmena().string()), std::string::npos) << salida.errores;
  }
  EXPECT_EQ(LeerBytes(carpeta_.Colmena()), basura);
}

// Cut short inside its last page, a hive opens as sound and reads until a read reaches the cut;
// an import would write into it. The import reads it whole first and refuses it.
TEST_F(PelorinReg, UnaColmenaDanadaQueSeAbreBienNoSeImporta) {
  std::string muchas = "REGEDIT4\n";
  for (int i = 0; i < 3000; ++i) muchas += "[HKEY_CLASSES_ROOT\\.e" + std::to_string(i) + "]\n@=\"tipo\"\n";
  Importado("muchas.reg", muchas);
  const auto colmena = carpeta_.Colmena();
  std::filesystem::resize_file(colmena, std::filesystem::file_size(colmena) - 100);
  const std::string bytes = LeerBytes(colmena);
  const auto archivo = carpeta_.Escribir("b.reg", "REGEDIT4\n[HKCU\\Nueva]\n").string();
  const auto salida = Ejecutar({"import", archivo});
  EXPECT_EQ(salida.estado, 1);
  EXPECT_TRUE(salida.errores.starts_with("pelorin-reg: " + colmena.string() + " está cortada: mide "))
      << salida.errores;
  EXPECT_TRUE(salida.errores.ends_with("; la colmena está dañada (estado 1015), no se ha importado nada\n"))
      << salida.errores;
  EXPECT_EQ(LeerBytes(colmena), bytes);
}

// Damage that only a read of the pages it is in meets: the export stops there and names the file.
TEST_F(PelorinReg, UnDanoQueSeEncuentraAlLeerNombraElArchivo) {
  std::string muchas = "REGEDIT4\n";
  for (int i = 0; i < 3000; ++i) muchas += "[HKEY_CLASSES_ROOT\\.e" + std::to_string(i) + "]\n@=\"tipo\"\n";
  Importado("muchas.reg", muchas);
  std::string bytes = LeerBytes(carpeta_.Colmena());
  std::fill(bytes.end() - 3 * 4096, bytes.end() - 2 * 4096, '\xFF');
  carpeta_.Escribir("pelorin/registro.db", bytes);
  const auto salida = Ejecutar({"export"});
  EXPECT_EQ(salida.estado, 1);
  EXPECT_EQ(salida.errores, "pelorin-reg: HKEY_LOCAL_MACHINE: la colmena está dañada (estado 1015): " +
                                carpeta_.Colmena().string() + "\n");
  EXPECT_EQ(LeerBytes(carpeta_.Colmena()), bytes);
}

TEST_F(PelorinReg, ColmenaDeSoloLectura) {
  Importado("a.reg", kAsociaciones);
  const std::string antes = Exportado();
  const auto carpeta = carpeta_.Colmena().parent_path();
  std::optional<uid_t> como;
  const std::string colmena = carpeta_.Colmena().string();
  ASSERT_NO_FATAL_FAILURE(DarANadie({carpeta, colmena, colmena + "-wal", colmena + "-shm"}, como));
  ::chmod(carpeta.c_str(), 0555);
  ::chmod(carpeta_.Colmena().c_str(), 0444);
  const auto archivo = carpeta_.Escribir("b.reg", "REGEDIT4\n[HKCU\\Nueva]\n").string();
  ::chmod(archivo.c_str(), 0644);
  const auto salida = Ejecutar({"import", archivo}, como);
  EXPECT_EQ(salida.estado, 1);
  EXPECT_NE(salida.errores.find("solo lectura"), std::string::npos) << salida.errores;
  EXPECT_NE(salida.errores.find("no se ha importado nada"), std::string::npos) << salida.errores;
  const auto lectura = Ejecutar({"export", "--utf8"}, como);
  EXPECT_EQ(lectura.estado, 0) << lectura.errores;
  EXPECT_EQ(lectura.salida, antes);
  ::chmod(carpeta.c_str(), 0700);
}

// A writer killed, the log's index removed, the folder then read only: the tool still reads the
// hive, and says that its last writes, which are in the log, cannot be read.
TEST_F(PelorinReg, UnRegistroQueNoSePuedeLeerSeAvisa) {
  Importado("a.reg", kAsociaciones);
  const auto colmena = carpeta_.Colmena();
  ASSERT_NO_FATAL_FAILURE(EscribirSinCerrar(colmena));
  ASSERT_TRUE(std::filesystem::remove(colmena.string() + "-shm"));
  const auto carpeta = colmena.parent_path();
  std::optional<uid_t> como;
  ASSERT_NO_FATAL_FAILURE(DarANadie({carpeta, colmena, colmena.string() + "-wal"}, como));
  ::chmod(carpeta.c_str(), 0555);
  const auto salida = Ejecutar({"query", "HKCR\\.txt"}, como);
  ::chmod(carpeta.c_str(), 0700);
  EXPECT_EQ(salida.estado, 0);
  EXPECT_TRUE(salida.errores.starts_with("pelorin-reg: las últimas escrituras de " + colmena.string() +
                                         " no se pueden leer: están en " + colmena.string() + "-wal"))
      << salida.errores;
  EXPECT_EQ(salida.salida, "HKEY_CLASSES_ROOT\\.txt\n    (Predeterminado)    REG_SZ    txtfile\n");
}

TEST_F(PelorinReg, ColmenaOcupadaPorOtroEscritor) {
  Importado("a.reg", kAsociaciones);
  const auto archivo = carpeta_.Escribir("b.reg", "REGEDIT4\n[HKCU\\Nueva]\n").string();
  std::string error;
  const auto colmena = Colmena::Abrir(carpeta_.Colmena(), error);
  ASSERT_EQ(error, "");
  Salida salida;
  // The test holds the write lock for as long as the tool runs.
  colmena->EnTransaccion([&] {
    salida = Ejecutar({"import", archivo});
    return false;
  });
  EXPECT_EQ(salida.estado, 1);
  EXPECT_NE(salida.errores.find("otro proceso"), std::string::npos) << salida.errores;
  EXPECT_EQ(Exportado().find("Nueva"), std::string::npos);
}

TEST_F(PelorinReg, DosImportacionesALaVezNoPierdenNada) {
  const auto archivo = [&](const std::string& clave) {
    std::string texto = "REGEDIT4\n";
    for (int i = 0; i < 300; ++i) {
      texto += "[HKCU\\" + clave + "\\" + std::to_string(i) + "]\n\"v\"=\"" + clave + std::to_string(i) + "\"\n";
    }
    return carpeta_.Escribir(clave + ".reg", texto).string();
  };
  const auto uno = archivo("Uno");
  const auto dos = archivo("Dos");
  std::string error;
  const auto colmena = Colmena::Abrir(carpeta_.Colmena(), error);
  ASSERT_EQ(error, "");
  std::optional<Proceso> primero, segundo;
  // Both start while the test holds the write lock, so both are waiting when it is let go.
  colmena->EnTransaccion([&] {
    primero.emplace(Lanzar({"import", uno}));
    segundo.emplace(Lanzar({"import", dos}));
    ::usleep(300'000);
    return true;
  });
  const auto salida_uno = primero->Esperar();
  const auto salida_dos = segundo->Esperar();
  EXPECT_EQ(salida_uno.estado, 0) << salida_uno.errores;
  EXPECT_EQ(salida_dos.estado, 0) << salida_dos.errores;
  const std::string todo = Exportado();
  for (int i = 0; i < 300; ++i) {
    for (const std::string clave : {"Uno", "Dos"}) {
      const std::string esperado = "[HKEY_CURRENT_USER\\" + clave + "\\" + std::to_string(i) + "]\n\"v\"=\"" + clave +
                                   std::to_string(i) + "\"\n";
      ASSERT_NE(todo.find(esperado), std::string::npos) << esperado;
    }
  }
}

}  // namespace
}  // namespace pelorin::prueba
