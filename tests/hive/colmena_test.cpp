// The hive's own behaviour, with real files and real processes: store faults (a damaged,
// unreadable, read-only or locked hive), permissions, close-on-exec, the cost of enumerating,
// named values, transactions and two processes writing at once. What the seven calls answer
// is pinned by the conformance suite in tests/registry, which also runs against Wine.

#include "hive/colmena.h"

#include <fcntl.h>
#include <grp.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "helpers/carpeta_temporal.h"
#include "helpers/como_otro_usuario.h"
#include "hive/conexion.h"
#include "registry/ayudantes.h"
#include "tools/escritor_sin_cerrar.h"

namespace pelorin {
namespace {

namespace fs = std::filesystem;
using prueba::CarpetaTemporal;
using prueba::ComoOtroUsuario;
using prueba::LeerBytes;
using std::chrono::milliseconds;

// The stream's destructor flushes and closes the file, so the bytes are there for the next reader
// on return. Truncating rewrites an existing file in place, which keeps its owner and permissions.
void EscribirArchivo(const fs::path& ruta, const std::string& bytes) {
  std::ofstream archivo(ruta, std::ios::binary | std::ios::trunc);
  archivo << bytes;
}

// Sorted because a directory iterator gives its entries in no set order, and callers compare the
// result with a literal list.
std::vector<std::string> Archivos(const fs::path& carpeta) {
  std::vector<std::string> nombres;
  for (const auto& entrada : fs::directory_iterator(carpeta)) nombres.push_back(entrada.path().filename().string());
  std::sort(nombres.begin(), nombres.end());
  return nombres;
}

// Checks with EXPECT_ rather than ASSERT_, because a fatal assertion returns from the function
// without a value and this one has to return the hive. Use it where the open must succeed; tests
// of a refused hive call Abrir themselves and look at the error.
std::unique_ptr<Colmena> AbrirBien(const fs::path& ruta, milliseconds espera = Colmena::kEsperaPorDefecto) {
  std::string error;
  auto colmena = Colmena::Abrir(ruta, error, espera);
  EXPECT_EQ(error, "");
  return colmena;
}

// The default value of HKCR\ruta, or "<estado N>".
std::string Valor(Registro& registro, std::string_view ruta) {
  // The size goes in as the capacity of the buffer and comes back as the length of the data, its
  // final NUL included.
  std::string buffer(1000, ' ');
  std::int32_t tam = 1000;
  const Estado estado = registro.RegQueryValueA(kHkeyClassesRoot, ruta, buffer, tam);
  if (estado != kErrorSuccess) return "<estado " + std::to_string(estado) + ">";
  // Drops the final NUL: "txtfile" comes back with a size of 8, so 7 characters are kept. An empty
  // value has size 1 and gives "", which a caller can tell from a missing key, since that gives
  // "<estado 2>".
  return buffer.substr(0, tam - 1);
}

// Any failure to open gives the one name "<no existe>", so that a missing key is not mistaken for
// a key without children, which gives an empty list.
std::vector<std::string> Hijos(Registro& registro, std::string_view ruta) {
  Clave clave = 0;
  if (registro.RegOpenKeyA(kHkeyClassesRoot, ruta, clave) != kErrorSuccess) return {"<no existe>"};
  ClaveAbierta abierta(registro, clave);
  return NombresDeSubclaves(registro, clave);
}

// A hive with a little of everything, closed again.
void Sembrar(const fs::path& ruta) {
  auto colmena = AbrirBien(ruta);
  // A fatal assertion in this helper ends the helper only, and the test that called it goes on.
  // Both texts written here are 7 characters long, the length passed.
  ASSERT_EQ(colmena->RegSetValueA(kHkeyClassesRoot, ".txt", kRegSz, "txtfile", 7), 0);
  // Only the deepest key is named, and the call creates those above it; LeeYNoEscribe relies on
  // that when it expects "open" below txtfile\shell.
  ASSERT_EQ(colmena->RegSetValueA(kHkeyClassesRoot, "txtfile\\shell\\open\\command", kRegSz, "leer %1", 7), 0);
}

// Every call answers something other than 0; the list says which did not.
std::string LlamadasQueNoFallan(Colmena& colmena) {
  // These variables are shared by the lambdas below, which capture them by reference. What they
  // hold afterwards is not looked at: only the status of each call counts.
  std::string buffer(300, ' ');
  std::int32_t tam = 300;
  Clave clave = 0;
  ValorDeClave valor;
  std::vector<ValorDeClave> valores;
  // Building the table runs nothing; the loop below makes the calls, in this order. Closing a
  // predefined key and a transaction that does nothing are in it too, since a broken hive has to
  // refuse even calls that would change nothing.
  const std::pair<const char*, std::function<Estado()>> llamadas[] = {
      {"RegOpenKeyA", [&] { return colmena.RegOpenKeyA(kHkeyClassesRoot, ".txt", clave); }},
      {"RegOpenKeyA vacia", [&] { return colmena.RegOpenKeyA(kHkeyClassesRoot, "", clave); }},
      {"RegCreateKeyA", [&] { return colmena.RegCreateKeyA(kHkeyClassesRoot, ".nueva", clave); }},
      {"RegCloseKey", [&] { return colmena.RegCloseKey(kHkeyClassesRoot); }},
      {"RegEnumKeyA", [&] { return colmena.RegEnumKeyA(kHkeyClassesRoot, 0, buffer, 300); }},
      {"RegQueryValueA", [&] { return colmena.RegQueryValueA(kHkeyClassesRoot, ".txt", buffer, tam); }},
      {"RegSetValueA", [&] { return colmena.RegSetValueA(kHkeyClassesRoot, ".txt", kRegSz, "x", 1); }},
      {"RegDeleteKeyA", [&] { return colmena.RegDeleteKeyA(kHkeyClassesRoot, ".txt"); }},
      {"EstablecerValor", [&] { return colmena.EstablecerValor(kHkeyCurrentUser, "x", valor); }},
      {"LeerValor", [&] { return colmena.LeerValor(kHkeyCurrentUser, "x", valor); }},
      {"BorrarValor", [&] { return colmena.BorrarValor(kHkeyCurrentUser, "x"); }},
      {"BorrarArbol", [&] { return colmena.BorrarArbol(kHkeyClassesRoot, ".txt"); }},
      {"ListarValores", [&] { return colmena.ListarValores(kHkeyCurrentUser, valores); }},
      {"EnTransaccion", [&] { return colmena.EnTransaccion([] { return true; }); }},
  };
  std::string no_fallan;
  // The loop does not stop at the first success, so one run names each offending call, for example
  // "RegCloseKey, LeerValor". An empty string is the answer the tests want.
  for (const auto& [nombre, llamada] : llamadas)
    if (llamada() == kErrorSuccess) no_fallan += std::string(no_fallan.empty() ? "" : ", ") + nombre;
  return no_fallan;
}

// ---- a file that is not a hive

TEST(ColmenaRota, BasuraNoSeTocaYTodaLlamadaFalla) {
  CarpetaTemporal carpeta;
  const auto ruta = carpeta / "registro.db";
  std::string basura;
  // A fixed formula rather than random bytes, so that a failure can be repeated. The first bytes
  // are 13 and 151, while a SQLite file begins with "SQLite format 3", so the header cannot match
  // by chance.
  for (int i = 0; i < 8192; ++i) basura += static_cast<char>((i * 7919 + 13) % 251);
  EscribirArchivo(ruta, basura);
  std::string error;
  auto colmena = Colmena::Abrir(ruta, error);
  // Abrir hands back an object even when it refuses the file. The reason goes into error, and the
  // calls made on that object then answer a failure status, so the caller has no null pointer to
  // handle.
  ASSERT_NE(colmena, nullptr);
  EXPECT_NE(error.find("no es una base de datos"), std::string::npos) << error;
  EXPECT_EQ(LlamadasQueNoFallan(*colmena), "");
  Clave clave = 0;
  EXPECT_EQ(colmena->RegOpenKeyA(kHkeyClassesRoot, ".txt", clave), kErrorRegistryCorrupt);
  // Closed before the bytes are compared, because closing a SQLite database can write to its file
  // as well.
  colmena.reset();
  EXPECT_EQ(LeerBytes(ruta), basura);
  // The exact list also shows that no log, index or copy was left beside the refused file.
  EXPECT_EQ(Archivos(carpeta.ruta()), std::vector<std::string>{"registro.db"});
}

// A hive of a few pages, with 2000 extensions.
void SembrarMuchas(const fs::path& ruta) {
  auto colmena = AbrirBien(ruta);
  // One transaction makes one commit of the 2000 writes instead of 2000 commits. A failed write
  // returns false, which rolls back and makes EnTransaccion answer kErrorCancelled, so the
  // assertion fails. The hive closes on return, and that folds the log into the file, where the
  // damage tests need the pages to be.
  ASSERT_EQ(colmena->EnTransaccion([&] {
    for (int i = 0; i < 2000; ++i)
      if (colmena->RegSetValueA(kHkeyClassesRoot, ".e" + std::to_string(i), kRegSz, "tipo", 4) != 0) return false;
    return true;
  }),
            0);
}

// Works on the file through plain SQLite, past the hive's own checks, to build states that the
// hive would not write itself. sqlite3_exec runs several statements separated by semicolons and
// stops at the first that fails.
void EjecutarSql(const fs::path& ruta, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(ruta.c_str(), &db), SQLITE_OK);
  const int paso = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  // Copied before the close, because the text that sqlite3_errmsg returns belongs to the
  // connection. The result is asserted only after the close, so a failed statement does not leave
  // the connection open.
  const std::string mensaje = sqlite3_errmsg(db);
  sqlite3_close(db);
  ASSERT_EQ(paso, SQLITE_OK) << mensaje;
}

// Whatever a hive is refused for, the message names its file and says why. SQLite rolls a
// transaction back by itself when it meets a damaged file, so what it says of the rollback
// after that ("no transaction is active") is not the reason.
TEST(ColmenaRota, ElMensajeNombraElArchivoYElMotivo) {
  // Each case prepares its own file and gives a piece of the message expected for it. The cases
  // are refused by the open itself, unlike those of the Comprobar test further down.
  const struct {
    const char* nombre;
    std::function<void(const fs::path&)> preparar;
    const char* motivo;
  } casos[] = {
      {"otra base de datos SQLite", [](const fs::path& ruta) { EjecutarSql(ruta, "CREATE TABLE fotos(x)"); },
       "no es una colmena de Pelorin"},
      {"de una versión más nueva",
       [](const fs::path& ruta) {
         // A complete hive first, so that the version number is the only thing wrong with it.
         Sembrar(ruta);
         EjecutarSql(ruta, "PRAGMA user_version = 99");
       },
       "de una versión más nueva"},
      {"cortada en un límite de página",
       [](const fs::path& ruta) {
         SembrarMuchas(ruta);
         // The integer divisions round down to whole pages: 25 pages are 102400 bytes, half is
         // 51200, and that becomes 12 pages, or 49152 bytes. Each page left is whole, the first
         // with its header included, so the sign of the cut is that the header counts more pages
         // than the file has.
         fs::resize_file(ruta, fs::file_size(ruta) / 2 / 4096 * 4096);
       },
       "está cortada: mide "},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    CarpetaTemporal carpeta;
    const auto ruta = carpeta / "registro.db";
    caso.preparar(ruta);
    // Read after the preparation, so the comparison at the end covers just what the hive does with
    // the file: the open, the refused calls and the close.
    const std::string antes = LeerBytes(ruta);
    std::string error;
    auto colmena = Colmena::Abrir(ruta, error);
    EXPECT_NE(error.find(ruta.string()), std::string::npos) << error;
    EXPECT_NE(error.find(caso.motivo), std::string::npos) << error;
    EXPECT_EQ(error.find("transaction"), std::string::npos) << error;
    EXPECT_EQ(LlamadasQueNoFallan(*colmena), "");
    colmena.reset();
    EXPECT_EQ(LeerBytes(ruta), antes);
  }
}

// A checkpoint stopped half way, as a killed writer leaves it: more extensions written to the log,
// and the log's newest first page, whose header counts them, copied into the file, as the
// checkpoint does first. The file is then shorter than its header says, and the log holds the rest.
void PuntoDeControlAMedias(const fs::path& ruta) {
  // The writes are made in a child process because they have to stay in the log. A hive closed
  // normally folds its log into the file, and a process that ends without closing does not.
  const pid_t escritor = ::fork();
  if (escritor == 0) {
    std::string error;
    auto colmena = Colmena::Abrir(ruta, error);
    const bool escrito = colmena->EnTransaccion([&] {
      // The names begin with .n, so these keys are added to the .e ones of SembrarMuchas and the
      // database grows. The first page of the log then counts more pages than the file has.
      for (int i = 0; i < 2000; ++i)
        if (colmena->RegSetValueA(kHkeyClassesRoot, ".n" + std::to_string(i), kRegSz, "tipo", 4) != 0) return false;
      return true;
    }) == 0;
    // _exit runs no destructors, so the hive is not closed and its log stays as it is. It also
    // keeps the child from running the exit handlers and flushing the output buffers it copied
    // from the test process.
    _exit(escrito ? 0 : 1);
  }
  int estado = 0;
  // The files are read only once the child has ended, when it can no longer write to them and its
  // locks are gone.
  ASSERT_EQ(::waitpid(escritor, &estado, 0), escritor);
  ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
  const std::string registro = LeerBytes(ruta.string() + "-wal");
  // Reads a 32-bit number stored with its high byte first, as the headers of the log hold them: 00
  // 00 10 00 gives 4096. The cast to unsigned char comes first because char may be signed, and a
  // byte of 0x80 or more would then spread its sign over the higher bits.
  const auto entero = [&](std::size_t i) {
    return std::uint32_t{static_cast<unsigned char>(registro[i])} << 24 |
           std::uint32_t{static_cast<unsigned char>(registro[i + 1])} << 16 |
           std::uint32_t{static_cast<unsigned char>(registro[i + 2])} << 8 |
           static_cast<unsigned char>(registro[i + 3]);
  };
  // The page size is the third 32-bit field of the log's 32-byte header, hence offset 8.
  const std::size_t pagina = entero(8);
  std::string primera;
  // Frames follow the 32-byte header, each made of a 24-byte header and a page: with pages of 4096
  // bytes they start at 32, 4152, 8272 and so on. A frame's header begins with its page number.
  // Later frames are newer, so the last one for page 1 replaces those found before it. The loop
  // condition leaves out an incomplete frame at the end.
  for (std::size_t marco = 32; marco + 24 + pagina <= registro.size(); marco += 24 + pagina)
    if (entero(marco) == 1) primera = registro.substr(marco + 24, pagina);
  // Also fails when the log has no frame for page 1, since the string is then empty.
  ASSERT_EQ(primera.size(), pagina);
  std::string bytes = LeerBytes(ruta);
  // Only the first page is replaced, so the length of the file stays the same, and the log keeps
  // the frames from which the hive has to read the rest.
  bytes.replace(0, pagina, primera);
  EscribirArchivo(ruta, bytes);
}

// The open reads what a start needs and no more, so damage further in is found only by reading
// every page, which Comprobar does; the hive then breaks, and nothing is written into it.
TEST(ColmenaRota, ComprobarEncuentraLoQueLaAperturaNoLee) {
  // A null motivo marks a hive that Comprobar must accept, the half-done checkpoint among them:
  // its file is shorter than its header says, but the log makes up for it. The other two are
  // damaged in ways that the open lets pass.
  const struct {
    const char* nombre;
    std::function<void(const fs::path&)> danar;
    const char* motivo;
  } casos[] = {
      {"sana", [](const fs::path&) {}, nullptr},
      {"con un punto de control a medias", PuntoDeControlAMedias, nullptr},
      {"cortada dentro de su última página",
       [](const fs::path& ruta) { fs::resize_file(ruta, fs::file_size(ruta) - 100); }, "está cortada: mide "},
      {"una página del medio borrada",
       [](const fs::path& ruta) {
         std::string bytes = LeerBytes(ruta);
         // Overwrites the third page from the end: in a file of 20 pages, page 18. The length and
         // the first page stay right, so neither the size nor the header gives the damage away.
         std::fill(bytes.end() - 3 * 4096, bytes.end() - 2 * 4096, '\xFF');
         EscribirArchivo(ruta, bytes);
       },
       "está dañada ("},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    CarpetaTemporal carpeta;
    const auto ruta = carpeta / "registro.db";
    SembrarMuchas(ruta);
    caso.danar(ruta);
    const std::string antes = LeerBytes(ruta);
    // Expects the open to succeed even on the damaged files; without that, the test would show
    // nothing about Comprobar.
    auto colmena = AbrirBien(ruta);
    std::string error;
    const Estado estado = colmena->Comprobar(error);
    if (caso.motivo == nullptr) {
      EXPECT_EQ(estado, kErrorSuccess);
      EXPECT_EQ(error, "");
      // Reads the last key that SembrarMuchas wrote, so a hive passed as sound also has to give
      // its data back.
      EXPECT_EQ(Valor(*colmena, ".e1999"), "tipo");
      // The accepted cases skip the comparison of bytes: closing a usable hive may fold its log
      // into the file, which is a proper change.
      continue;
    }
    EXPECT_EQ(estado, kErrorRegistryCorrupt);
    EXPECT_TRUE(error.starts_with(ruta.string() + " " + caso.motivo)) << error;
    // The same object opened without an error, so this shows that a failed Comprobar turns it into
    // a broken hive for the calls that follow.
    EXPECT_EQ(LlamadasQueNoFallan(*colmena), "");
    colmena.reset();
    EXPECT_EQ(LeerBytes(ruta), antes);
  }
}

TEST(ColmenaRota, PaginasDanadasNoSeTocan) {
  CarpetaTemporal carpeta;
  const auto ruta = carpeta / "registro.db";
  SembrarMuchas(ruta);
  // Every page after the first (the schema) overwritten: the tables are unreadable.
  std::string bytes = LeerBytes(ruta);
  // More than two pages of 4096 bytes, so there is something beyond the schema page to overwrite.
  ASSERT_GT(bytes.size(), 8192u);
  // The pattern repeats every 256 bytes, so each overwritten page begins with 0, 31, 62. A SQLite
  // b-tree page cannot begin with 0, because that byte gives its type, so these pages cannot pass
  // for empty tables.
  for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31 % 256);
  EscribirArchivo(ruta, bytes);
  std::string error;
  auto colmena = Colmena::Abrir(ruta, error);
  EXPECT_NE(error, "");
  EXPECT_EQ(LlamadasQueNoFallan(*colmena), "");
  colmena.reset();
  EXPECT_EQ(LeerBytes(ruta), bytes);
}

TEST(ColmenaRota, CarpetaQueNoSePuedeCrear) {
  CarpetaTemporal carpeta;
  // A plain file stands where a folder is needed, so creating the folders below it fails even for
  // root. That is why this test needs no other user.
  EscribirArchivo(carpeta / "archivo", "no soy una carpeta");
  std::string error;
  auto colmena = Colmena::Abrir(carpeta.ruta() / "archivo" / "pelorin" / "registro.db", error);
  EXPECT_NE(error, "");
  EXPECT_EQ(LlamadasQueNoFallan(*colmena), "");
}

// ---- permissions, as another user (root reads and writes whatever the permissions say)

// A read-only hive reads, and refuses every write with 5.
std::string LeeYNoEscribe(const fs::path& ruta) {
  // Failures are gathered in a text instead of being asserted, because callers run this through
  // ComoOtroUsuario and compare the text it brings back with "".
  std::ostringstream fallos;
  std::string error;
  auto colmena = Colmena::Abrir(ruta, error);
  if (!error.empty()) fallos << "Abrir: " << error << "; ";
  // A hive that is merely read only is no reason for a warning; that is kept for writes that
  // cannot be read, as in UnRegistroSinSuIndiceSeAvisa.
  if (!colmena->aviso().empty()) fallos << "avisa: " << colmena->aviso() << "; ";
  if (Valor(*colmena, ".txt") != "txtfile") fallos << "lee .txt: " << Valor(*colmena, ".txt") << "; ";
  if (Valor(*colmena, "txtfile\\shell\\open\\command") != "leer %1") fallos << "lee el comando; ";
  if (Hijos(*colmena, "txtfile\\shell") != std::vector<std::string>{"open"}) fallos << "enumera; ";
  Clave clave = 0;
  ValorDeClave valor{"", kRegSz, "x"};
  // Among the writes are some that would change nothing, such as creating a key that exists or a
  // transaction with an empty body. They too have to answer 5, and not a success or a "not found"
  // that depends on the contents.
  const std::pair<const char*, std::function<Estado()>> escrituras[] = {
      {"RegCreateKeyA nueva", [&] { return colmena->RegCreateKeyA(kHkeyClassesRoot, ".nueva", clave); }},
      {"RegCreateKeyA existente", [&] { return colmena->RegCreateKeyA(kHkeyClassesRoot, ".txt", clave); }},
      {"RegSetValueA", [&] { return colmena->RegSetValueA(kHkeyClassesRoot, ".txt", kRegSz, "otro", 4); }},
      {"RegDeleteKeyA", [&] { return colmena->RegDeleteKeyA(kHkeyClassesRoot, "txtfile\\shell\\open\\command"); }},
      {"EstablecerValor", [&] { return colmena->EstablecerValor(kHkeyCurrentUser, "x", valor); }},
      {"BorrarValor", [&] { return colmena->BorrarValor(kHkeyClassesRoot, ""); }},
      {"BorrarArbol", [&] { return colmena->BorrarArbol(kHkeyClassesRoot, "txtfile"); }},
      {"EnTransaccion", [&] { return colmena->EnTransaccion([] { return true; }); }},
  };
  for (const auto& [nombre, escritura] : escrituras)
    if (const Estado estado = escritura(); estado != kErrorAccessDenied) fallos << nombre << " da " << estado << "; ";
  // Read again after the attempts, in case a write took effect although its status said it was
  // refused.
  if (Valor(*colmena, ".txt") != "txtfile") fallos << "el valor cambió; ";
  return fallos.str();
}

TEST(ColmenaSoloLectura, ArchivoDeSoloLectura) {
  CarpetaTemporal carpeta;
  const auto ruta = carpeta / "registro.db";
  Sembrar(ruta);
  // Only the file loses its write permission here; the next test takes it from the folder instead.
  ASSERT_EQ(::chmod(ruta.c_str(), 0400), 0);
  const std::string antes = LeerBytes(ruta);
  const std::string informe = ComoOtroUsuario(carpeta.ruta(), [&] { return LeeYNoEscribe(ruta); });
  // This text stands for a machine with no other user to run as. It has to be looked at before the
  // comparison with "", which would report it as a failure.
  if (informe == "sin usuario") GTEST_SKIP() << "no hay otro usuario";
  EXPECT_EQ(informe, "");
  EXPECT_EQ(LeerBytes(ruta), antes);
}

// With the log and its index still beside it, which SQLite could write through, and without.
TEST(ColmenaSoloLectura, CarpetaDeSoloLectura) {
  for (const bool con_registro : {true, false}) {
    SCOPED_TRACE(con_registro ? "con su -wal y su -shm" : "sin ellos");
    CarpetaTemporal carpeta;
    const auto ruta = carpeta / "registro.db";
    Sembrar(ruta);
    if (!con_registro) {
      // fs::remove answers false for a file that was not there, so the assertion also checks that
      // a closed hive leaves both files behind, on which the other half of the loop depends.
      for (const char* resto : {"registro.db-wal", "registro.db-shm"}) ASSERT_TRUE(fs::remove(carpeta / resto));
    }
    // With 0500 the folder can be listed and entered, but nothing can be created or deleted in it,
    // so a missing log or index cannot be made again.
    ASSERT_EQ(::chmod(carpeta.ruta().c_str(), 0500), 0);
    const std::string antes = LeerBytes(ruta);
    const std::string informe = ComoOtroUsuario(carpeta.ruta(), [&] { return LeeYNoEscribe(ruta); });
    if (informe == "sin usuario") GTEST_SKIP() << "no hay otro usuario";
    EXPECT_EQ(informe, "");
    EXPECT_EQ(LeerBytes(ruta), antes);
  }
}

// A writer killed leaves its last writes in the log. With the log's index gone too and the folder
// read only, SQLite documents no way to read them (its heap index needs an index file to open,
// or a write lock): the hive reads as its file holds it, and says that the writes are missing.
TEST(ColmenaSoloLectura, UnRegistroSinSuIndiceSeAvisa) {
  CarpetaTemporal carpeta;
  const auto ruta = carpeta / "registro.db";
  Sembrar(ruta);
  // Sembrar closed its hive, so .txt is already in the file itself. What this second writer leaves
  // is only in the log.
  ASSERT_NO_FATAL_FAILURE(prueba::EscribirSinCerrar(ruta));
  // The header of the log takes 32 bytes, so a larger file holds at least part of a frame. An
  // empty log would have nothing to warn about.
  ASSERT_GT(fs::file_size(carpeta / "registro.db-wal"), 32u);
  ASSERT_TRUE(fs::remove(carpeta / "registro.db-shm"));
  ASSERT_EQ(::chmod(carpeta.ruta().c_str(), 0500), 0);
  const std::string antes = LeerBytes(ruta);
  const std::string informe = ComoOtroUsuario(carpeta.ruta(), [&] {
    std::string error;
    auto colmena = Colmena::Abrir(ruta, error);
    std::string fallos;
    if (!error.empty()) fallos += "Abrir: " + error + "; ";
    // The missing writes are told through aviso and not through error, which has to stay empty:
    // the hive opens and can be read. The warning has to name both the hive and its log.
    const std::string& aviso = colmena->aviso();
    if (aviso.find("las últimas escrituras de " + ruta.string() + " no se pueden leer") == std::string::npos ||
        aviso.find(ruta.string() + "-wal") == std::string::npos)
      fallos += "avisa: '" + aviso + "'; ";
    if (Valor(*colmena, ".txt") != "txtfile") fallos += "lee .txt: " + Valor(*colmena, ".txt");
    return fallos;
  });
  if (informe == "sin usuario") GTEST_SKIP() << "no hay otro usuario";
  EXPECT_EQ(informe, "");
  EXPECT_EQ(LeerBytes(ruta), antes);
}

// A fixed key missing from a read-only hive hides none of the others: without HKCU\Software
// (pelorin-reg can delete it) HKEY_CLASSES_ROOT still reads; without HKLM\Software\Classes it
// finds nothing, not its parent's keys.
TEST(ColmenaSoloLectura, UnaClaveFijaQueFaltaNoEscondeLasOtras) {
  // Each case removes one fixed key, then reads a path below HKEY_CLASSES_ROOT and compares it
  // with valor, which may also be the text that Valor gives for a failure.
  const struct {
    const char* nombre;
    std::function<void(const fs::path&)> quitar;
    const char* ruta;  // below HKEY_CLASSES_ROOT
    const char* valor;
  } casos[] = {
      {"sin HKCU\\Software",
       [](const fs::path& ruta) { ASSERT_EQ(AbrirBien(ruta)->BorrarArbol(kHkeyCurrentUser, "Software"), 0); }, ".txt",
       "txtfile"},
      {"sin HKLM\\Software\\Classes",
       [](const fs::path& ruta) {
         // Removed with SQL because the hive itself refuses to delete HKLM\Software\Classes, as
         // the BorrarArbol test shows.
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(ruta.c_str(), &db), SQLITE_OK);
         EXPECT_EQ(sqlite3_exec(db,
                                "DELETE FROM claves WHERE plegado = 'CLASSES' AND padre = "
                                "(SELECT id FROM claves WHERE padre = 1 AND plegado = 'SOFTWARE')",
                                nullptr, nullptr, nullptr),
                   SQLITE_OK);
         // Exactly one row has to go. With none, the key would still be there and the case would
         // not test what its name says.
         EXPECT_EQ(sqlite3_changes(db), 1);
         sqlite3_close(db);
       },
       "Otra", "<estado 2>"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    CarpetaTemporal carpeta;
    const auto ruta = carpeta / "registro.db";
    Sembrar(ruta);
    // This key is the bait for the second case: if HKEY_CLASSES_ROOT fell back to HKLM\Software
    // when Classes is missing, reading "Otra" would give "de Software" instead of status 2. The
    // temporary hive closes at the end of the statement, before the folder becomes read only.
    ASSERT_EQ(AbrirBien(ruta)->RegSetValueA(kHkeyLocalMachine, "Software\\Otra", kRegSz, "de Software", 11), 0);
    caso.quitar(ruta);
    ASSERT_EQ(::chmod(carpeta.ruta().c_str(), 0500), 0);
    const std::string informe = ComoOtroUsuario(carpeta.ruta(), [&] {
      std::string error;
      auto colmena = Colmena::Abrir(ruta, error);
      const std::string leido = Valor(*colmena, caso.ruta);
      return error.empty() && leido == caso.valor ? std::string() : "Abrir: '" + error + "', lee " + leido;
    });
    if (informe == "sin usuario") GTEST_SKIP() << "no hay otro usuario";
    EXPECT_EQ(informe, "");
  }
}

TEST(ColmenaRota, ArchivoIlegible) {
  CarpetaTemporal carpeta;
  const auto ruta = carpeta / "registro.db";
  Sembrar(ruta);
  ASSERT_EQ(::chmod(ruta.c_str(), 0000), 0);
  const std::string informe = ComoOtroUsuario(carpeta.ruta(), [&] {
    std::string error;
    auto colmena = Colmena::Abrir(ruta, error);
    std::string fallos;
    if (error.find("no se puede") == std::string::npos) fallos += "Abrir no dice por qué: '" + error + "'; ";
    const std::string no_fallan = LlamadasQueNoFallan(*colmena);
    if (!no_fallan.empty()) fallos += "no fallan: " + no_fallan;
    return fallos;
  });
  if (informe == "sin usuario") GTEST_SKIP() << "no hay otro usuario";
  EXPECT_EQ(informe, "");
  // Back to the test's own user: a hive another user owns is not used, nor its log.
  for (const char* resto : {"", "-wal", "-shm"})
    ASSERT_EQ(::chown((ruta.string() + resto).c_str(), ::geteuid(), ::getegid()), 0) << resto;
  // With the permissions given back, the hive has to read as before, which shows that the refused
  // calls left its contents alone.
  ASSERT_EQ(::chmod(ruta.c_str(), 0600), 0);
  EXPECT_EQ(Valor(*AbrirBien(ruta), ".txt"), "txtfile");
}

TEST(ColmenaPermisos, CarpetaYArchivoSonDelUsuario) {
  CarpetaTemporal carpeta;
  const auto ruta = carpeta.ruta() / "config" / "pelorin" / "registro.db";
  // With the mask at 0, the modes checked below are those the hive asks for. The usual mask of the
  // test's user could hide a mode that is too open.
  const mode_t mascara = ::umask(0);
  auto colmena = AbrirBien(ruta);
  ::umask(mascara);
  // A write makes sure that the log and its index exist before their modes are read.
  ASSERT_EQ(colmena->RegSetValueA(kHkeyClassesRoot, ".txt", kRegSz, "txtfile", 7), 0);
  auto modo = [](const fs::path& p) {
    struct stat datos {};
    ::stat(p.c_str(), &datos);
    // Keeps the permission bits and drops the file type: a regular file with mode 0100600 gives
    // 0600.
    return datos.st_mode & 07777;
  };
  EXPECT_EQ(modo(carpeta.ruta() / "config"), 0700u);
  EXPECT_EQ(modo(carpeta.ruta() / "config" / "pelorin"), 0700u);
  EXPECT_EQ(modo(ruta), 0600u);
  for (const char* extra : {"registro.db-wal", "registro.db-shm"}) {
    const auto archivo = carpeta.ruta() / "config" / "pelorin" / extra;
    ASSERT_TRUE(fs::exists(archivo)) << extra;
    EXPECT_EQ(modo(archivo), 0600u) << extra;
  }
}

TEST(ColmenaPermisos, AbiertaConCierreAlEjecutar) {
  CarpetaTemporal carpeta;
  const auto ruta = carpeta / "registro.db";
  auto colmena = AbrirBien(ruta);
  ASSERT_EQ(colmena->RegSetValueA(kHkeyClassesRoot, ".txt", kRegSz, "txtfile", 7), 0);
  int vistos = 0;
  // On Linux this folder has one symbolic link for each descriptor the process holds, pointing to
  // the open file. This is how the test finds files that SQLite opened internally.
  for (const auto& entrada : fs::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    const auto destino = fs::read_symlink(entrada.path(), ec);
    // Skips links that can no longer be read and files outside the test's folder, such as the
    // standard streams.
    if (ec || destino.string().rfind(carpeta.ruta().string(), 0) != 0) continue;
    ++vistos;
    std::ifstream info("/proc/self/fdinfo/" + entrada.path().filename().string());
    std::string linea;
    unsigned long banderas = 0;
    // The kernel writes the flags in octal, hence base 8; a line such as "flags: 02100002"
    // includes O_CLOEXEC, which is 02000000 on the common Linux platforms. The 6 skips "flags:",
    // and stoul skips the blank space after it.
    while (std::getline(info, linea))
      if (linea.rfind("flags:", 0) == 0) banderas = std::stoul(linea.substr(6), nullptr, 8);
    EXPECT_NE(banderas & O_CLOEXEC, 0u) << destino;
  }
  // Without this count the test would also pass if the loop had found no file of the hive.
  EXPECT_GE(vistos, 3) << "la colmena, su -wal y su -shm";
}

// The log stays beside the hive, so no start pays for creating and deleting it; whichever
// connection closes last, the writer or a reader, folds it into the file and empties it.
TEST(ColmenaRegistroWal, ElUltimoEnCerrarLoDejaVacio) {
  for (const bool lector_ultimo : {false, true}) {
    SCOPED_TRACE(lector_ultimo ? "el lector cierra el último" : "el escritor cierra el último");
    CarpetaTemporal carpeta;
    const auto ruta = carpeta / "registro.db";
    auto escritor = AbrirBien(ruta);
    auto lector = AbrirBien(ruta);
    ASSERT_EQ(escritor->RegSetValueA(kHkeyClassesRoot, ".txt", kRegSz, "txtfile", 7), 0);
    // The read makes the second connection use the hive and its log before either one closes.
    EXPECT_EQ(Valor(*lector, ".txt"), "txtfile");
    // The log has to hold something first, or finding it empty at the end would prove nothing.
    ASSERT_GT(fs::file_size(carpeta / "registro.db-wal"), 0u);
    (lector_ultimo ? escritor : lector).reset();
    (lector_ultimo ? lector : escritor).reset();
    for (const char* resto : {"registro.db-wal", "registro.db-shm"}) EXPECT_TRUE(fs::exists(carpeta / resto)) << resto;
    // Empty but still present. SQLite on its own deletes the log when the last connection closes,
    // so its presence together with size 0 is what the hive has to bring about.
    EXPECT_EQ(fs::file_size(carpeta / "registro.db-wal"), 0u);
    EXPECT_EQ(Valor(*AbrirBien(ruta), ".txt"), "txtfile");
  }
}

// ---- a hive another process is writing

TEST(ColmenaBloqueada, LeeYLaEscrituraFallaTrasLaEspera) {
  CarpetaTemporal carpeta;
  const auto ruta = carpeta / "registro.db";
  Sembrar(ruta);
  constexpr milliseconds kEspera{300};
  auto colmena = AbrirBien(ruta, kEspera);
  sqlite3* otra = nullptr;
  ASSERT_EQ(sqlite3_open(ruta.c_str(), &otra), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once. The delete is not committed, so in WAL mode the
  // other connection still reads the last committed version and finds its values.
  ASSERT_EQ(sqlite3_exec(otra, "BEGIN IMMEDIATE; DELETE FROM valores;", nullptr, nullptr, nullptr), SQLITE_OK);

  EXPECT_EQ(Valor(*colmena, ".txt"), "txtfile");
  EXPECT_EQ(Hijos(*colmena, "txtfile\\shell"), std::vector<std::string>{"open"});
  const auto inicio = std::chrono::steady_clock::now();
  EXPECT_EQ(colmena->RegSetValueA(kHkeyClassesRoot, ".txt", kRegSz, "otro", 4), kErrorBusy);
  // Three quarters of 300 ms are 225 ms: enough to show that the call did wait, with room for a
  // wait that ends a little early.
  EXPECT_GE(std::chrono::steady_clock::now() - inicio, kEspera * 3 / 4);
  Clave clave = 0;
  EXPECT_EQ(colmena->RegCreateKeyA(kHkeyClassesRoot, ".nueva", clave), kErrorBusy);
  EXPECT_EQ(colmena->RegDeleteKeyA(kHkeyClassesRoot, ".txt"), kErrorBusy);
  EXPECT_EQ(Valor(*colmena, ".txt"), "txtfile");

  ASSERT_EQ(sqlite3_exec(otra, "ROLLBACK;", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(otra);
  // The same connection writes once the lock is free, so the failures before left no open
  // transaction in it.
  EXPECT_EQ(colmena->RegSetValueA(kHkeyClassesRoot, ".txt", kRegSz, "otro", 4), 0);
  EXPECT_EQ(Valor(*colmena, ".txt"), "otro");
}

TEST(ColmenaBloqueada, LaEsperaPorDefectoSonUnosSegundos) {
  EXPECT_GE(Colmena::kEsperaPorDefecto, milliseconds(1000));
  EXPECT_LE(Colmena::kEsperaPorDefecto, milliseconds(10000));
}

// ---- two processes at once

TEST(ColmenaConcurrente, DosProcesosNoPierdenNada) {
  CarpetaTemporal carpeta;
  const auto ruta = carpeta / "registro.db";
  // The hive is created before the forks, so the children do not compete to create it, and closed
  // again, because a SQLite connection must not be carried across a fork.
  AbrirBien(ruta).reset();
  constexpr int kClaves = 150;
  std::vector<pid_t> hijos;
  for (const char* raiz : {"A", "B"}) {
    const pid_t hijo = ::fork();
    if (hijo == 0) {
      // Each child opens its own connection and reports only through its exit status, since
      // assertions that fail in a child would not reach the test process.
      std::string error;
      auto colmena = Colmena::Abrir(ruta, error);
      int fallos = error.empty() ? 0 : 1;
      for (int i = 0; i < kClaves; ++i) {
        const std::string n = std::to_string(i);
        // The length passed is 0 although the text is not empty; the values read back at the end
        // are whole, so for a text the length does not cut it.
        if (colmena->RegSetValueA(kHkeyClassesRoot, std::string(raiz) + "\\clave" + n, kRegSz, "valor" + n, 0) != 0)
          ++fallos;
      }
      // An exit status keeps only 8 bits, so a count of 256 would read as 0. The cap keeps a
      // number of failures from looking like success.
      _exit(std::min(fallos, 100));
    }
    hijos.push_back(hijo);
  }
  for (const pid_t hijo : hijos) {
    int estado = 0;
    ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
    // False for a child ended by a signal, whose exit status would mean nothing.
    EXPECT_TRUE(WIFEXITED(estado));
    EXPECT_EQ(WEXITSTATUS(estado), 0) << "escrituras que fallaron";
  }
  auto colmena = AbrirBien(ruta);
  for (const char* raiz : {"A", "B"}) {
    EXPECT_EQ(Hijos(*colmena, raiz).size(), static_cast<std::size_t>(kClaves)) << raiz;
    // The count above covers the 150 keys; the values are sampled at 0, 37, 74, 111 and 148.
    for (int i = 0; i < kClaves; i += 37)
      EXPECT_EQ(Valor(*colmena, std::string(raiz) + "\\clave" + std::to_string(i)), "valor" + std::to_string(i));
  }
}

TEST(ColmenaConcurrente, OtraConexionQueEscribeSeVeAlEnumerar) {
  CarpetaTemporal carpeta;
  const auto ruta = carpeta / "registro.db";
  auto una = AbrirBien(ruta);
  auto otra = AbrirBien(ruta);
  Clave clave = 0;
  ASSERT_EQ(una->RegCreateKeyA(kHkeyClassesRoot, "k\\b", clave), 0);
  // The lists are read before the other connection writes, so one kept from this moment would show
  // up as stale in the checks below.
  EXPECT_EQ(NombresDeSubclaves(*una, kHkeyClassesRoot), std::vector<std::string>{"k"});
  EXPECT_EQ(EnumerarClave(*una, clave, 0).nombre, "");
  ASSERT_EQ(otra->RegSetValueA(kHkeyClassesRoot, "k\\b\\hija", kRegSz, "", 0), 0);
  ASSERT_EQ(otra->RegSetValueA(kHkeyClassesRoot, "a", kRegSz, "", 0), 0);
  // Enumeration goes by name and not by creation: "a" was created after "k" and comes first.
  EXPECT_EQ(NombresDeSubclaves(*una, kHkeyClassesRoot), (std::vector<std::string>{"a", "k"}));
  EXPECT_EQ(NombresDeSubclaves(*una, clave), std::vector<std::string>{"hija"});
  // Deleted by the other: the handle's key is gone.
  ASSERT_EQ(otra->BorrarArbol(kHkeyClassesRoot, "k"), 0);
  EXPECT_EQ(EnumerarClave(*una, clave, 0).estado, kErrorKeyDeleted);
  // The handle is still valid and has to be closed even though its key is gone; using it says
  // "deleted", closing it succeeds.
  EXPECT_EQ(una->RegCloseKey(clave), 0);
}

// A hive whose journal another program switched back to a rollback file is put in WAL again by
// the first write, so readers in other processes do not wait for it.
TEST(ColmenaConcurrente, LaPrimeraEscrituraVuelveAlRegistroWal) {
  CarpetaTemporal carpeta;
  const auto ruta = carpeta / "registro.db";
  Sembrar(ruta);
  // Asks through a new connection each time, so the answer comes from what the file records and
  // not from the state of a connection already open.
  const auto modo = [&] {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(ruta.c_str(), &db), SQLITE_OK);
    std::string texto;
    sqlite3_exec(
        db, "PRAGMA journal_mode",
        [](void* destino, int, char** columnas, char**) {
          *static_cast<std::string*>(destino) = columnas[0];
          return 0;
        },
        &texto, nullptr);
    sqlite3_close(db);
    return texto;
  };
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(ruta.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  ASSERT_EQ(modo(), "delete");
  auto colmena = AbrirBien(ruta);
  EXPECT_EQ(Valor(*colmena, ".txt"), "txtfile");
  ASSERT_EQ(colmena->RegSetValueA(kHkeyClassesRoot, ".pdf", kRegSz, "pdffile", 7), 0);
  EXPECT_EQ(modo(), "wal");
}

// ---- a group of reads

// Two connections on one hive: "una" reads in groups while "otra" writes without waiting, so
// a group that took the write lock, or left its read lock behind, makes otra's writes fail.
struct DosConexiones {
  // Members are built in this order and destroyed in the reverse one, so the folder exists before
  // the hives open and both are closed before it is destroyed.
  CarpetaTemporal carpeta;
  std::unique_ptr<Colmena> una = AbrirBien(carpeta / "registro.db");
  // With a wait of 0, a lock held by the other connection shows at once as a failed write, rather
  // than as a slow test that passes.
  std::unique_ptr<Colmena> otra = AbrirBien(carpeta / "registro.db", milliseconds(0));
  Estado Otra(std::string_view texto) {
    return otra->RegSetValueA(kHkeyClassesRoot, ".txt", kRegSz, texto, static_cast<std::uint32_t>(texto.size()));
  }
};

TEST(ColmenaLecturas, UnGrupoLeeUnaSolaVersion) {
  DosConexiones c;
  ASSERT_EQ(c.Otra("uno"), 0);
  {
    const LecturasAgrupadas grupo(*c.una);
    // Read before the other connection writes, so the group already has its version when "dos" is
    // committed.
    EXPECT_EQ(Valor(*c.una, ".txt"), "uno");
    ASSERT_EQ(c.Otra("dos"), 0);
    EXPECT_EQ(Valor(*c.una, ".txt"), "uno");
    EXPECT_EQ(NombresDeSubclaves(*c.una, kHkeyClassesRoot), std::vector<std::string>{".txt"});
    ASSERT_EQ(c.otra->RegSetValueA(kHkeyClassesRoot, ".pdf", kRegSz, "pdffile", 7), 0);
    // The new key is committed but belongs to a later version, so the list leaves it out just as
    // the value above stays "uno".
    EXPECT_EQ(NombresDeSubclaves(*c.una, kHkeyClassesRoot), std::vector<std::string>{".txt"});
  }
  // The group ended with its block, so the next read sees both writes made meanwhile.
  EXPECT_EQ(Valor(*c.una, ".txt"), "dos");
  EXPECT_EQ(NombresDeSubclaves(*c.una, kHkeyClassesRoot), (std::vector<std::string>{".pdf", ".txt"}));
  ASSERT_EQ(c.Otra("tres"), 0);
  EXPECT_EQ(Valor(*c.una, ".txt"), "tres");
}

TEST(ColmenaLecturas, UnGrupoDentroDeOtroNoLoTermina) {
  DosConexiones c;
  ASSERT_EQ(c.Otra("uno"), 0);
  {
    const LecturasAgrupadas exterior(*c.una);
    {
      const LecturasAgrupadas interior(*c.una);
      EXPECT_EQ(Valor(*c.una, ".txt"), "uno");
    }
    ASSERT_EQ(c.Otra("dos"), 0);
    // The inner group has already ended, and the outer one still holds its version. Had the inner
    // one ended both, this would read "dos".
    EXPECT_EQ(Valor(*c.una, ".txt"), "uno");
  }
  EXPECT_EQ(Valor(*c.una, ".txt"), "dos");
}

TEST(ColmenaLecturas, UnaEscrituraEnElGrupoParteDeLoUltimo) {
  DosConexiones c;
  ASSERT_EQ(c.Otra("uno"), 0);
  const LecturasAgrupadas grupo(*c.una);
  EXPECT_EQ(Valor(*c.una, ".txt"), "uno");
  ASSERT_EQ(c.Otra("dos"), 0);
  // A write from the group's old snapshot could not commit.
  EXPECT_EQ(c.una->RegSetValueA(kHkeyClassesRoot, ".pdf", kRegSz, "pdffile", 7), 0);
  // The write moved the group on to the latest version, so its later reads see the other
  // connection's "dos" as well as their own write.
  EXPECT_EQ(Valor(*c.una, ".txt"), "dos");
  EXPECT_EQ(Valor(*c.una, ".pdf"), "pdffile");
  // A transaction that ends well without having changed anything.
  EXPECT_EQ(c.una->EnTransaccion([&] { return c.una->BorrarValor(kHkeyCurrentUser, "nada") == kErrorFileNotFound; }),
            0);
  // The group is still alive here and this connection does not wait, so the write succeeds only if
  // neither the earlier write nor the empty transaction kept the write lock.
  ASSERT_EQ(c.Otra("tres"), 0);
}

// ---- the cost of enumerating

void CrearHijos(Colmena& colmena, const std::string& padre, int n) {
  ASSERT_EQ(colmena.EnTransaccion([&] {
    Clave clave = 0;
    if (colmena.RegCreateKeyA(kHkeyClassesRoot, padre, clave) != 0) return false;
    ClaveAbierta abierta(colmena, clave);
    for (int i = 0; i < n; ++i) {
      Clave hija = 0;
      // Creates the names in scattered order, each exactly once: for n = 1000 the numbers go 0,
      // 919, 838 and so on. This holds because 7919 is prime and does not divide n; a multiple of
      // 7919 would repeat names, and the count of children would fall short.
      if (colmena.RegCreateKeyA(clave, "hija" + std::to_string(i * 7919 % n), hija) != 0) return false;
      colmena.RegCloseKey(hija);
    }
    return true;
  }),
            0);
}

std::size_t EnumerarTodo(Colmena& colmena, const std::string& padre) {
  Clave clave = 0;
  EXPECT_EQ(colmena.RegOpenKeyA(kHkeyClassesRoot, padre, clave), 0);
  ClaveAbierta abierta(colmena, clave);
  return NombresDeSubclaves(colmena, clave).size();
}

TEST(ColmenaCoste, EnumerarNHijasCuestaNSentencias) {
  CarpetaTemporal carpeta;
  auto colmena = AbrirBien(carpeta / "registro.db");
  // The limit below is the same for both sizes, so a cost of one statement per child, or per block
  // of children, would go past it.
  for (const int n : {1000, 10000}) {
    const std::string padre = "n" + std::to_string(n);
    CrearHijos(*colmena, padre, n);
    // Read after the children are created, so only the statements of the open and the walk are
    // counted.
    const auto antes = colmena->sentencias_ejecutadas();
    EXPECT_EQ(EnumerarTodo(*colmena, padre), static_cast<std::size_t>(n));
    const auto sentencias = colmena->sentencias_ejecutadas() - antes;
    // A walk from index 0 asks once whether the hive changed and scans the index once.
    EXPECT_LE(sentencias, 10u) << n;
  }
}

TEST(ColmenaCoste, ElCostePorClaveNoCreceConN) {
  CarpetaTemporal carpeta;
  auto colmena = AbrirBien(carpeta / "registro.db");
  CrearHijos(*colmena, "mil", 1000);
  CrearHijos(*colmena, "diezmil", 10000);
  // Gives the seconds spent per key listed. Both sizes list 50000 keys at a time: 50 passes over
  // 1000 and 5 passes over 10000.
  auto por_clave = [&](const std::string& padre, int veces, int n) {
    const auto inicio = std::chrono::steady_clock::now();
    for (int i = 0; i < veces; ++i) EnumerarTodo(*colmena, padre);
    const std::chrono::duration<double> tiempo = std::chrono::steady_clock::now() - inicio;
    return tiempo.count() / (veces * n);
  };
  // The same number of keys listed each way, the two sizes taking turns so that a busy moment
  // of the machine lands on both; the least of several tries leaves out the noise.
  double mil = 1e9, diezmil = 1e9;
  for (int intento = 0; intento < 9; ++intento) {
    mil = std::min(mil, por_clave("mil", 50, 1000));
    diezmil = std::min(diezmil, por_clave("diezmil", 5, 10000));
  }
  // Linear costs give about 1; an O(i) index would give about 10.
  EXPECT_LT(diezmil / mil, 3.0) << "por clave: " << mil * 1e9 << " ns con 1000, " << diezmil * 1e9 << " ns con 10000";
}

TEST(ColmenaCoste, UnaEscrituraRenuevaLaListaEnCache) {
  CarpetaTemporal carpeta;
  auto colmena = AbrirBien(carpeta / "registro.db");
  Clave clave = 0;
  ASSERT_EQ(colmena->RegCreateKeyA(kHkeyClassesRoot, "p\\b", clave), 0);
  // The variable is used again below for the handle of the parent, so the one to p\b is closed
  // first.
  colmena->RegCloseKey(clave);
  ASSERT_EQ(colmena->RegOpenKeyA(kHkeyClassesRoot, "p", clave), 0);
  EXPECT_EQ(NombresDeSubclaves(*colmena, clave), std::vector<std::string>{"b"});
  ASSERT_EQ(colmena->RegSetValueA(clave, "a", kRegSz, "", 0), 0);
  // "a" sorts before "b", so index 0 changes its answer. A list kept from the enumeration above
  // would still say "b".
  EXPECT_EQ(EnumerarClave(*colmena, clave, 0).nombre, "a");
  ASSERT_EQ(colmena->RegDeleteKeyA(clave, "a"), 0);
  EXPECT_EQ(NombresDeSubclaves(*colmena, clave), std::vector<std::string>{"b"});
  colmena->RegCloseKey(clave);
}

// ---- named values and transactions

TEST(ColmenaValores, ConNombre) {
  CarpetaTemporal carpeta;
  auto colmena = AbrirBien(carpeta / "registro.db");
  Clave clave = 0;
  ASSERT_EQ(
      colmena->RegCreateKeyA(kHkeyCurrentUser, "Software\\VB and VBA Program Settings\\Pelorin.ini\\General", clave),
      0);
  ClaveAbierta abierta(*colmena, clave);
  // The length is given because the text has a NUL inside; without it the string would end after
  // "a".
  const std::string binario("a\0b\xff", 4);
  // The name passed as an argument is the one used, and the one inside the structure is ignored.
  EXPECT_EQ(colmena->EstablecerValor(clave, "chkDescargar", {"ignorado", kRegSz, "1"}), 0);
  EXPECT_EQ(colmena->EstablecerValor(clave, "Datos", {"", 3, binario}), 0);
  EXPECT_EQ(colmena->EstablecerValor(clave, "", {"", kRegSz, "propio"}), 0);
  // The same name in another case replaces the data of the first value instead of adding a second
  // one.
  EXPECT_EQ(colmena->EstablecerValor(clave, "CHKDESCARGAR", {"", kRegSz, "0"}), 0);

  ValorDeClave valor;
  EXPECT_EQ(colmena->LeerValor(clave, "chkdescargar", valor), 0);
  EXPECT_EQ(valor.nombre, "chkDescargar");  // the first case stays
  EXPECT_EQ(valor.datos, "0");
  EXPECT_EQ(colmena->LeerValor(clave, "datos", valor), 0);
  EXPECT_EQ(valor.tipo, 3u);
  EXPECT_EQ(valor.datos, binario);
  EXPECT_EQ(colmena->LeerValor(clave, "nada", valor), kErrorFileNotFound);
  // The default value is the one RegQueryValueA reads.
  std::string buffer(100, ' ');
  std::int32_t tam = 100;
  EXPECT_EQ(colmena->RegQueryValueA(clave, "", buffer, tam), 0);
  EXPECT_EQ(buffer.substr(0, tam - 1), "propio");

  std::vector<ValorDeClave> valores;
  EXPECT_EQ(colmena->ListarValores(clave, valores), 0);
  std::vector<std::string> nombres;
  for (const auto& v : valores) nombres.push_back(v.nombre);
  // The order is that of creation, with the default value last because it was set last; sorted by
  // name, it would come first.
  EXPECT_EQ(nombres, (std::vector<std::string>{"chkDescargar", "Datos", ""}));

  EXPECT_EQ(colmena->BorrarValor(clave, "DATOS"), 0);
  EXPECT_EQ(colmena->BorrarValor(clave, "datos"), kErrorFileNotFound);
  EXPECT_EQ(colmena->LeerValor(clave, "Datos", valor), kErrorFileNotFound);
  // A number that no call gave out as a handle is told apart from a value that is missing.
  EXPECT_EQ(colmena->LeerValor(0x1234, "x", valor), kErrorInvalidHandle);
}

// What RegQueryValueA gives for each type, as Wine does: the data as stored, a NUL added only to
// a text that does not end in one; any other type's bytes as they are.
TEST(ColmenaValores, RegQueryValueASegunElTipo) {
  using namespace std::string_literals;
  // The s suffix keeps the NULs inside a literal: "ab\0"s has three characters. The expected texts
  // end in at most the one NUL added, even for type 7, where a complete list ends in two.
  const struct {
    const char* nombre;
    std::uint32_t tipo;
    std::string guardado;
    std::string leido;
  } casos[] = {
      {"REG_DWORD", 4, "DCBA", "DCBA"},
      {"REG_EXPAND_SZ", 2, "ab\0"s, "ab\0"s},
      {"REG_EXPAND_SZ sin terminador", 2, "ab", "ab\0"s},
      {"REG_MULTI_SZ", 7, "ab\0\0"s, "ab\0\0"s},
      {"REG_MULTI_SZ con un terminador", 7, "ab\0"s, "ab\0"s},
      {"REG_MULTI_SZ de dos sin terminador", 7, "ab\0cd"s, "ab\0cd\0"s},
      {"REG_MULTI_SZ de más", 7, "a\0\0\0"s, "a\0\0\0"s},
      {"REG_MULTI_SZ sin datos", 7, "", ""},
      {"REG_SZ con dos NUL", kRegSz, "ab\0\0"s, "ab\0\0"s},
  };
  CarpetaTemporal carpeta;
  auto colmena = AbrirBien(carpeta / "registro.db");
  Clave clave = 0;
  ASSERT_EQ(colmena->RegCreateKeyA(kHkeyClassesRoot, "k", clave), 0);
  ClaveAbierta abierta(*colmena, clave);
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    ASSERT_EQ(colmena->EstablecerValor(clave, "", {"", caso.tipo, caso.guardado}), 0);
    std::string buffer(10, ' ');
    std::int32_t tam = 10;
    EXPECT_EQ(colmena->RegQueryValueA(clave, "", buffer, tam), 0);
    // Compared over the whole size returned, without taking 1 off as Valor does, because the final
    // NUL is what is being tested. For the empty value the size has to be 0, so no NUL is added to
    // it.
    EXPECT_EQ(buffer.substr(0, static_cast<std::size_t>(tam)), caso.leido);
  }
}

// A hive written before text values kept their terminators held none, and its readers added
// those of the type: opened for writing, it gets them once, and reads and exports as before.
TEST(ColmenaValores, UnaColmenaDeAntesGanaSusTerminadores) {
  using namespace std::string_literals;
  CarpetaTemporal carpeta;
  const auto ruta = carpeta / "registro.db";
  {
    auto colmena = AbrirBien(ruta);
    ASSERT_EQ(colmena->RegSetValueA(kHkeyClassesRoot, ".txt", kRegSz, "x", 1), 0);
  }
  // Makes the old hive out of a new one: the existing text loses its NUL, values of types 2, 7 and
  // 3 are added without the terminators of their type, and the version goes back to 1. The later
  // inserts select on type 1 so that each adds a single row, copied from the original value.
  ASSERT_NO_FATAL_FAILURE(
      EjecutarSql(ruta,
                  "UPDATE valores SET datos = CAST('txtfile' AS BLOB);"
                  "INSERT INTO valores(clave, nombre, plegado, tipo, datos) SELECT clave, 'e', 'E', 2, "
                  "CAST('%1' AS BLOB) FROM valores;"
                  "INSERT INTO valores(clave, nombre, plegado, tipo, datos) SELECT clave, 'm', 'M', 7, "
                  "x'6100C3B1' FROM valores WHERE tipo = 1;"
                  "INSERT INTO valores(clave, nombre, plegado, tipo, datos) SELECT clave, 'b', 'B', 3, "
                  "x'6100' FROM valores WHERE tipo = 1;"
                  "PRAGMA user_version = 1;"));
  // One NUL is added for types 1 and 2 and two for type 7, which ends a list, while the bytes of
  // type 3 stay as they were. The bytes C3 B1 inserted above are the UTF-8 form of "ñ".
  const std::vector<std::pair<std::string, std::string>> esperado = {
      {"", "txtfile\0"s}, {"e", "%1\0"s}, {"m", "a\0ñ\0\0"s}, {"b", "a\0"s}};
  // Twice: the second open finds the hive already up to date.
  for (int vez = 0; vez < 2; ++vez) {
    // The hive closes at the end of each pass, so the second one opens the converted file afresh.
    // Terminators added again would show as "txtfile" with two NULs.
    auto colmena = AbrirBien(ruta);
    Clave clave = 0;
    ASSERT_EQ(colmena->RegOpenKeyA(kHkeyClassesRoot, ".txt", clave), 0);
    ClaveAbierta abierta(*colmena, clave);
    std::vector<ValorDeClave> valores;
    ASSERT_EQ(colmena->ListarValores(clave, valores), 0);
    std::vector<std::pair<std::string, std::string>> leidos;
    for (const auto& valor : valores) leidos.emplace_back(valor.nombre, valor.datos);
    EXPECT_EQ(leidos, esperado) << "vez " << vez;
    EXPECT_EQ(LeerValorRegistro(*colmena, ".txt"), "txtfile");
  }
}

TEST(ColmenaValores, BorrarArbol) {
  CarpetaTemporal carpeta;
  auto colmena = AbrirBien(carpeta / "registro.db");
  ASSERT_EQ(colmena->RegSetValueA(kHkeyClassesRoot, "t\\shell\\open\\command", kRegSz, "x %1", 4), 0);
  ASSERT_EQ(colmena->RegSetValueA(kHkeyClassesRoot, "t\\shell", kRegSz, "open", 4), 0);
  // Deletes the key with those below it, and finds it by a name written in another case.
  EXPECT_EQ(colmena->BorrarArbol(kHkeyClassesRoot, "T\\SHELL"), 0);
  EXPECT_EQ(Hijos(*colmena, "t"), std::vector<std::string>{});
  EXPECT_EQ(colmena->BorrarArbol(kHkeyClassesRoot, "t\\shell"), kErrorFileNotFound);
  // A new key of the same name has none of the old values.
  ASSERT_EQ(colmena->RegSetValueA(kHkeyClassesRoot, "t\\shell\\open", kRegSz, "", 0), 0);
  // The key was made again only as a step on the way to "open", so its default value is empty and
  // not the "open" it had before.
  EXPECT_EQ(Valor(*colmena, "t\\shell"), "");
  EXPECT_EQ(colmena->BorrarArbol(kHkeyClassesRoot, ""), kErrorAccessDenied);
  EXPECT_EQ(colmena->BorrarArbol(kHkeyLocalMachine, "Software"), kErrorAccessDenied);
  EXPECT_EQ(colmena->BorrarArbol(kHkeyLocalMachine, ""), kErrorAccessDenied);
  EXPECT_EQ(colmena->BorrarArbol(kHkeyCurrentUser, ""), kErrorAccessDenied);
  // HKEY_CLASSES_ROOT and HKLM\Software\Classes are the same keys, so what was created through one
  // can be deleted through the other.
  EXPECT_EQ(colmena->RegDeleteKeyA(kHkeyLocalMachine, "Software\\Classes\\t\\shell\\open"), 0);
  EXPECT_EQ(colmena->BorrarArbol(kHkeyClassesRoot, "t"), 0);
  // Software\Classes itself stays, even when empty.
  EXPECT_EQ(Hijos(*colmena, ""), std::vector<std::string>{});
  EXPECT_EQ(colmena->RegDeleteKeyA(kHkeyLocalMachine, "Software\\Classes"), kErrorAccessDenied);
}

TEST(ColmenaTransaccion, SeDeshaceEntera) {
  CarpetaTemporal carpeta;
  auto colmena = AbrirBien(carpeta / "registro.db");
  ASSERT_EQ(colmena->RegSetValueA(kHkeyClassesRoot, ".txt", kRegSz, "txtfile", 7), 0);
  // Declared outside the transaction so that the handle can still be tried after the rollback.
  Clave dentro = 0;
  EXPECT_EQ(colmena->EnTransaccion([&] {
    EXPECT_EQ(colmena->RegSetValueA(kHkeyClassesRoot, ".txt", kRegSz, "otro", 4), 0);
    EXPECT_EQ(colmena->RegCreateKeyA(kHkeyClassesRoot, "nueva\\hija", dentro), 0);
    // Inside, the transaction's own writes are seen.
    EXPECT_EQ(Valor(*colmena, ".txt"), "otro");
    EXPECT_EQ(NombresDeSubclaves(*colmena, kHkeyClassesRoot), (std::vector<std::string>{".txt", "nueva"}));
    // Returning false asks for the rollback, and EnTransaccion then answers kErrorCancelled,
    // although the writes inside succeeded.
    return false;
  }),
            kErrorCancelled);
  EXPECT_EQ(Valor(*colmena, ".txt"), "txtfile");
  EXPECT_EQ(NombresDeSubclaves(*colmena, kHkeyClassesRoot), std::vector<std::string>{".txt"});
  // A handle opened on a key that the rollback took away.
  EXPECT_EQ(EnumerarClave(*colmena, dentro, 0).estado, kErrorKeyDeleted);
  EXPECT_EQ(colmena->RegCloseKey(dentro), 0);
}

TEST(ColmenaTransaccion, SeConfirmaYPersiste) {
  CarpetaTemporal carpeta;
  const auto ruta = carpeta / "registro.db";
  {
    auto colmena = AbrirBien(ruta);
    EXPECT_EQ(colmena->EnTransaccion([&] {
      // The second write is tried only if the first succeeded, and a failure of either returns
      // false and undoes both.
      return colmena->RegSetValueA(kHkeyClassesRoot, ".a", kRegSz, "a", 1) == 0 &&
             colmena->RegSetValueA(kHkeyClassesRoot, ".b", kRegSz, "b", 1) == 0;
    }),
              0);
  }
  // A new connection after the first has closed, so the values come from the files and not from
  // memory.
  auto colmena = AbrirBien(ruta);
  EXPECT_EQ(Valor(*colmena, ".a"), "a");
  EXPECT_EQ(Valor(*colmena, ".b"), "b");
}

TEST(ColmenaTransaccion, AnidadaSeDeshaceSola) {
  CarpetaTemporal carpeta;
  auto colmena = AbrirBien(carpeta / "registro.db");
  EXPECT_EQ(colmena->EnTransaccion([&] {
    EXPECT_EQ(colmena->RegSetValueA(kHkeyClassesRoot, ".fuera", kRegSz, "1", 1), 0);
    EXPECT_EQ(colmena->EnTransaccion([&] {
      EXPECT_EQ(colmena->RegSetValueA(kHkeyClassesRoot, ".dentro", kRegSz, "2", 1), 0);
      // Undoes the inner transaction only: .fuera, written before it, is kept when the outer one
      // returns true.
      return false;
    }),
              kErrorCancelled);
    // A failing call rolls back only itself.
    EXPECT_EQ(colmena->RegDeleteKeyA(kHkeyClassesRoot, ".nada"), kErrorFileNotFound);
    return true;
  }),
            0);
  EXPECT_EQ(Valor(*colmena, ".fuera"), "1");
  EXPECT_EQ(Valor(*colmena, ".dentro"), "<estado 2>");
}

TEST(ColmenaTransaccion, UnaExcepcionLaDeshace) {
  CarpetaTemporal carpeta;
  auto colmena = AbrirBien(carpeta / "registro.db");
  // The return type is written out because the body has no return statement, and the lambda would
  // otherwise be deduced to return void.
  EXPECT_THROW(colmena->EnTransaccion([&]() -> bool {
    colmena->RegSetValueA(kHkeyClassesRoot, ".x", kRegSz, "x", 1);
    throw std::runtime_error("fallo");
  }),
               std::runtime_error);
  EXPECT_EQ(Valor(*colmena, ".x"), "<estado 2>");
  // A write afterwards shows that the exception left no transaction open and the connection still
  // works.
  EXPECT_EQ(colmena->RegSetValueA(kHkeyClassesRoot, ".x", kRegSz, "y", 1), 0);
  EXPECT_EQ(Valor(*colmena, ".x"), "y");
}

// ---- where the hive lives

class EntornoTemporal {
 public:
  // A null value removes the variable for as long as the object lives. The old value is copied
  // before the change, because the pointer from getenv may stop being valid once the environment
  // is modified.
  EntornoTemporal(const char* nombre, const char* valor) : nombre_(nombre) {
    if (const char* antes = std::getenv(nombre)) antes_ = antes;
    if (valor)
      ::setenv(nombre, valor, 1);
    else
      ::unsetenv(nombre);
  }
  // The environment belongs to the whole process, so the old value has to come back or the tests
  // that follow would look for the hive elsewhere.
  ~EntornoTemporal() {
    if (antes_)
      ::setenv(nombre_, antes_->c_str(), 1);
    else
      ::unsetenv(nombre_);
  }

 private:
  // Kept as a pointer and read again by the destructor, so the name has to outlive the object; the
  // tests pass literals.
  const char* nombre_;
  // Empty when the variable was not set, which is different from set to an empty text: the first
  // is removed again, the second restored.
  std::optional<std::string> antes_;
};

TEST(ColmenaRuta, RutaPorDefecto) {
  {
    EntornoTemporal xdg("XDG_CONFIG_HOME", "/tmp/xdg");
    EXPECT_EQ(Colmena::RutaPorDefecto(), fs::path("/tmp/xdg/pelorin/registro.db"));
  }
  {
    EntornoTemporal xdg("XDG_CONFIG_HOME", nullptr);
    EntornoTemporal home("HOME", "/home/carla");
    EXPECT_EQ(Colmena::RutaPorDefecto(), fs::path("/home/carla/.config/pelorin/registro.db"));
  }
  {
    // The XDG rules ignore a relative XDG_CONFIG_HOME.
    EntornoTemporal xdg("XDG_CONFIG_HOME", "relativa");
    EntornoTemporal home("HOME", "/home/carla");
    EXPECT_EQ(Colmena::RutaPorDefecto(), fs::path("/home/carla/.config/pelorin/registro.db"));
  }
}

// A statement is kept by its SQL text: the same text in another array runs the statement
// already prepared, and another text its own.
TEST(ColmenaConexion, CadaTextoTieneSuSentencia) {
  colmena::Conexion conexion;
  ASSERT_EQ(conexion.Abrir(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, milliseconds(0)), SQLITE_OK);
  // The same text as the first case in an array of its own, so a lookup that compared addresses
  // instead of text could miss it.
  static constexpr char kOtraCopia[] = "SELECT 1";
  struct Caso {
    colmena::Sql sql;
    std::int64_t valor;
    int preparadas;
  };
  // The last field is how many statements the connection should have after each case: 1, then 2,
  // and still 2 for the copy, which uses the first again.
  const Caso casos[] = {{"SELECT 1", 1, 1}, {"SELECT 2", 2, 2}, {kOtraCopia, 1, 2}};
  for (const auto& caso : casos) {
    // Lives for one pass of the loop, so the first "SELECT 1" is no longer in use when the copy
    // asks for it.
    colmena::Consulta consulta(conexion, caso.sql);
    ASSERT_EQ(consulta.Paso(), SQLITE_ROW) << caso.sql.texto();
    EXPECT_EQ(consulta.EnteroDe(0), caso.valor) << caso.sql.texto();
    int preparadas = 0;
    // Walks the statements that SQLite holds for the connection. Starting from null gives the
    // first, and a statement kept for later use still counts because it has not been finalized.
    for (auto* s = sqlite3_next_stmt(conexion.db(), nullptr); s != nullptr; s = sqlite3_next_stmt(conexion.db(), s))
      ++preparadas;
    EXPECT_EQ(preparadas, caso.preparadas) << caso.sql.texto();
  }
}

}  // namespace
}  // namespace pelorin
