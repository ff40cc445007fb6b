// The registry conformance suite: tables of small cases against the seven calls, with the
// status each call must answer written next to it. The same tables run against the Linux hive
// and against the real advapi32 under Wine (see proveedor.h); the expected statuses are what
// Wine 8's advapi32 answers, measured with probe programs. Only the Registro interface is used
// here, and nothing of POSIX, so the file builds for both platforms.
//
// Names and texts outside ASCII are Latin-1 letters, which the ANSI code page (1252) of the
// Win32 build also holds. Buffer-size cases use ASCII names, because a buffer counts bytes of
// the registry's own narrow text (ANSI on Windows, UTF-8 on Linux).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "registry/ayudantes.h"
#include "seam/registro.h"
#include "seam/registro/proveedor.h"

namespace pelorin::prueba {
namespace {

// A handle that no call gave out: Wine answers it with 6.
constexpr Clave kMala = 0x1234;

// A path of exactly n characters made of one-letter names ("q\q\q..."), for the path limits.
std::string RutaDeLongitud(std::size_t n) {
  // Backslashes go in the odd positions but never in the last, so the path does not end in one: 5
  // gives "q\q\q". An even n ends in a two-letter name: 4 gives "q\qq".
  std::string ruta(n, 'q');
  for (std::size_t i = 1; i + 1 < n; i += 2) ruta[i] = '\\';
  return ruta;
}

// n copies of a text, for long names in letters of more than one byte.
std::string Repetir(std::string_view texto, std::size_t n) {
  std::string resultado;
  for (std::size_t i = 0; i < n; ++i) resultado += texto;
  return resultado;
}

// 256 is the longest name accepted and 257 is refused with 87. 300 is also beyond the 260
// characters of a whole path, and that answer, 234, wins.
const std::string k256(256, 'k');
const std::string k257(257, 'k');
const std::string k300(300, 'k');
// Lengths count characters, not UTF-8 bytes: 256 letters ñ are a name the registry takes.
const std::string kEnie256 = Repetir("ñ", 256);
// 514 bytes in UTF-8 but 257 characters, so it must fail as a name (87) and not as a path over 260
// (234).
const std::string kEnie257 = Repetir("ñ", 257);

// The registry of one case: kClaveDePrueba created under HKEY_CLASSES_ROOT and open as base(),
// removed again when the case ends. Paths given to the helpers are relative to base().
class Escenario {
 public:
  // EXPECT, because gtest's ASSERT returns from the function and cannot be used in a constructor.
  // A failure here is reported and the case still runs.
  Escenario() : registro_(RegistroBajoPrueba()) {
    EXPECT_EQ(registro_->RegCreateKeyA(kHkeyClassesRoot, kClaveDePrueba, base_), kErrorSuccess);
  }
  ~Escenario() {
    // The handle is given back before the key it refers to is removed.
    registro_->RegCloseKey(base_);
    BorrarClavesDePrueba(*registro_);
  }
  Escenario(const Escenario&) = delete;
  Escenario& operator=(const Escenario&) = delete;

  Registro& r() { return *registro_; }
  Clave base() const { return base_; }
  // The path from HKEY_CLASSES_ROOT.
  static std::string Desde_HKCR(std::string_view ruta) {
    // An empty ruta leaves a backslash at the end, which the calls accept as the key itself.
    return std::string(kClaveDePrueba) + "\\" + std::string(ruta);
  }
  // The same key as Desde_HKCR names, reached from HKEY_LOCAL_MACHINE; cases use the pair to write
  // by one root and read by the other.
  static std::string Desde_HKLM(std::string_view ruta) { return "Software\\Classes\\" + Desde_HKCR(ruta); }

  void Crear(std::string_view ruta) {
    // Creating a key also opens it, so the handle is closed at once. Missing parents are created
    // on the way, which is why the tables list only the deepest path.
    Clave clave = 0;
    ASSERT_EQ(registro_->RegCreateKeyA(base_, ruta, clave), kErrorSuccess) << ruta;
    registro_->RegCloseKey(clave);
  }
  void Poner(std::string_view ruta, std::string_view valor) {
    ASSERT_EQ(registro_->RegSetValueA(base_, ruta, kRegSz, valor, static_cast<std::uint32_t>(valor.size())),
              kErrorSuccess)
        << ruta;
  }
  bool Existe(std::string_view ruta) {
    Clave clave = 0;
    // Any failure counts as missing, not just status 2: for a name of 257 characters the open
    // itself is refused with 87, and the answer is still false.
    if (registro_->RegOpenKeyA(base_, ruta, clave) != kErrorSuccess) return false;
    registro_->RegCloseKey(clave);
    return true;
  }
  Clave Abrir(std::string_view ruta) {
    Clave clave = 0;
    // The caller owns the handle and must close it, by RegCloseKey or by wrapping it in a
    // ClaveAbierta.
    EXPECT_EQ(registro_->RegOpenKeyA(base_, ruta, clave), kErrorSuccess) << ruta;
    return clave;
  }
  // The default value of the key at ruta, "<estado N>" when the call fails.
  std::string Valor(Clave clave, std::string_view ruta) {
    // The buffer is larger than the texts read through here, so a status in the result is about
    // the key or the handle and not about room.
    std::string buffer(2000, ' ');
    std::int32_t tam = 2000;
    const Estado estado = registro_->RegQueryValueA(clave, ruta, buffer, tam);
    if (estado != kErrorSuccess) return "<estado " + std::to_string(estado) + ">";
    // The buffer keeps its blanks after the text, so the result is cut at the NUL.
    return buffer.substr(0, buffer.find('\0'));
  }
  std::string Valor(std::string_view ruta) { return Valor(base_, ruta); }
  // The names of the direct subkeys, in the order RegEnumKeyA gives them.
  std::vector<std::string> Hijos(Clave clave) { return NombresDeSubclaves(*registro_, clave); }
  std::vector<std::string> Hijos(std::string_view ruta) {
    // Takes over the handle from Abrir and closes it once the names have been collected.
    ClaveAbierta clave(*registro_, Abrir(ruta));
    return Hijos(clave.get());
  }

 private:
  std::unique_ptr<Registro> registro_;
  Clave base_ = 0;
};

// ---- RegOpenKeyA

struct CasoDeRuta {
  const char* nombre;
  std::vector<std::string> claves;  // created first, below base
  // Passed to the call exactly as written, relative to base().
  std::string subclave;
  Estado esperado;
};

TEST(Conformidad, RegOpenKeyA) {
  // The rows also fix the order of the checks. The length of the whole path comes first: a name of
  // 300 answers 234, not 87, and a final backslash counts, so 260 + 1 is too long. Then the names
  // are taken from left to right: "m\" before a name of 257 answers 2 because m is missing, while
  // the long name placed first answers 87.
  const CasoDeRuta casos[] = {
      {"existente", {"a"}, "a", 0},
      {"anidada", {"a\\b\\c"}, "a\\b\\c", 0},
      {"sin distinguir mayusculas", {"Mixta"}, "mIXTA", 0},
      {"no ascii sin distinguir mayusculas", {"Ñandú"}, "ñANDÚ", 0},
      {"no ascii acentos", {"Élan"}, "éLAN", 0},
      {"inexistente", {}, "nada", 2},
      {"inexistente bajo existente", {"a"}, "a\\nada", 2},
      {"padre inexistente", {}, "nada\\mas", 2},
      {"barra final", {"a"}, "a\\", 0},
      {"dos barras finales", {"a"}, "a\\\\", 0},
      {"segmento vacio", {"a\\b"}, "a\\\\b", 0},
      {"tres barras seguidas", {"a\\b"}, "a\\\\\\b", 0},
      {"barra inicial", {"a"}, "\\a", 161},
      {"solo una barra", {}, "\\", 161},
      {"los espacios son del nombre", {" a "}, "a", 2},
      {"espacios exactos", {" a "}, " a ", 0},
      {"la barra normal es del nombre", {"x/y"}, "x", 2},
      {"barra normal exacta", {"x/y"}, "x/y", 0},
      {"punto", {"."}, ".", 0},
      {"nombre de 256", {k256}, k256, 0},
      {"nombre de 256 inexistente", {}, k256, 2},
      {"nombre de 257", {}, k257, 87},
      {"nombre de 257 tras una inexistente", {}, "m\\" + k257, 2},
      {"nombre de 257 antes de una inexistente", {}, k257 + "\\m", 87},
      {"nombre no ascii de 256", {kEnie256}, Repetir("Ñ", 256), 0},
      {"nombre no ascii de 257", {}, kEnie257, 87},
      {"ruta no ascii de 261", {}, Repetir("ñ\\", 130) + "ñ", 234},
      {"ruta de 260", {RutaDeLongitud(260)}, RutaDeLongitud(260), 0},
      {"ruta de 261", {}, RutaDeLongitud(261), 234},
      {"ruta de 261 por su barra final", {RutaDeLongitud(260)}, RutaDeLongitud(260) + "\\", 234},
      {"nombre de 300", {}, k300, 234},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    // A new scenario per row, so the keys of one row cannot make a "missing" row of the next
    // succeed.
    Escenario e;
    for (const auto& clave : caso.claves) e.Crear(clave);
    Clave abierta = 0;
    EXPECT_EQ(e.r().RegOpenKeyA(e.base(), caso.subclave, abierta), caso.esperado);
    // A failed open gives no handle, so there is nothing to close.
    if (caso.esperado == kErrorSuccess) {
      EXPECT_EQ(e.r().RegCloseKey(abierta), 0);
    }
  }
}

TEST(Conformidad, RegOpenKeyAConRutaVaciaDevuelveElMismoHandle) {
  Escenario e;
  Clave abierta = 0;
  EXPECT_EQ(e.r().RegOpenKeyA(e.base(), "", abierta), 0);
  // Not closed afterwards: this is base() itself, and closing it would take the handle away from
  // the scenario.
  EXPECT_EQ(abierta, e.base());
  EXPECT_EQ(e.r().RegOpenKeyA(kHkeyClassesRoot, "", abierta), 0);
  EXPECT_EQ(abierta, kHkeyClassesRoot);
  // Not even checked: Windows hands the handle back as it came.
  EXPECT_EQ(e.r().RegOpenKeyA(kMala, "", abierta), 0);
  EXPECT_EQ(abierta, kMala);
}

TEST(Conformidad, RegOpenKeyADesdeLasRaices) {
  Escenario e;
  e.Crear("a");
  // HKEY_CLASSES_ROOT already stands for Software\Classes, so the last row looks for a second
  // Software\Classes inside the first and must answer 2.
  const struct {
    const char* nombre;
    Clave raiz;
    std::string subclave;
    Estado esperado;
  } casos[] = {
      {"HKCR", kHkeyClassesRoot, Escenario::Desde_HKCR("a"), 0},
      {"HKLM Software Classes", kHkeyLocalMachine, Escenario::Desde_HKLM("a"), 0},
      {"HKLM Software Classes en otra caja", kHkeyLocalMachine, "SOFTWARE\\classes\\" + Escenario::Desde_HKCR("A"), 0},
      {"HKCU Software", kHkeyCurrentUser, "Software", 0},
      {"HKCR no mira en HKLM", kHkeyClassesRoot, "Software\\Classes\\" + Escenario::Desde_HKCR("a"), 2},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Clave abierta = 0;
    EXPECT_EQ(e.r().RegOpenKeyA(caso.raiz, caso.subclave, abierta), caso.esperado);
    if (caso.esperado == kErrorSuccess) e.r().RegCloseKey(abierta);
  }
}

// ---- RegCreateKeyA

TEST(Conformidad, RegCreateKeyA) {
  // A refused path must create nothing at all: with 261 characters not even its first "q" may
  // appear, and "\t" must not leave a "t". An accepted path creates every level, so "x\y\z" leaves
  // three keys.
  const struct {
    const char* nombre;
    std::string subclave;
    Estado esperado;
    std::vector<std::string> existen;     // afterwards
    std::vector<std::string> no_existen;  // afterwards
  } casos[] = {
      {"nueva", "n", 0, {"n"}, {}},
      {"anidada crea el camino", "x\\y\\z", 0, {"x", "x\\y", "x\\y\\z"}, {}},
      {"barra final", "t\\", 0, {"t"}, {}},
      {"segmento vacio", "e1\\\\e2", 0, {"e1\\e2"}, {}},
      {"barra inicial", "\\t", 161, {}, {"t"}},
      {"solo una barra", "\\", 161, {}, {}},
      {"no ascii", "Ñandú\\Árbol", 0, {"ñandú\\árbol"}, {}},
      {"nombre de 256", k256, 0, {k256}, {}},
      {"nombre de 257", k257, 87, {}, {k257}},
      {"nombre no ascii de 256", kEnie256, 0, {kEnie256}, {}},
      {"nombre no ascii de 257", kEnie257, 87, {}, {}},
      {"ruta de 260", RutaDeLongitud(260), 0, {RutaDeLongitud(260)}, {}},
      {"ruta de 261", RutaDeLongitud(261), 234, {}, {"q"}},
      {"nombre de 300", k300, 234, {}, {}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Escenario e;
    Clave abierta = 0;
    EXPECT_EQ(e.r().RegCreateKeyA(e.base(), caso.subclave, abierta), caso.esperado);
    if (caso.esperado == kErrorSuccess) {
      EXPECT_EQ(e.r().RegCloseKey(abierta), 0);
    }
    // Checked by opening the key again from base(), after the handle that created it was closed.
    // The "no ascii" row looks it up in lower case, so folding has to cover letters outside ASCII.
    for (const auto& ruta : caso.existen) EXPECT_TRUE(e.Existe(ruta)) << ruta;
    for (const auto& ruta : caso.no_existen) EXPECT_FALSE(e.Existe(ruta)) << ruta;
  }
}

TEST(Conformidad, RegCreateKeyADeUnaExistenteConservaSuNombre) {
  Escenario e;
  e.Crear("Mixta");
  // The path passes through the existing key in another case. It must neither add a second child
  // of base() nor rename the first, so the only name listed is still "Mixta".
  e.Crear("MIXTA\\hija");
  EXPECT_EQ(e.Hijos(e.base()), std::vector<std::string>{"Mixta"});
  EXPECT_EQ(e.Hijos("mixta"), std::vector<std::string>{"hija"});
}

TEST(Conformidad, RegCreateKeyAConRutaVaciaAbreOtroHandleDeLaMismaClave) {
  Escenario e;
  e.Crear("hija");
  Clave otra = 0;
  ASSERT_EQ(e.r().RegCreateKeyA(e.base(), "", otra), 0);
  // Unlike RegOpenKeyA, which hands back the same handle for an empty path, creating gives a
  // separate one that has to be closed on its own.
  EXPECT_NE(otra, e.base());
  EXPECT_EQ(e.Hijos(otra), std::vector<std::string>{"hija"});
  EXPECT_EQ(e.r().RegCloseKey(otra), 0);
  // The first handle stays open.
  EXPECT_EQ(e.Hijos(e.base()), std::vector<std::string>{"hija"});
}

// ---- RegEnumKeyA

TEST(Conformidad, RegEnumKeyAOrden) {
  // The order is that of the names in lower case. "_" and "^" sort before "a" but after "Z" in
  // ASCII, so folding to upper case, or comparing the bytes as they are, would put them in the
  // wrong place. A shorter name comes before the longer ones that start with it, and "ñ" or "É"
  // come after "z".
  const struct {
    const char* nombre;
    std::vector<std::string> creadas;
    std::vector<std::string> esperado;
  } casos[] = {
      {"sin distinguir mayusculas", {"b", "A", "c", "B2"}, {"A", "b", "B2", "c"}},
      {"guion bajo antes de las letras", {"b", "_x", "A", "Z"}, {"_x", "A", "b", "Z"}},
      {"signos entre Z y a antes de las letras", {"a", "[", "Z", "^"}, {"[", "^", "a", "Z"}},
      {"prefijos", {"abc", "ab", "a_", "a"}, {"a", "a_", "ab", "abc"}},
      {"digitos antes de las letras", {"b", "10", "9", "1"}, {"1", "10", "9", "b"}},
      {"tilde despues de las letras", {"~", "z", "Y"}, {"Y", "z", "~"}},
      {"no ascii despues de ascii",
       {"ñandú", "Élan", "zeta", "été", "ü", "ÿ"},
       {"zeta", "Élan", "été", "ñandú", "ü", "ÿ"}},
      {"con punto al principio", {"txtfile", ".txt", ".Doc", "*"}, {"*", ".Doc", ".txt", "txtfile"}},
      {"la misma clave en otra caja una vez", {"ab", "Ab", "AB"}, {"ab"}},
      {"se guarda como se escribio", {"MiXtA"}, {"MiXtA"}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Escenario e;
    for (const auto& nombre : caso.creadas) e.Crear(nombre);
    EXPECT_EQ(e.Hijos(e.base()), caso.esperado);
  }
}

TEST(Conformidad, RegEnumKeyAAcabaEn259) {
  Escenario e;
  // Sorted they are dos, tres, uno, which is what the indices below refer to.
  for (const char* nombre : {"uno", "dos", "tres"}) e.Crear(nombre);
  const struct {
    std::uint32_t indice;
    Estado esperado;
    const char* nombre;
  } casos[] = {
      {0, 0, "dos"}, {1, 0, "tres"}, {2, 0, "uno"}, {3, 259, ""}, {4, 259, ""}, {1000, 259, ""}, {0xFFFFFFFFu, 259, ""},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.indice);
    // Any index past the last name answers 259 with an empty name, up to the largest 32-bit value,
    // so the index may not be narrowed or wrapped on its way to the lookup.
    const auto [estado, nombre] = EnumerarClave(e.r(), e.base(), caso.indice);
    EXPECT_EQ(estado, caso.esperado);
    EXPECT_EQ(nombre, caso.nombre);
  }
  // The key must exist before it can be opened, so the lambda does both in order and ClaveAbierta
  // receives the open handle.
  ClaveAbierta vacia(e.r(), [&] {
    e.Crear("vacia");
    return e.Abrir("vacia");
  }());
  // With no subkeys even index 0 is past the end.
  EXPECT_EQ(EnumerarClave(e.r(), vacia.get(), 0).estado, 259);
}

TEST(Conformidad, RegEnumKeyATamDelBuffer) {
  // The size must cover the name and its NUL: "abcde" needs 6, and 5 answers 234. The index is
  // looked at before the size, so past the end a size of 0 still answers 259.
  const struct {
    const char* nombre;
    std::string hija;
    std::uint32_t indice;
    std::uint32_t tam;
    Estado esperado;
  } casos[] = {
      {"tam 0", "abcde", 0, 0, 234},
      {"tam 1", "abcde", 0, 1, 234},
      {"sin sitio para el NUL", "abcde", 0, 5, 234},
      {"justo con el NUL", "abcde", 0, 6, 0},
      {"sobrado", "abcde", 0, 300, 0},
      {"pasado el final con tam 0", "abcde", 1, 0, 259},
      {"nombre de 256 en 256", k256, 0, 256, 234},
      {"nombre de 256 en 257", k256, 0, 257, 0},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Escenario e;
    e.Crear(caso.hija);
    // Longer than every tam in the table, so a refusal can only come from the size passed as an
    // argument, not from the length of the string.
    std::string buffer(400, ' ');
    EXPECT_EQ(e.r().RegEnumKeyA(e.base(), caso.indice, buffer, caso.tam), caso.esperado);
    if (caso.esperado == kErrorSuccess) {
      EXPECT_EQ(buffer.substr(0, buffer.find('\0')), caso.hija);
    }
  }
}

// ---- RegQueryValueA

TEST(Conformidad, RegQueryValueATamDelBuffer) {
  // On success tam comes back as the text plus its NUL: "hello" gives 6 however large the buffer
  // was. A key that never had a value is not the same as one with an empty text: at tam 0 the
  // first answers 0 and the second 234, though with room both read as empty with size 1.
  const struct {
    const char* nombre;
    bool con_valor;
    std::string valor;
    std::string subclave;
    std::int32_t tam;
    Estado esperado;
    std::int32_t tam_despues;  // checked on success only
  } casos[] = {
      {"tam 0", true, "hello", "v", 0, 234, 0},
      {"tam 1", true, "hello", "v", 1, 234, 0},
      {"sin sitio para el NUL", true, "hello", "v", 5, 234, 0},
      {"justo con el NUL", true, "hello", "v", 6, 0, 6},
      {"sobrado", true, "hello", "v", 300, 0, 6},
      {"valor vacio", true, "", "v", 300, 0, 1},
      {"valor vacio en tam 0", true, "", "v", 0, 234, 0},
      {"sin valor", false, "", "v", 300, 0, 1},
      {"sin valor en tam 0 tambien", false, "", "v", 0, 0, 1},
      {"clave inexistente", false, "", "nada", 300, 2, 0},
      {"subclave con barra final", true, "hello", "v\\", 300, 0, 6},
      {"barra inicial", true, "hello", "\\v", 300, 161, 0},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Escenario e;
    // Poner stores a value even when the text is empty, while Crear leaves the key without one;
    // the "sin valor" rows depend on that difference.
    if (caso.con_valor)
      e.Poner("v", caso.valor);
    else
      e.Crear("v");
    std::string buffer(400, ' ');
    // A copy, because the call writes the resulting size over it.
    std::int32_t tam = caso.tam;
    EXPECT_EQ(e.r().RegQueryValueA(e.base(), caso.subclave, buffer, tam), caso.esperado);
    // After a failure neither the size nor the buffer is checked, so tam_despues is just a filler
    // 0 in those rows.
    if (caso.esperado != kErrorSuccess) continue;
    EXPECT_EQ(tam, caso.tam_despues);
    EXPECT_EQ(buffer.substr(0, buffer.find('\0')), caso.valor);
  }
}

TEST(Conformidad, RegQueryValueAConSubclaveVaciaLeeLaClaveDelHandle) {
  Escenario e;
  e.Poner("k", "propio");
  ClaveAbierta clave(e.r(), e.Abrir("k"));
  // An empty subkey means the key of the handle, so the value is read without naming "k" again.
  EXPECT_EQ(e.Valor(clave.get(), ""), "propio");
}

// A text value comes back as it was stored, every NUL in it counted, with one NUL added when it
// does not end in one; data of no bytes comes back as none.
TEST(Conformidad, RegQueryValueADeTiposDeTexto) {
  using namespace std::string_literals;
  // Both sides are written with the s suffix where a NUL matters, so the comparison covers the
  // terminators. "ab\0cd" gains a single NUL, not the double one that ends a list, and a text
  // already ending in three keeps the three.
  const struct {
    const char* nombre;
    std::uint32_t tipo;
    std::string datos;  // as Windows holds them
    std::string leido;
  } casos[] = {
      {"REG_EXPAND_SZ", 2, "%ab%\0"s, "%ab%\0"s},
      {"REG_EXPAND_SZ sin terminador", 2, "%ab%", "%ab%\0"s},
      {"REG_MULTI_SZ de una", 7, "ab\0\0"s, "ab\0\0"s},
      {"REG_MULTI_SZ de dos", 7, "ab\0cd\0\0"s, "ab\0cd\0\0"s},
      {"REG_MULTI_SZ de dos sin terminador", 7, "ab\0cd"s, "ab\0cd\0"s},
      {"REG_MULTI_SZ con un terminador", 7, "ab\0"s, "ab\0"s},
      {"REG_MULTI_SZ de un NUL", 7, "\0"s, "\0"s},
      {"REG_MULTI_SZ de tres NUL al final", 7, "a\0\0\0"s, "a\0\0\0"s},
      {"REG_MULTI_SZ sin datos", 7, "", ""},
      {"REG_SZ con dos NUL", kRegSz, "ab\0\0"s, "ab\0\0"s},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Escenario e;
    // RegSetValueA refuses any type but REG_SZ with 87, so these values are planted by a helper,
    // by way of HKEY_LOCAL_MACHINE, and read back from base().
    PonerValorPorDefecto(e.r(), Escenario::Desde_HKLM("v"), caso.tipo, caso.datos);
    std::string buffer(400, '#');
    std::int32_t tam = 400;
    EXPECT_EQ(e.r().RegQueryValueA(e.base(), "v", buffer, tam), kErrorSuccess);
    EXPECT_EQ(buffer.substr(0, static_cast<std::size_t>(tam)), caso.leido);
    // The byte just after the reported size must still be the filler: the call may not write more
    // than it says. With no data tam is 0, so even the first byte stays "#".
    EXPECT_EQ(buffer.substr(static_cast<std::size_t>(tam), 1), "#");
  }
}

// ---- LeerValorRegistro (the 300-byte buffer)

TEST(Conformidad, LeerValorRegistro) {
  // The same limit the helper has over the fake registry, here over the registry of the build: 299
  // characters and a NUL fill the buffer, and one character more gives an empty text, never a cut
  // one.
  const struct {
    const char* nombre;
    bool con_valor;
    std::string valor;
    std::string leido;
  } casos[] = {
      {"texto corto", true, "txtfile", "txtfile"},
      {"299 caracteres enteros", true, std::string(299, 'x'), std::string(299, 'x')},
      {"300 caracteres se leen vacios", true, std::string(300, 'x'), ""},
      {"mil caracteres se leen vacios", true, std::string(1000, 'x'), ""},
      {"valor vacio", true, "", ""},
      {"sin valor", false, "", ""},
      {"no ascii entero", true, "Ábrelo con Pelorín", "Ábrelo con Pelorín"},
      {"comillas y espacios", true, "\"C:\\Archivos de programa\\Pelorin.exe\" \"%1\"",
       "\"C:\\Archivos de programa\\Pelorin.exe\" \"%1\""},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Escenario e;
    if (caso.con_valor)
      e.Poner("k", caso.valor);
    else
      e.Crear("k");
    // The helper starts at HKEY_CLASSES_ROOT, not at base(), so the path has to carry the test
    // key.
    EXPECT_EQ(LeerValorRegistro(e.r(), Escenario::Desde_HKCR("k")), caso.leido);
  }
  Escenario e;
  // Neither a missing key nor a missing parent can be told from an empty value.
  EXPECT_EQ(LeerValorRegistro(e.r(), Escenario::Desde_HKCR("nada")), "");
  EXPECT_EQ(LeerValorRegistro(e.r(), Escenario::Desde_HKCR("nada\\mas")), "");
}

// ---- RegSetValueA

TEST(Conformidad, RegSetValueA) {
  // The length argument is not used: 2 with "hello world" still stores all 11 characters, and 1000
  // with "hi" stores only two. A refused call must not leave the key behind, so reading it back
  // gives "<estado 2>". The name of 257 has nothing to read back, since opening it is refused too.
  const struct {
    const char* nombre;
    std::string subclave;
    std::uint32_t tipo;
    std::string texto;
    std::uint32_t longitud;
    Estado esperado;
    std::string leer;  // read back afterwards (from base) when non-empty
    std::string leido;
  } casos[] = {
      {"crea la clave", "k", kRegSz, "valor", 5, 0, "k", "valor"},
      {"ruta que crea claves", "p\\q\\r", kRegSz, "hondo", 5, 0, "p\\q\\r", "hondo"},
      {"la longitud corta no cuenta", "k", kRegSz, "hello world", 2, 0, "k", "hello world"},
      {"la longitud larga no cuenta", "k", kRegSz, "hi", 1000, 0, "k", "hi"},
      {"texto vacio", "k", kRegSz, "", 0, 0, "k", ""},
      {"barra final", "s\\", kRegSz, "v", 1, 0, "s", "v"},
      {"segmento vacio", "s1\\\\s2", kRegSz, "v", 1, 0, "s1\\s2", "v"},
      {"no ascii", "Ñandú", kRegSz, "ñandú", 5, 0, "ÑANDÚ", "ñandú"},
      {"otro tipo se rechaza", "k", 2, "v", 1, 87, "k", "<estado 2>"},
      {"binario se rechaza", "k", 3, "v", 1, 87, "k", "<estado 2>"},
      {"barra inicial", "\\k", kRegSz, "v", 1, 161, "k", "<estado 2>"},
      {"nombre de 257", k257, kRegSz, "v", 1, 87, "", ""},
      {"ruta de 261", RutaDeLongitud(261), kRegSz, "v", 1, 234, "q", "<estado 2>"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Escenario e;
    // Keys missing from the path are created by the call itself, so no row prepares any.
    EXPECT_EQ(e.r().RegSetValueA(e.base(), caso.subclave, caso.tipo, caso.texto, caso.longitud), caso.esperado);
    if (!caso.leer.empty()) {
      EXPECT_EQ(e.Valor(caso.leer), caso.leido);
    }
  }
}

TEST(Conformidad, RegSetValueAConSubclaveVaciaPoneElValorDelHandle) {
  Escenario e;
  // The child is there to show that setting the value of k through its handle does not reach the
  // keys below it.
  e.Crear("k\\hija");
  ClaveAbierta clave(e.r(), e.Abrir("k"));
  EXPECT_EQ(e.r().RegSetValueA(clave.get(), "", kRegSz, "propio", 6), 0);
  EXPECT_EQ(e.Valor("k"), "propio");
  EXPECT_EQ(e.Valor("k\\hija"), "");
  // A second set replaces the text. The new one is shorter, so a leftover of "propio" would show.
  EXPECT_EQ(e.r().RegSetValueA(clave.get(), "", kRegSz, "otro", 4), 0);
  EXPECT_EQ(e.Valor("k"), "otro");
}

// ---- RegDeleteKeyA

TEST(Conformidad, RegDeleteKeyA) {
  // Only a key without subkeys can be deleted: "a" answers 5 while "a\b" exists, and both must
  // survive the attempt. Deleting "a\b" leaves its parent in place.
  const struct {
    const char* nombre;
    std::vector<std::string> claves;
    std::string subclave;
    Estado esperado;
    std::vector<std::string> existen;     // afterwards
    std::vector<std::string> no_existen;  // afterwards
  } casos[] = {
      {"con subclaves se niega", {"a\\b"}, "a", 5, {"a", "a\\b"}, {}},
      {"la hoja se borra", {"a\\b"}, "a\\b", 0, {"a"}, {"a\\b"}},
      {"inexistente", {}, "nada", 2, {}, {}},
      {"padre inexistente", {}, "nada\\x", 2, {}, {}},
      {"sin distinguir mayusculas", {"Hoja"}, "HOJA", 0, {}, {"Hoja"}},
      {"no ascii sin distinguir mayusculas", {"Ñandú"}, "ñANDÚ", 0, {}, {"Ñandú"}},
      {"barra final", {"h"}, "h\\", 0, {}, {"h"}},
      {"segmento vacio", {"a\\b"}, "a\\\\b", 0, {"a"}, {"a\\b"}},
      {"barra inicial", {"h"}, "\\h", 161, {"h"}, {}},
      {"nombre de 256", {k256}, k256, 0, {}, {k256}},
      {"nombre de 257", {}, k257, 87, {}, {}},
      {"ruta de 261", {}, RutaDeLongitud(261), 234, {}, {}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Escenario e;
    for (const auto& clave : caso.claves) e.Crear(clave);
    // Deletion checks its path as opening does: 161 for a leading backslash, 87 for a long name,
    // 234 for a long path. A final or doubled backslash is accepted.
    EXPECT_EQ(e.r().RegDeleteKeyA(e.base(), caso.subclave), caso.esperado);
    for (const auto& ruta : caso.existen) EXPECT_TRUE(e.Existe(ruta)) << ruta;
    for (const auto& ruta : caso.no_existen) EXPECT_FALSE(e.Existe(ruta)) << ruta;
  }
}

TEST(Conformidad, RegDeleteKeyABorraTambienLosValores) {
  Escenario e;
  e.Poner("h", "viejo");
  EXPECT_EQ(e.r().RegDeleteKeyA(e.base(), "h"), 0);
  // Created again under the same name the key must start empty; a value kept from before would
  // read as "viejo".
  e.Crear("h");
  EXPECT_EQ(e.Valor("h"), "");
}

TEST(Conformidad, RegDeleteKeyAConSubclaveVaciaBorraLaClaveDelHandle) {
  Escenario e;
  e.Crear("h");
  e.Crear("p\\hija");
  // Both handles are held across the deletions, because an empty path deletes the key the handle
  // itself refers to.
  const Clave h = e.Abrir("h");
  const Clave p = e.Abrir("p");
  EXPECT_EQ(e.r().RegDeleteKeyA(h, ""), 0);
  EXPECT_FALSE(e.Existe("h"));
  // The rule about subkeys holds by this route too: p has a child, so it is refused and stays.
  EXPECT_EQ(e.r().RegDeleteKeyA(p, ""), 5);
  EXPECT_TRUE(e.Existe("p"));
  // The key of h is gone, but its handle is still open until it is closed here.
  EXPECT_EQ(e.r().RegCloseKey(h), 0);
  EXPECT_EQ(e.r().RegCloseKey(p), 0);
}

TEST(Conformidad, RegDeleteKeyANoBorraLasRaices) {
  Escenario e;
  // An empty path names the handle's own key, so what is asked for here is to delete the root
  // itself.
  EXPECT_EQ(e.r().RegDeleteKeyA(kHkeyClassesRoot, ""), 5);
  EXPECT_EQ(e.r().RegDeleteKeyA(kHkeyLocalMachine, ""), 5);
  EXPECT_EQ(e.r().RegDeleteKeyA(kHkeyCurrentUser, ""), 5);
}

// A handle whose key was deleted (through it or through another handle) answers 1018 and
// still closes.
TEST(Conformidad, HandleDeUnaClaveBorrada) {
  Escenario e;
  e.Crear("borrada");
  const Clave h = e.Abrir("borrada");
  // Deleted through base(), so h is not involved in the call and must notice the loss by itself
  // when next used.
  ASSERT_EQ(e.r().RegDeleteKeyA(e.base(), "borrada"), 0);
  std::string buffer(300, ' ');
  std::int32_t tam = 300;
  Clave otra = 0;
  EXPECT_EQ(e.r().RegEnumKeyA(h, 0, buffer, 300), 1018);
  EXPECT_EQ(e.r().RegQueryValueA(h, "", buffer, tam), 1018);
  EXPECT_EQ(e.r().RegSetValueA(h, "", kRegSz, "x", 1), 1018);
  EXPECT_EQ(e.r().RegCreateKeyA(h, "x", otra), 1018);
  // The path is not empty on purpose: with an empty one RegOpenKeyA returns the handle unchecked
  // and would answer 0.
  EXPECT_EQ(e.r().RegOpenKeyA(h, "x", otra), 1018);
  EXPECT_EQ(e.r().RegCloseKey(h), 0);
  // A new key of the same name is another key.
  e.Crear("borrada");
  EXPECT_TRUE(e.Existe("borrada"));
}

// ---- handles

TEST(Conformidad, HandleMalo) {
  Escenario e;
  std::string buffer(300, ' ');
  std::int32_t tam = 300;
  Clave abierta = 0;
  // What is wrong first decides the status. The type in RegSetValueA (87) and a path over 260
  // characters (234) are looked at before the handle; the handle (6) is looked at before a leading
  // backslash or a name of 257. An empty path is no escape for RegCreateKeyA, though it is for
  // RegOpenKeyA.
  const struct {
    const char* nombre;
    // Held as a function so that the call runs inside the loop, under the trace of its own row,
    // and not while the table is being built.
    std::function<Estado()> llamada;
    Estado esperado;
  } casos[] = {
      {"RegOpenKeyA", [&] { return e.r().RegOpenKeyA(kMala, "x", abierta); }, 6},
      {"RegOpenKeyA de 0", [&] { return e.r().RegOpenKeyA(0, "x", abierta); }, 6},
      {"RegCreateKeyA", [&] { return e.r().RegCreateKeyA(kMala, "x", abierta); }, 6},
      {"RegCreateKeyA con ruta vacia", [&] { return e.r().RegCreateKeyA(kMala, "", abierta); }, 6},
      {"RegCloseKey", [&] { return e.r().RegCloseKey(kMala); }, 6},
      {"RegEnumKeyA", [&] { return e.r().RegEnumKeyA(kMala, 0, buffer, 300); }, 6},
      {"RegQueryValueA", [&] { return e.r().RegQueryValueA(kMala, "", buffer, tam); }, 6},
      {"RegQueryValueA con subclave", [&] { return e.r().RegQueryValueA(kMala, "x", buffer, tam); }, 6},
      {"RegSetValueA", [&] { return e.r().RegSetValueA(kMala, "", kRegSz, "x", 1); }, 6},
      {"RegSetValueA con subclave", [&] { return e.r().RegSetValueA(kMala, "x", kRegSz, "x", 1); }, 6},
      {"RegSetValueA de otro tipo mira antes el tipo", [&] { return e.r().RegSetValueA(kMala, "x", 2, "x", 1); }, 87},
      {"RegDeleteKeyA", [&] { return e.r().RegDeleteKeyA(kMala, "x"); }, 6},
      {"barra inicial mira antes el handle", [&] { return e.r().RegOpenKeyA(kMala, "\\x", abierta); }, 6},
      {"nombre de 257 mira antes el handle", [&] { return e.r().RegOpenKeyA(kMala, k257, abierta); }, 6},
      {"ruta de 261 mira antes la ruta", [&] { return e.r().RegOpenKeyA(kMala, RutaDeLongitud(261), abierta); }, 234},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    EXPECT_EQ(caso.llamada(), caso.esperado);
  }
}

TEST(Conformidad, RegCloseKey) {
  Escenario e;
  e.Crear("k");
  const Clave k = e.Abrir("k");
  EXPECT_EQ(e.r().RegCloseKey(k), 0);
  // The first close ends the handle, so the second finds nothing under that number and answers as
  // for a handle never given out.
  EXPECT_EQ(e.r().RegCloseKey(k), 6);
  // The roots are not opened by anyone, yet closing one answers 0 and has no effect, as the checks
  // below show.
  EXPECT_EQ(e.r().RegCloseKey(kHkeyClassesRoot), 0);
  EXPECT_EQ(e.r().RegCloseKey(kHkeyLocalMachine), 0);
  EXPECT_EQ(e.r().RegCloseKey(kHkeyCurrentUser), 0);
  // Closing a root leaves it usable.
  EXPECT_TRUE(e.Existe("k"));
  Clave abierta = 0;
  EXPECT_EQ(e.r().RegOpenKeyA(kHkeyClassesRoot, kClaveDePrueba, abierta), 0);
  e.r().RegCloseKey(abierta);
}

// ---- HKEY_CLASSES_ROOT is HKEY_LOCAL_MACHINE\Software\Classes

TEST(Conformidad, ClassesRootEsSoftwareClasses) {
  Escenario e;
  Clave abierta = 0;
  // Written through HKLM, read through HKCR.
  EXPECT_EQ(e.r().RegSetValueA(kHkeyLocalMachine, Escenario::Desde_HKLM("por_hklm"), kRegSz, "de HKLM", 7), 0);
  EXPECT_EQ(LeerValorRegistro(e.r(), Escenario::Desde_HKCR("por_hklm")), "de HKLM");
  // Read a third way, relative to base() and in another case.
  EXPECT_EQ(e.Valor("POR_HKLM"), "de HKLM");
  // Written through HKCR, read through HKLM.
  EXPECT_EQ(e.r().RegSetValueA(kHkeyClassesRoot, Escenario::Desde_HKCR("por_hkcr\\shell"), kRegSz, "open", 4), 0);
  EXPECT_EQ(e.Valor(kHkeyLocalMachine, Escenario::Desde_HKLM("por_hkcr\\shell")), "open");
  // Both see the same children.
  EXPECT_EQ(e.Hijos(e.base()), (std::vector<std::string>{"por_hkcr", "por_hklm"}));
  // The path ends in a backslash here because the helper was given an empty ruta; it opens the
  // test key itself.
  ASSERT_EQ(e.r().RegOpenKeyA(kHkeyLocalMachine, Escenario::Desde_HKLM(""), abierta), 0);
  EXPECT_EQ(e.Hijos(abierta), (std::vector<std::string>{"por_hkcr", "por_hklm"}));
  e.r().RegCloseKey(abierta);
  // Deleted through one, gone from the other.
  EXPECT_EQ(e.r().RegDeleteKeyA(kHkeyClassesRoot, Escenario::Desde_HKCR("por_hkcr\\shell")), 0);
  // The lookup through the other root must answer 2 straight away, so neither view may keep its
  // own copy of the tree.
  EXPECT_EQ(e.r().RegOpenKeyA(kHkeyLocalMachine, Escenario::Desde_HKLM("por_hkcr\\shell"), abierta), 2);
  // This works only after its "shell" has been deleted; before that the key would answer 5.
  EXPECT_EQ(e.r().RegDeleteKeyA(kHkeyLocalMachine, Escenario::Desde_HKLM("por_hkcr")), 0);
  EXPECT_FALSE(e.Existe("por_hkcr"));
}

TEST(Conformidad, ClassesRootEnumeraLaClaveDePrueba) {
  Escenario e;
  const auto raiz = e.Hijos(kHkeyClassesRoot);
  // The root may hold keys that are not the test's, so the name is searched for and the list is
  // not compared whole.
  EXPECT_NE(std::find(raiz.begin(), raiz.end(), std::string(kClaveDePrueba)), raiz.end());
  Clave software = 0;
  ASSERT_EQ(e.r().RegOpenKeyA(kHkeyLocalMachine, "Software", software), 0);
  const auto hijos = e.Hijos(software);
  // The names are already copied into hijos, so the handle is not needed for the search.
  e.r().RegCloseKey(software);
  // Compared byte by byte, unlike a lookup by path: the key has to be stored with this very
  // spelling.
  EXPECT_NE(std::find(hijos.begin(), hijos.end(), "Classes"), hijos.end());
}

// ---- the association layout as the program writes and reads it

TEST(Conformidad, VerboPropioComoLoEscribeYLeePelorin) {
  Escenario e;
  // The extension key holds the name of the type, and the commands hang from the type's own key
  // under shell\verb\command.
  e.Poner(".pelorintest", "pelorintestfile");
  const std::string tipo = "pelorintestfile";
  e.Poner(tipo + "\\shell\\open\\command", "notepad.exe %1");
  Clave shell = 0;
  // The key already exists, made through HKEY_CLASSES_ROOT by the line that stored the open
  // command; creating it here just opens it through the other root.
  ASSERT_EQ(e.r().RegCreateKeyA(kHkeyLocalMachine, Escenario::Desde_HKLM(tipo + "\\shell"), shell), 0);
  // 20 counts characters; in UTF-8 the "í" makes it 21 bytes. The length is ignored, so the text
  // is stored whole either way.
  EXPECT_EQ(e.r().RegSetValueA(shell, "Ejecutar_con_Pelorin", kRegSz, "Ejecutar con Pelorín", 20), 0);
  EXPECT_EQ(e.r().RegSetValueA(shell, "Ejecutar_con_Pelorin\\command", kRegSz, "\"/usr/bin/pelorin\" \"%1\"", 24), 0);
  // The empty subkey sets the value of shell itself, which names the verb just written.
  EXPECT_EQ(e.r().RegSetValueA(shell, "", kRegSz, "Ejecutar_con_Pelorin", 20), 0);
  e.r().RegCloseKey(shell);

  EXPECT_EQ(LeerValorRegistro(e.r(), Escenario::Desde_HKCR(".pelorintest")), tipo);
  EXPECT_EQ(LeerValorRegistro(e.r(), Escenario::Desde_HKCR(tipo + "\\shell")), "Ejecutar_con_Pelorin");
  // Two verbs side by side: the one added has not displaced "open", and capital "E" sorts as "e",
  // before "o".
  EXPECT_EQ(e.Hijos(tipo + "\\shell"), (std::vector<std::string>{"Ejecutar_con_Pelorin", "open"}));
  EXPECT_EQ(LeerValorRegistro(e.r(), Escenario::Desde_HKCR(tipo + "\\shell\\Ejecutar_con_Pelorin\\command")),
            "\"/usr/bin/pelorin\" \"%1\"");
  // Removing the verb as Desasociar does: the command first, then the verb.
  EXPECT_EQ(e.r().RegDeleteKeyA(kHkeyLocalMachine, Escenario::Desde_HKLM(tipo + "\\shell\\Ejecutar_con_Pelorin")), 5);
  EXPECT_EQ(
      e.r().RegDeleteKeyA(kHkeyLocalMachine, Escenario::Desde_HKLM(tipo + "\\shell\\Ejecutar_con_Pelorin\\command")),
      0);
  // The same call that answered 5 above; with its command gone the verb has no subkeys left and
  // can be deleted.
  EXPECT_EQ(e.r().RegDeleteKeyA(kHkeyLocalMachine, Escenario::Desde_HKLM(tipo + "\\shell\\Ejecutar_con_Pelorin")), 0);
  // The verb that was there first is untouched by the removal.
  EXPECT_EQ(e.Hijos(tipo + "\\shell"), std::vector<std::string>{"open"});
}

}  // namespace
}  // namespace pelorin::prueba
