#include "tools/colmena_reg.h"

#include <gtest/gtest.h>

#include "helpers/carpeta_temporal.h"
#include "registry/ayudantes.h"
#include "tools/reg/escribir_reg.h"
#include "tools/reg/leer_reg.h"

namespace pelorin::reg {
namespace {

using prueba::CarpetaTemporal;
using namespace std::string_literals;

class ImportarEnColmena : public ::testing::Test {
 protected:
  std::unique_ptr<Colmena> AbrirColmena(const CarpetaTemporal& carpeta) {
    std::string error;
    auto colmena = Colmena::Abrir(carpeta.Colmena(), error);
    EXPECT_EQ(error, "");
    return colmena;
  }

  Importacion ImportarTexto(Colmena& colmena, std::string_view texto) {
    const auto lectura = LeerReg(texto);
    EXPECT_FALSE(lectura.error) << lectura.error->linea << ": " << lectura.error->mensaje;
    return Importar(colmena, lectura.operaciones);
  }

  // Everything in the hive, as an export writes it.
  std::string Todo(Colmena& colmena) {
    std::vector<ClaveConValores> arbol;
    EXPECT_EQ(LeerArbol(colmena, {kHkeyLocalMachine, ""}, arbol), kErrorSuccess);
    EXPECT_EQ(LeerArbol(colmena, {kHkeyCurrentUser, ""}, arbol), kErrorSuccess);
    return EscribirReg(arbol, Codificacion::Utf8).texto;
  }

  CarpetaTemporal carpeta_;
  std::unique_ptr<Colmena> colmena_ = AbrirColmena(carpeta_);
};

constexpr std::string_view kAsociaciones = R"(Windows Registry Editor Version 5.00

[HKEY_CLASSES_ROOT\.txt]
@="txtfile"
"Content Type"="text/plain"

[HKEY_CLASSES_ROOT\txtfile\shell]
@="open"

[HKEY_CLASSES_ROOT\txtfile\shell\open\command]
@="mousepad \"%1\""

[HKEY_CLASSES_ROOT\txtfile\shell\print]

[HKEY_CURRENT_USER\Software\VB and VBA Program Settings\Pelorin.ini\General]
"Descargar"="1"
"Binario"=hex:00,ff,10
"Lista"=hex(7):61,00,00,00,62,00,00,00,00,00
"Numero"=dword:0000002a
)";

TEST_F(ImportarEnColmena, LoExportadoSeImportaIgualEnOtraColmena) {
  ASSERT_EQ(ImportarTexto(*colmena_, kAsociaciones).estado, kErrorSuccess);
  const std::string exportado = Todo(*colmena_);
  ASSERT_NE(exportado.find("@=\"mousepad \\\"%1\\\"\""), std::string::npos) << exportado;

  CarpetaTemporal otra;
  const auto copia = AbrirColmena(otra);
  ASSERT_EQ(ImportarTexto(*copia, exportado).estado, kErrorSuccess);
  EXPECT_EQ(Todo(*copia), exportado);
  // And through the program's own view: HKEY_CLASSES_ROOT reads what was written there.
  std::string buffer(300, '\0');
  std::int32_t tam = 300;
  ASSERT_EQ(copia->RegQueryValueA(kHkeyClassesRoot, "txtfile\\shell\\open\\command", buffer, tam), kErrorSuccess);
  EXPECT_EQ(buffer.substr(0, tam - 1), "mousepad \"%1\"");
}

// A hive keeps the bytes it is given: a text's terminators come back as many as there were, to
// an export, to a read of the value and to RegQueryValueA, which adds a NUL only to a text that
// lacks one, as Windows does.
TEST_F(ImportarEnColmena, LosDatosVuelvenComoSeGuardaron) {
  const struct {
    const char* linea;
    std::uint32_t tipo;
    std::string datos;
    std::string leido;  // by RegQueryValueA
  } casos[] = {
      {R"(@="café")", kRegSz, "café\0"s, "café\0"s},
      {"@=hex(1):61,00", kRegSz, "a", "a\0"s},
      {"@=hex(1):61,00,00,00,00,00", kRegSz, "a\0\0"s, "a\0\0"s},
      {"@=hex(2):41,00,00,00", kRegExpandSz, "A\0"s, "A\0"s},
      {"@=hex(2):41,00", kRegExpandSz, "A", "A\0"s},
      {"@=hex(7):00,00", kRegMultiSz, "\0"s, "\0"s},
      {"@=hex(7):61,00,00,00", kRegMultiSz, "a\0"s, "a\0"s},
      {"@=hex(7):61,00,00,00,00,00", kRegMultiSz, "a\0\0"s, "a\0\0"s},
      {"@=hex(7):61,00,00,00,00,00,00,00", kRegMultiSz, "a\0\0\0"s, "a\0\0\0"s},
      {"@=hex(7):", kRegMultiSz, "", ""},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.linea);
    const std::string texto =
        "Windows Registry Editor Version 5.00\n\n[HKEY_CLASSES_ROOT\\k]\n" + std::string(caso.linea) + "\n";
    ASSERT_EQ(ImportarTexto(*colmena_, texto).estado, kErrorSuccess);
    std::vector<ValorReg> valores;
    std::vector<std::string> subclaves;
    ASSERT_EQ(LeerClave(*colmena_, {kHkeyClassesRoot, "k"}, valores, subclaves), kErrorSuccess);
    EXPECT_EQ(valores, (std::vector<ValorReg>{{"", caso.tipo, caso.datos}}));
    std::string buffer(300, '#');
    std::int32_t tam = 300;
    ASSERT_EQ(colmena_->RegQueryValueA(kHkeyClassesRoot, "k", buffer, tam), kErrorSuccess);
    EXPECT_EQ(buffer.substr(0, static_cast<std::size_t>(tam)), caso.leido);
    EXPECT_EQ(LeerValorRegistro(*colmena_, "k"), caso.leido.substr(0, caso.leido.empty() ? 0 : caso.leido.size() - 1));
    const std::string exportado = Todo(*colmena_);
    EXPECT_NE(exportado.find("[HKEY_LOCAL_MACHINE\\Software\\Classes\\k]\n" + std::string(caso.linea) + "\n"),
              std::string::npos)
        << exportado;
  }
}

TEST_F(ImportarEnColmena, BorradosDeClavesYValores) {
  ASSERT_EQ(ImportarTexto(*colmena_, kAsociaciones).estado, kErrorSuccess);
  const auto importacion = ImportarTexto(*colmena_, R"(REGEDIT4
[-HKEY_CLASSES_ROOT\txtfile\shell]
[-HKEY_CLASSES_ROOT\no\existe]
[HKEY_CLASSES_ROOT\.txt]
"Content Type"=-
"Nunca puesto"=-
[HKEY_CLASSES_ROOT\txtfile\shell\edit\command]
@="gedit %1"
)");
  ASSERT_EQ(importacion.estado, kErrorSuccess);
  std::vector<ValorReg> valores;
  std::vector<std::string> subclaves;
  ASSERT_EQ(LeerClave(*colmena_, {kHkeyClassesRoot, ".txt"}, valores, subclaves), kErrorSuccess);
  EXPECT_EQ(valores, (std::vector<ValorReg>{{"", kRegSz, "txtfile\0"s}}));
  ASSERT_EQ(LeerClave(*colmena_, {kHkeyClassesRoot, "txtfile\\shell"}, valores, subclaves), kErrorSuccess);
  EXPECT_EQ(valores, std::vector<ValorReg>{});
  EXPECT_EQ(subclaves, std::vector<std::string>{"edit"});
}

// The hive limits one path to 260 characters; a tree deeper than that still goes in and out.
TEST_F(ImportarEnColmena, ArbolesMasHondosQueUnaRuta) {
  std::string ruta = "HKEY_CURRENT_USER";
  for (int nivel = 0; nivel < 40; ++nivel) ruta += "\\nivel " + std::to_string(nivel);
  const std::string texto = "REGEDIT4\n[" + ruta + "]\n@=\"fondo\"\n";
  ASSERT_EQ(ImportarTexto(*colmena_, texto).estado, kErrorSuccess);
  EXPECT_NE(Todo(*colmena_).find("[" + ruta + "]\n@=\"fondo\"\n"), std::string::npos);
  ASSERT_EQ(ImportarTexto(*colmena_, "REGEDIT4\n[-" + ruta + "]\n").estado, kErrorSuccess);
  EXPECT_EQ(Todo(*colmena_).find("fondo"), std::string::npos);
}

// A file that reads well but that the hive refuses part-way leaves no trace of its first part.
TEST_F(ImportarEnColmena, UnRechazoAMitadNoDejaNada) {
  ASSERT_EQ(ImportarTexto(*colmena_, kAsociaciones).estado, kErrorSuccess);
  const std::string antes = Todo(*colmena_);
  struct Caso {
    const char* nombre;
    std::string rechazada;
    Estado estado;
  };
  const Caso casos[] = {
      {"borrar las clases entera", "[-HKEY_LOCAL_MACHINE\\Software\\Classes]", kErrorAccessDenied},
      {"nombre de clave demasiado largo", "[HKCR\\" + std::string(257, 'k') + "]", kErrorInvalidParameter},
  };
  for (const auto& caso : casos) {
    std::string texto = "REGEDIT4\n[HKEY_CLASSES_ROOT\\txtfile\\shell]\n@=\"edit\"\n[-HKCR\\.txt]\n";
    for (int i = 0; i < 20; ++i) texto += "[HKCU\\nueva\\" + std::to_string(i) + "]\n@=\"x\"\n";
    texto += caso.rechazada + "\n[HKCU\\despues]\n";
    const auto importacion = ImportarTexto(*colmena_, texto);
    EXPECT_EQ(importacion.estado, caso.estado) << caso.nombre;
    EXPECT_EQ(importacion.linea, 45) << caso.nombre;
    EXPECT_EQ(Todo(*colmena_), antes) << caso.nombre;
  }
}

// Sections that share the start of their paths, in any order, leave what each section would
// leave imported alone, from the root.
TEST_F(ImportarEnColmena, SeccionesQueCompartenElPrincipio) {
  const std::vector<std::string> secciones = {
      "[HKEY_CURRENT_USER\\Caja\\uno\\fondo]\n@=\"1\"",
      "[HKEY_CURRENT_USER\\Caja\\uno]\n\"v\"=\"2\"",
      "[HKEY_CURRENT_USER\\caja\\Dos]\n@=\"3\"",
      "[HKEY_CURRENT_USER\\Caja\\dos\\tres]\n@=\"4\"",
      "[HKEY_CURRENT_USER]\n\"raiz\"=\"5\"",
      "[HKEY_LOCAL_MACHINE\\Caja\\uno]\n@=\"6\"",
      "[HKEY_CURRENT_USER\\Caja\\uno\\fondo]\n\"v\"=-",
      "[-HKEY_CURRENT_USER\\Caja\\uno]",
      "[HKEY_CURRENT_USER\\Caja\\uno\\otra]\n@=\"7\"",
      "[HKEY_CLASSES_ROOT\\Caja\\uno]\n@=\"8\"",
      "[HKEY_LOCAL_MACHINE\\Software\\Classes\\Caja\\uno\\bajo]\n@=\"9\"",
  };
  std::string juntas = "REGEDIT4\n";
  for (const auto& seccion : secciones) juntas += seccion + "\n";
  ASSERT_EQ(ImportarTexto(*colmena_, juntas).estado, kErrorSuccess);

  CarpetaTemporal otra;
  const auto una_a_una = AbrirColmena(otra);
  for (const auto& seccion : secciones)
    ASSERT_EQ(ImportarTexto(*una_a_una, "REGEDIT4\n" + seccion + "\n").estado, kErrorSuccess);
  EXPECT_EQ(Todo(*colmena_), Todo(*una_a_una));
}

// An exported tree lists each key after its parent: a section below the last one opens only
// the names it adds, so four times the depth costs four times the statements, not sixteen.
TEST_F(ImportarEnColmena, UnArbolHondoCuestaUnPasoPorClave) {
  const auto sentencias = [&](int hondo) {
    std::string texto = "REGEDIT4\n";
    std::string ruta = "HKEY_CURRENT_USER\\hondo" + std::to_string(hondo);
    for (int nivel = 0; nivel < hondo; ++nivel) {
      texto += "[" + ruta + "\\hoja]\n@=\"x\"\n";
      ruta += "\\rama";
      texto += "[" + ruta + "]\n";
    }
    const auto antes = colmena_->sentencias_ejecutadas();
    EXPECT_EQ(ImportarTexto(*colmena_, texto).estado, kErrorSuccess);
    return colmena_->sentencias_ejecutadas() - antes;
  };
  const auto con_cien = sentencias(100);
  EXPECT_LT(sentencias(400), 8 * con_cien);
}

}  // namespace
}  // namespace pelorin::reg
