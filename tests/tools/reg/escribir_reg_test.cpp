#include "tools/reg/escribir_reg.h"

#include <gtest/gtest.h>

#include "tools/reg/leer_reg.h"

namespace pelorin::reg {
namespace {

using namespace std::string_literals;

// The keys and values a file creates, in file order.
std::vector<ClaveConValores> ArbolLeido(const std::string& texto) {
  const auto lectura = LeerReg(texto);
  EXPECT_FALSE(lectura.error) << lectura.error->linea << ": " << lectura.error->mensaje << "\n" << texto;
  std::vector<ClaveConValores> arbol;
  for (const auto& operacion : lectura.operaciones) {
    EXPECT_TRUE(operacion.accion == Accion::CrearClave || operacion.accion == Accion::PonerValor);
    if (operacion.accion == Accion::CrearClave) arbol.push_back({operacion.clave, {}});
    if (operacion.accion == Accion::PonerValor) {
      EXPECT_EQ(operacion.clave, arbol.back().ruta);
      arbol.back().valores.push_back(operacion.valor);
    }
  }
  return arbol;
}

TEST(EscribirReg, FormaDelTexto) {
  const std::vector<ClaveConValores> arbol = {
      {{kHkeyClassesRoot, ".txt"}, {{"", kRegSz, "txtfile\0"s}, {"Content Type", kRegSz, "text/plain\0"s}}},
      {{kHkeyClassesRoot, "txtfile\\shell\\open\\command"}, {{"", kRegSz, "mousepad \"%1\" C:\\x\0"s}}},
      {{kHkeyCurrentUser, "n"}, {{"d", kRegDword, "\x10\x00\x00\x00"s}, {"e", kRegExpandSz, "%1\0"s}}},
      // Text goes out with the terminators it has: none, or more than its type's.
      {{kHkeyCurrentUser, "t"},
       {{"sin", kRegSz, "ab"},
        {"dos", kRegSz, "a\0\0"s},
        {"e", kRegExpandSz, "%1"},
        {"m", kRegMultiSz, "a\0"s},
        {"vacia", kRegMultiSz, "\0"s}}},
      {{kHkeyLocalMachine, ""}, {}},
  };
  EXPECT_EQ(EscribirReg(arbol, Codificacion::Utf8).texto,
            "Windows Registry Editor Version 5.00\n"
            "\n[HKEY_CLASSES_ROOT\\.txt]\n@=\"txtfile\"\n\"Content Type\"=\"text/plain\"\n"
            "\n[HKEY_CLASSES_ROOT\\txtfile\\shell\\open\\command]\n@=\"mousepad \\\"%1\\\" C:\\\\x\"\n"
            "\n[HKEY_CURRENT_USER\\n]\n\"d\"=dword:00000010\n\"e\"=hex(2):25,00,31,00,00,00\n"
            "\n[HKEY_CURRENT_USER\\t]\n\"sin\"=hex(1):61,00,62,00\n\"dos\"=hex(1):61,00,00,00,00,00\n"
            "\"e\"=hex(2):25,00,31,00\n\"m\"=hex(7):61,00,00,00\n\"vacia\"=hex(7):00,00\n"
            "\n[HKEY_LOCAL_MACHINE]\n\n");
}

// By default the file is what regedit writes: UTF-16LE after its mark, CR LF line ends, an
// empty line at the end.
TEST(EscribirReg, ComoRegedit) {
  const std::vector<ClaveConValores> arbol = {{{kHkeyCurrentUser, "Año"}, {{"s", kRegSz, "café \xf0\x9f\x98\x80\0"s}}}};
  const std::u16string esperado =
      u"\xFEFFWindows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Año]\r\n"
      u"\"s\"=\"café \U0001F600\"\r\n\r\n";
  std::string bytes;
  for (const char16_t unidad : esperado) {
    bytes += static_cast<char>(unidad & 0xFF);
    bytes += static_cast<char>(unidad >> 8);
  }
  const auto escritura = EscribirReg(arbol, Codificacion::Utf16le);
  EXPECT_EQ(escritura.error, "");
  EXPECT_EQ(escritura.texto, bytes);
}

TEST(EscribirReg, LargosSeParten) {
  const std::vector<ClaveConValores> arbol = {
      {{kHkeyCurrentUser, "b"}, {{"datos", kRegBinary, std::string(100, '\xab')}}}};
  const auto texto = EscribirReg(arbol, Codificacion::Utf8).texto;
  std::size_t inicio = 0;
  for (auto fin = texto.find('\n'); fin != std::string::npos; inicio = fin + 1, fin = texto.find('\n', inicio)) {
    EXPECT_LE(fin - inicio, 80u) << texto;
  }
  EXPECT_NE(texto.find(",\\\n  ab,"), std::string::npos) << texto;
}

TEST(EscribirReg, SeLeeIgualQueSeEscribio) {
  struct Caso {
    const char* nombre;
    std::vector<ClaveConValores> arbol;
  };
  const Caso casos[] = {
      {"comillas, barras y punto y coma",
       {{{kHkeyClassesRoot, "a]b;c=d \"e\""}, {{"\"n\\;=", kRegSz, "\\\"x\"; y \\\\\0"s}, {"", kRegSz, "\0"s}}}}},
      {"texto no ASCII", {{{kHkeyClassesRoot, "Año\\Canción"}, {{"ñ", kRegSz, "✓ \xf0\x9f\x98\x80\0"s}}}}},
      {"blancos que importan", {{{kHkeyCurrentUser, " a \t"}, {{" n ", kRegSz, "  v\t \0"s}}}}},
      {"texto con saltos de linea y NUL",
       {{{kHkeyCurrentUser, "x"}, {{"a", kRegSz, "uno\r\ndos"}, {"b", kRegSz, "a\0b"s}, {"c", kRegSz, "fin\0"s}}}}},
      {"listas de textos",
       {{{kHkeyCurrentUser, "m"},
         {{"dos", kRegMultiSz, "uno\0dos\0\0"s},
          {"vacia", kRegMultiSz, "\0"s},
          {"sin datos", kRegMultiSz, ""},
          {"sin terminador", kRegMultiSz, "a\0b"s},
          {"de mas", kRegMultiSz, "a\0\0\0"s}}}}},
      {"expandibles", {{{kHkeyCurrentUser, "e"}, {{"e", kRegExpandSz, "%HOME%/ñ\0"s}, {"v", kRegExpandSz, ""}}}}},
      {"numeros y bytes",
       {{{kHkeyLocalMachine, "n"},
         {{"d", kRegDword, "\xff\x00\x01\x80"s},
          {"d corto", kRegDword, "\x01\x02"s},
          {"q", kRegQword, "\x01\x02\x03\x04\x05\x06\x07\x08"s},
          {"b", kRegBinary, std::string(300, '\x5a')},
          {"b vacio", kRegBinary, ""},
          {"ninguno", kRegNone, "\x00"s},
          {"tipo propio", 0x12345678, "\x01"s}}}}},
      {"claves sin valores y raices",
       {{{kHkeyLocalMachine, ""}, {{"r", kRegSz, "raiz\0"s}}},
        {{kHkeyLocalMachine, "Software"}, {}},
        {{kHkeyClassesRoot, ""}, {}},
        {{kHkeyCurrentUser, "a\\b\\c"}, {}}}},
  };
  for (const auto& caso : casos) {
    for (const auto codificacion : {Codificacion::Utf16le, Codificacion::Utf8}) {
      const auto escritura = EscribirReg(caso.arbol, codificacion);
      ASSERT_EQ(escritura.error, "") << caso.nombre;
      EXPECT_EQ(ArbolLeido(escritura.texto), caso.arbol) << caso.nombre << "\n" << escritura.texto;
    }
  }
}

TEST(EscribirReg, LoQueNoSePuedeEscribirEsUnError) {
  struct Caso {
    const char* nombre;
    ClaveConValores clave;
    const char* mensaje;
  };
  const Caso casos[] = {
      {"clave con salto de linea", {{kHkeyCurrentUser, "a\nb"}, {}}, "la clave"},
      {"clave que no es UTF-8", {{kHkeyCurrentUser, "\xff"}, {}}, "la clave"},
      {"nombre de valor con NUL", {{kHkeyCurrentUser, "a"}, {{"n\0"s, kRegSz, ""}}}, "nombre"},
      {"texto que no es UTF-8", {{kHkeyCurrentUser, "a"}, {{"n", kRegSz, "\xc3("}}}, "UTF-8"},
      {"lista que no es UTF-8", {{kHkeyCurrentUser, "a"}, {{"n", kRegMultiSz, "a\0\xff"s}}}, "UTF-8"},
  };
  for (const auto& caso : casos) {
    const std::vector<ClaveConValores> arbol = {{{kHkeyCurrentUser, "antes"}, {}}, caso.clave};
    const auto escritura = EscribirReg(arbol, Codificacion::Utf16le);
    EXPECT_NE(escritura.error.find(caso.mensaje), std::string::npos) << caso.nombre << ": " << escritura.error;
    EXPECT_EQ(escritura.texto, "") << caso.nombre;
  }
}

}  // namespace
}  // namespace pelorin::reg
