#include "tools/reg/leer_reg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "tools/reg/utf.h"

namespace pelorin::reg {
namespace {

std::string Reg5(std::string_view cuerpo) { return "Windows Registry Editor Version 5.00\n\n" + std::string(cuerpo); }

Operacion Crear(Clave raiz, std::string sub, int linea) {
  return {Accion::CrearClave, {raiz, std::move(sub)}, {}, linea};
}
Operacion Borrar(Clave raiz, std::string sub, int linea) {
  return {Accion::BorrarArbol, {raiz, std::move(sub)}, {}, linea};
}
Operacion Poner(std::string sub, std::string nombre, std::uint32_t tipo, std::string datos, int linea) {
  return {Accion::PonerValor, {kHkeyClassesRoot, std::move(sub)}, {std::move(nombre), tipo, std::move(datos)}, linea};
}
Operacion Quitar(std::string sub, std::string nombre, int linea) {
  return {Accion::BorrarValor, {kHkeyClassesRoot, std::move(sub)}, {std::move(nombre), kRegSz, {}}, linea};
}

TEST(LeerReg, FormasValidas) {
  using namespace std::string_literals;
  struct Caso {
    const char* nombre;
    std::string archivo;
    std::vector<Operacion> esperado;
  };
  const Caso casos[] = {
      {"solo cabecera", Reg5(""), {}},
      {"cabecera REGEDIT4", "REGEDIT4\n[HKCR\\x]\n", {Crear(kHkeyClassesRoot, "x", 2)}},
      {"raices completas y abreviadas, en cualquier caja",
       Reg5("[HKEY_LOCAL_MACHINE\\Software]\n[hkcu\\a b]\n[HKey_Classes_Root\\.txt]\n[HKLM]\n"),
       {Crear(kHkeyLocalMachine, "Software", 3), Crear(kHkeyCurrentUser, "a b", 4), Crear(kHkeyClassesRoot, ".txt", 5),
        Crear(kHkeyLocalMachine, "", 6)}},
      {"borrado de un arbol", Reg5("[-HKCR\\txtfile\\shell]\n"), {Borrar(kHkeyClassesRoot, "txtfile\\shell", 3)}},
      {"valor por defecto y con nombre",
       Reg5("[HKCR\\.txt]\n@=\"txtfile\"\n\"Content Type\"=\"text/plain\"\n"),
       {Crear(kHkeyClassesRoot, ".txt", 3), Poner(".txt", "", kRegSz, "txtfile\0"s, 4),
        Poner(".txt", "Content Type", kRegSz, "text/plain\0"s, 5)}},
      {"escapes en nombre y texto",
       Reg5("[HKCR\\c]\n\"a \\\"b\\\" \\\\c\"=\"\\\"%1\\\" C:\\\\x\"\n"),
       {Crear(kHkeyClassesRoot, "c", 3), Poner("c", "a \"b\" \\c", kRegSz, "\"%1\" C:\\x\0"s, 4)}},
      {"punto y coma y = dentro de comillas",
       Reg5("[HKCR\\c]\n\"a=b;c\"=\"x;y=z\" ; nota\n"),
       {Crear(kHkeyClassesRoot, "c", 3), Poner("c", "a=b;c", kRegSz, "x;y=z\0"s, 4)}},
      {"texto vacio y blancos alrededor del igual",
       Reg5("[HKCR\\c]\n  @ = \"\"\n\t\"n\"\t=\t\"v\"  \n"),
       {Crear(kHkeyClassesRoot, "c", 3), Poner("c", "", kRegSz, "\0"s, 4), Poner("c", "n", kRegSz, "v\0"s, 5)}},
      {"borrado de valores",
       Reg5("[HKCR\\c]\n\"n\"=-\n@=-\n"),
       {Crear(kHkeyClassesRoot, "c", 3), Quitar("c", "n", 4), Quitar("c", "", 5)}},
      {"dword en cualquier caja, de 1 a 8 cifras",
       Reg5("[HKCR\\c]\n\"a\"=dword:0000ABcd\n\"b\"=DWORD:1 ; uno\n\"c\"=dword:ffffffff\n"),
       {Crear(kHkeyClassesRoot, "c", 3), Poner("c", "a", kRegDword, "\xcd\xab\x00\x00"s, 4),
        Poner("c", "b", kRegDword, "\x01\x00\x00\x00"s, 5), Poner("c", "c", kRegDword, "\xff\xff\xff\xff"s, 6)}},
      {"hex vacio y hex con blancos",
       Reg5("[HKCR\\c]\n\"a\"=hex:\n\"b\"=hex: 0f , A0,1\n"),
       {Crear(kHkeyClassesRoot, "c", 3), Poner("c", "a", kRegBinary, "", 4),
        Poner("c", "b", kRegBinary, "\x0f\xa0\x01", 5)}},
      {"hex continuado en varias lineas, con comentario",
       Reg5("[HKCR\\c]\n\"a\"=hex:00,01,\\\n  02,03,\\\n  04 ; fin\n@=\"x\"\n"),
       {Crear(kHkeyClassesRoot, "c", 3), Poner("c", "a", kRegBinary, "\x00\x01\x02\x03\x04"s, 4),
        Poner("c", "", kRegSz, "x\0"s, 7)}},
      {"una continuacion une el texto de las lineas",
       Reg5("[HKCR\\c]\n\"a\"=hex:0\\\n1,2\n"),
       {Crear(kHkeyClassesRoot, "c", 3), Poner("c", "a", kRegBinary, "\x01\x02", 4)}},
      {"hex(n) con tipo hexadecimal",
       Reg5("[HKCR\\c]\n\"q\"=hex(b):01,00,00,00,00,00,00,00\n\"n\"=hex(0):\n"),
       {Crear(kHkeyClassesRoot, "c", 3), Poner("c", "q", kRegQword, "\x01\0\0\0\0\0\0\0"s, 4),
        Poner("c", "n", kRegNone, "", 5)}},
      {"hex(2) y hex(7) son UTF-16LE en la version 5, con los terminadores que traen",
       Reg5("[HKCR\\c]\n\"e\"=hex(2):25,00,31,00,00,00\n\"m\"=hex(7):61,00,00,00,f1,00,00,00,00,00\n"
            "\"sin\"=hex(7):61,00\n\"vacia\"=hex(7):00,00\n\"de mas\"=hex(2):41,00,00,00,00,00\n"),
       {Crear(kHkeyClassesRoot, "c", 3), Poner("c", "e", kRegExpandSz, "%1\0"s, 4),
        Poner("c", "m", kRegMultiSz, "a\0\xc3\xb1\0\0"s, 5), Poner("c", "sin", kRegMultiSz, "a", 6),
        Poner("c", "vacia", kRegMultiSz, "\0"s, 7), Poner("c", "de mas", kRegExpandSz, "A\0\0"s, 8)}},
      {"hex(1) sin terminador se guarda sin el",
       Reg5("[HKCR\\c]\n@=hex(1):61,00\n"),
       {Crear(kHkeyClassesRoot, "c", 3), Poner("c", "", kRegSz, "a", 4)}},
      {"hex(2) en REGEDIT4 es texto de 8 bits",
       "REGEDIT4\n[HKCR\\c]\n\"e\"=hex(2):25,31,00\n",
       {Crear(kHkeyClassesRoot, "c", 2), Poner("c", "e", kRegExpandSz, "%1\0"s, 3)}},
      {"comentarios, lineas en blanco y CRLF",
       "REGEDIT4\r\n; nota\r\n\r\n  ;otra\r\n[HKCR\\c]\r\n@=\"v\"\r\n",
       {Crear(kHkeyClassesRoot, "c", 5), Poner("c", "", kRegSz, "v\0"s, 6)}},
      {"marca UTF-8 y texto no ASCII",
       "\xEF\xBB\xBF" + Reg5("[HKCR\\Año]\n@=\"canción ✓\"\n"),
       {Crear(kHkeyClassesRoot, "Año", 3), Poner("Año", "", kRegSz, "canción ✓\0"s, 4)}},
      {"corchete dentro del nombre de la clave", Reg5("[HKCR\\a]b] ; c\n"), {Crear(kHkeyClassesRoot, "a]b", 3)}},
      {"cabecera con blancos al final", "REGEDIT4  \n", {}},
  };
  for (const auto& caso : casos) {
    const auto lectura = LeerReg(caso.archivo);
    EXPECT_FALSE(lectura.error) << caso.nombre << ": " << lectura.error->linea << " " << lectura.error->mensaje;
    EXPECT_EQ(lectura.operaciones, caso.esperado) << caso.nombre;
  }
}

TEST(LeerReg, ErroresNombranSuLinea) {
  using namespace std::string_literals;
  struct Caso {
    const char* nombre;
    std::string archivo;
    int linea;
    const char* mensaje;  // a part of the message
  };
  const Caso casos[] = {
      {"archivo vacio", "", 1, "cabecera"},
      {"cabecera desconocida", "Windows Registry Editor Version 4.00\n", 1, "cabecera"},
      {"cabecera no en la primera linea", "\nREGEDIT4\n", 1, "cabecera"},
      {"raiz desconocida", Reg5("[HKEY_USERS\\x]\n"), 3, "HKEY_USERS"},
      {"sin corchete de cierre", Reg5("[HKCR\\x\n"), 3, "]"},
      {"texto tras el corchete", Reg5("[HKCR\\x] y\n"), 3, "tras"},
      {"nombre de clave vacio", Reg5("[HKCR\\a\\\\b]\n"), 3, "vacío"},
      {"barra final", Reg5("[HKCR\\a\\]\n"), 3, "vacío"},
      {"borrar una raiz", Reg5("[-HKLM]\n"), 3, "raíz"},
      {"retorno de carro en el nombre de la clave", "REGEDIT4\n[HKCU\\\r]\n", 2, "retorno"},
      {"retorno de carro en el nombre del valor", Reg5("[HKCU]\n\"\r\"=\"\"\n"), 4, "retorno"},
      {"valor antes de la clave", Reg5("@=\"x\"\n"), 3, "antes"},
      {"valor bajo una clave borrada", Reg5("[-HKCR\\x]\n@=\"x\"\n"), 4, "borra"},
      {"linea suelta", Reg5("[HKCR\\x]\nhola\n"), 4, "no reconocida"},
      {"falta el igual", Reg5("[HKCR\\x]\n\"n\" \"v\"\n"), 4, "="},
      {"comilla sin cerrar en el nombre", Reg5("[HKCR\\x]\n\"n=v\n"), 4, "comilla"},
      {"comilla sin cerrar en el texto", Reg5("[HKCR\\x]\n@=\"v\n"), 4, "comilla"},
      {"escape desconocido", Reg5("[HKCR\\x]\n@=\"C:\\Windows\"\n"), 4, "\\W"},
      {"barra al final de la comilla", Reg5("[HKCR\\x]\n@=\"a\\\"\n"), 4, "comilla"},
      {"texto tras el texto", Reg5("[HKCR\\x]\n@=\"a\" b\n"), 4, "tras el valor"},
      {"valor sin datos", Reg5("[HKCR\\x]\n@=\n"), 4, "no reconocido"},
      {"tipo desconocido", Reg5("[HKCR\\x]\n@=qword:1\n"), 4, "no reconocido"},
      {"dword de 9 cifras", Reg5("[HKCR\\x]\n@=dword:123456789\n"), 4, "dword"},
      {"dword vacio", Reg5("[HKCR\\x]\n@=dword:\n"), 4, "dword"},
      {"dword no hexadecimal", Reg5("[HKCR\\x]\n@=dword:12g4\n"), 4, "dword"},
      {"dword con texto detras", Reg5("[HKCR\\x]\n@=dword:1 2\n"), 4, "dword"},
      {"hex(n) mal cerrado", Reg5("[HKCR\\x]\n@=hex(2:00\n"), 4, "hex(n)"},
      {"hex(n) sin tipo", Reg5("[HKCR\\x]\n@=hex():00\n"), 4, "hex(n)"},
      {"byte de tres cifras", Reg5("[HKCR\\x]\n@=hex:000\n"), 4, "000"},
      {"byte vacio entre comas", Reg5("[HKCR\\x]\n@=hex:00,,01\n"), 4, "byte"},
      {"byte malo en una linea continuada", Reg5("[HKCR\\x]\n@=hex:00,\\\n  01,\\\n  zz\n"), 6, "zz"},
      {"continuacion al final del archivo", Reg5("[HKCR\\x]\n@=hex:00,\\"), 4, "termina"},
      {"UTF-16 impar en hex(2)", Reg5("[HKCR\\x]\n@=hex(2):41,00,\\\n  42\n"), 4, "UTF-16"},
      {"surrogado suelto en hex(1)", Reg5("[HKCR\\x]\n@=hex(1):00,d8,41,00\n"), 4, "UTF-16"},
      {"hex(1) que no es UTF-8 en REGEDIT4", "REGEDIT4\n[HKCR\\x]\n@=hex(1):ff\n", 3, "UTF-8"},
      {"byte que no es UTF-8", Reg5("[HKCR\\x]\n@=\"\xe9\"\n"), 4, "UTF-8"},
      {"secuencia UTF-8 demasiado larga", Reg5("[HKCR\\x]\n\n@=\"\xc0\xaf\"\n"), 5, "UTF-8"},
      {"NUL en el texto", Reg5("[HKCR\\x]\n@=\"a\0b\"\n"s), 4, "NUL"},
      {"UTF-16 big-endian", "\xFE\xFF\0R"s, 1, "big-endian"},
  };
  for (const auto& caso : casos) {
    const auto lectura = LeerReg(caso.archivo);
    ASSERT_TRUE(lectura.error) << caso.nombre;
    EXPECT_EQ(lectura.error->linea, caso.linea) << caso.nombre << ": " << lectura.error->mensaje;
    EXPECT_NE(lectura.error->mensaje.find(caso.mensaje), std::string::npos)
        << caso.nombre << ": " << lectura.error->mensaje;
    EXPECT_TRUE(lectura.operaciones.empty()) << caso.nombre;
  }
}

// The same file written by hand in UTF-16LE, so the decoding is not checked against itself.
TEST(LeerReg, Utf16leConMarca) {
  using namespace std::string_literals;
  std::string archivo = "\xFF\xFE"s;
  for (const char c : "REGEDIT4\r\n[HKCR\\x]\r\n@=\""s) archivo += {c, '\0'};
  // ñ, U+1F600 as a surrogate pair, the closing quote.
  archivo += "\xF1\x00\x3D\xD8\x00\xDE\"\0"s;
  const auto lectura = LeerReg(archivo);
  ASSERT_FALSE(lectura.error) << lectura.error->linea << " " << lectura.error->mensaje;
  EXPECT_EQ(lectura.operaciones,
            (std::vector{Crear(kHkeyClassesRoot, "x", 2), Poner("x", "", kRegSz, "\xc3\xb1\xf0\x9f\x98\x80\0"s, 3)}));
}

TEST(LeerReg, Utf16leMalFormadoNombraSuLinea) {
  using namespace std::string_literals;
  const auto utf16 = [](std::string_view texto) { return "\xFF\xFE"s + *Utf8AUtf16le(texto); };
  struct Caso {
    const char* nombre;
    std::string archivo;
    int linea;
  };
  const Caso casos[] = {
      {"surrogado alto suelto en la linea 3", utf16(Reg5("")) + "\x00\xD8"s + *Utf8AUtf16le("x\n"), 3},
      {"surrogado bajo suelto en la linea 4", utf16(Reg5("[HKCR\\x]\n")) + "\x00\xDC"s, 4},
      {"numero impar de bytes", utf16(Reg5("[HKCR\\x]\n")) + "A"s, 4},
  };
  for (const auto& caso : casos) {
    const auto lectura = LeerReg(caso.archivo);
    ASSERT_TRUE(lectura.error) << caso.nombre;
    EXPECT_EQ(lectura.error->linea, caso.linea) << caso.nombre;
  }
}

// Damaged copies of a valid file never crash the reader, and an error always names a line of
// the file.
TEST(LeerReg, ArchivosDanadosNoRompenNada) {
  const std::string base = Reg5(
      "[HKCR\\.txt]\n@=\"txtfile\"\n[-HKCR\\viejo]\n[HKCR\\txtfile\\shell\\open\\command]\n"
      "@=\"mousepad \\\"%1\\\"\"\n\"b\"=hex(7):61,00,00,00,\\\n  62,00,00,00,00,00\n\"d\"=dword:00000010\n\"x\"=-\n");
  std::mt19937 azar(20240611);
  using namespace std::string_literals;
  const std::string trozos[] = {"["s, "]"s,  "\""s, "\\"s, "="s,    "-"s,    "@"s,
                                ";"s, "\n"s, ","s,  ":"s,  "hex("s, "\xc3"s, "\0"s};
  for (int vuelta = 0; vuelta < 3000; ++vuelta) {
    std::string archivo = base;
    for (int cambio = 1 + vuelta % 4; cambio > 0; --cambio) {
      const std::size_t donde = azar() % (archivo.size() + 1);
      switch (azar() % 3) {
        case 0:
          archivo.erase(donde, 1 + azar() % 3);
          break;
        case 1:
          archivo.insert(donde, trozos[azar() % std::size(trozos)]);
          break;
        default:
          archivo.resize(donde);
          break;
      }
    }
    const auto lectura = LeerReg(archivo);
    if (!lectura.error) continue;
    const int lineas = 1 + static_cast<int>(std::count(archivo.begin(), archivo.end(), '\n'));
    EXPECT_GE(lectura.error->linea, 1) << archivo;
    EXPECT_LE(lectura.error->linea, lineas) << archivo;
    EXPECT_TRUE(lectura.operaciones.empty());
  }
}

}  // namespace
}  // namespace pelorin::reg
