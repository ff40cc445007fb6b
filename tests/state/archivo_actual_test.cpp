#include <gtest/gtest.h>

#include "fakes/pelorin_de_prueba.h"

namespace pelorin {
namespace {

using prueba::PelorinDePrueba;

TEST(QuitarComillas, UnaComillaPorExtremo) {
  struct Caso {
    const char* texto;
    const char* esperado;
  };
  const Caso casos[] = {
      {"  \"C:\\My Files\\a b.doc\"  ", "C:\\My Files\\a b.doc"},
      {"\"\"C:\\a.txt\"\"", "\"C:\\a.txt\""},
      {"\"  a  \"", "a"},
      {"\"", ""},
      {"a\"", "a"},
      {"\"a", "a"},
      {"a\"b", "a\"b"},
      {"", ""},
  };
  for (const auto& caso : casos) {
    std::string texto = caso.texto;
    QuitarComillas(texto);
    EXPECT_EQ(texto, caso.esperado) << caso.texto;
  }
}

TEST(SepararExtension, PrimerPunto) {
  struct Caso {
    const char* nombre;
    const char* base;
    const char* extension;
  };
  const Caso casos[] = {
      {"a.tar.gz", "a", "tar.gz"},
      {"file.", "file", ""},
      {".profile", "", "profile"},
      {"readme", "readme", ""},
  };
  for (const auto& caso : casos) {
    const auto partes = SepararExtension(caso.nombre);
    EXPECT_EQ(partes.base, caso.base) << caso.nombre;
    EXPECT_EQ(partes.extension, caso.extension) << caso.nombre;
  }
}

// One row of the current-file rules: the command-line tail given to a fresh start, and what the
// state record holds afterwards. The folder starts as "previa" so an untouched folder shows.
struct CasoDeCola {
  const char* nombre;
  const char* cola;
  const char* archivo;
  const char* carpeta;
  const char* nombre_de_archivo;
  const char* extension;
};

void ComprobarCola(Convencion convencion, const CasoDeCola& caso) {
  PelorinDePrueba banco(convencion);
  auto& p = banco.pelorin;
  p.sCarpeta = "previa";
  p.sNombre = "previo";
  p.InterpretarLineaDeComandos(caso.cola);
  EXPECT_EQ(p.sArchivo, caso.archivo) << caso.nombre;
  EXPECT_EQ(p.sCarpeta, caso.carpeta) << caso.nombre;
  EXPECT_EQ(p.sNombre, caso.nombre_de_archivo) << caso.nombre;
  EXPECT_EQ(p.sExtension, caso.extension) << caso.nombre;
}

constexpr const char* kConfig = "Modo de Configuración";

TEST(LineaDeComandos, ConvencionWindows) {
  const CasoDeCola casos[] = {
      {"ruta simple", "C:\\dir\\file.txt", "C:\\dir\\file.txt", "C:\\dir", "file.txt", "txt"},
      {"comillas y blancos", "\"C:\\My Files\\a b.doc\"", "C:\\My Files\\a b.doc", "C:\\My Files", "a b.doc", "doc"},
      {"sin comillas con blancos", "  C:\\My Files\\a b.doc ", "C:\\My Files\\a b.doc", "C:\\My Files", "a b.doc",
       "doc"},
      {"punto en la carpeta", "C:\\dir.x\\readme", "C:\\dir.x\\readme", "C:\\dir.x", "readme", ""},
      {"barra solo al principio", "\\file.txt", "\\file.txt", "previa", "file.txt", "txt"},
      {"sin carpeta ni punto", "file", "file", "previa", "file", ""},
      {"comillas dobles dos veces", "\"\"C:\\a.txt\"\"", "C:\\a.txt", "C:", "a.txt", "txt"},
      {"/c minuscula", "/c", kConfig, "previa", "previo", ""},
      {"/C en medio", "x /C y", kConfig, "previa", "previo", ""},
      {"/C dentro de una ruta", "D:/Cosas/a.txt", kConfig, "previa", "previo", ""},
      {"cola vacia", "", kConfig, "previa", "previo", ""},
      {"solo blancos", "    ", kConfig, "previa", "previo", ""},
      {"una comilla sola", "\"", kConfig, "previa", "previo", ""},
  };
  for (const auto& caso : casos) ComprobarCola(Convencion::Windows, caso);
}

TEST(LineaDeComandos, ConvencionPosix) {
  const CasoDeCola casos[] = {
      {"ruta simple", "/home/ana/file.txt", "/home/ana/file.txt", "/home/ana", "file.txt", "txt"},
      {"/c dentro de la ruta", "/home/carla/cosas/a.txt", "/home/carla/cosas/a.txt", "/home/carla/cosas", "a.txt",
       "txt"},
      {"blancos sin comillas", "/tmp/My Files/a b.doc", "/tmp/My Files/a b.doc", "/tmp/My Files", "a b.doc", "doc"},
      {"comillas", "\"/tmp/a b/c.md\"", "/tmp/a b/c.md", "/tmp/a b", "c.md", "md"},
      {"barra invertida no separa", "/tmp/a\\b.txt", "/tmp/a\\b.txt", "/tmp", "a\\b.txt", "txt"},
      {"raiz", "/file.txt", "/file.txt", "previa", "file.txt", "txt"},
      {"punto en la carpeta", "/opt/dir.x/readme", "/opt/dir.x/readme", "/opt/dir.x", "readme", ""},
      {"/C sola", "/C", kConfig, "previa", "previo", ""},
      {"/c como palabra", "x /c y", kConfig, "previa", "previo", ""},
      {"/C pegada no cuenta", "/Cosas/a.txt", "/Cosas/a.txt", "/Cosas", "a.txt", "txt"},
      {"cola vacia", "", kConfig, "previa", "previo", ""},
      {"una comilla sola", "\"", kConfig, "previa", "previo", ""},
  };
  for (const auto& caso : casos) ComprobarCola(Convencion::Posix, caso);
}

// The arguments as each convention's platform hands them over: Windows reads them as the one
// tail it has, POSIX takes several as one file each.
TEST(InterpretarArgumentos, CadaArgumentoEsUnArchivoSoloEnPosix) {
  struct Caso {
    const char* nombre;
    Convencion convencion;
    std::vector<std::string> argumentos;
    const char* archivo;
    const char* extension;
    std::vector<std::string> archivos;
    const char* texto1;
  };
  const Caso casos[] = {
      {"uno con blancos",
       Convencion::Posix,
       {"/tmp/My Files/a b.doc"},
       "/tmp/My Files/a b.doc",
       "doc",
       {},
       "/tmp/My Files/a b.doc"},
      {"uno con comillas y blancos",
       Convencion::Posix,
       {" \"/tmp/a b/c.md\" "},
       "/tmp/a b/c.md",
       "md",
       {},
       "/tmp/a b/c.md"},
      {"uno con /c como palabra", Convencion::Posix, {"x /c y"}, kConfig, "", {}, kConfig},
      {"dos",
       Convencion::Posix,
       {"/tmp/a b/c.txt", "/tmp/d.md"},
       "/tmp/a b/c.txt",
       "txt",
       {"/tmp/a b/c.txt", "/tmp/d.md"},
       "/tmp/a b/c.txt (y 1 archivo más)"},
      {"tres, cada uno leido como una cola",
       Convencion::Posix,
       {"/a.txt", " \"/b c.txt\" ", "/d.txt"},
       "/a.txt",
       "txt",
       {"/a.txt", "/b c.txt", "/d.txt"},
       "/a.txt (y 2 archivos más)"},
      {"/C entre otros", Convencion::Posix, {"/a.txt", "/C", "/b.txt"}, kConfig, "", {}, kConfig},
      {"/c entre otros", Convencion::Posix, {"/a.txt", "/c"}, kConfig, "", {}, kConfig},
      {"/C como palabra de uno", Convencion::Posix, {"/a.txt", "x /C y"}, kConfig, "", {}, kConfig},
      {"/C pegada no cuenta",
       Convencion::Posix,
       {"/Cosas/a.txt", "/b.txt"},
       "/Cosas/a.txt",
       "txt",
       {"/Cosas/a.txt", "/b.txt"},
       "/Cosas/a.txt (y 1 archivo más)"},
      {"vacios no son archivos", Convencion::Posix, {"", "  /a b.txt ", " "}, "/a b.txt", "txt", {}, "/a b.txt"},
      {"comillas dos veces, como una cola",
       Convencion::Posix,
       {"\"\"/a.txt\"\"", " \" /b.txt \" "},
       "/a.txt",
       "txt",
       {"/a.txt", "/b.txt"},
       "/a.txt (y 1 archivo más)"},
      // Alone, the first would lose two pairs of quotes and keep the third: so it does here.
      {"comillas tres veces: el primero como estaria solo",
       Convencion::Posix,
       {"\"\"\"/a.txt\"\"\"", "/b.txt"},
       "\"/a.txt\"",
       "txt\"",
       {"\"/a.txt\"", "/b.txt"},
       "\"/a.txt\" (y 1 archivo más)"},
      {"solo vacios", Convencion::Posix, {"", " ", "\"\"\"\""}, kConfig, "", {}, kConfig},
      {"ninguno", Convencion::Posix, {}, kConfig, "", {}, kConfig},
      {"Windows: la cola entera",
       Convencion::Windows,
       {"C:\\a.txt C:\\b.md"},
       "C:\\a.txt C:\\b.md",
       "md",
       {},
       "C:\\a.txt C:\\b.md"},
      {"Windows: varios son una cola",
       Convencion::Windows,
       {"C:\\a b.txt", "C:\\c.md"},
       "C:\\a b.txt C:\\c.md",
       "md",
       {},
       "C:\\a b.txt C:\\c.md"},
      {"Windows: /C en cualquiera", Convencion::Windows, {"C:\\a.txt", "/Cosas"}, kConfig, "", {}, kConfig},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    PelorinDePrueba banco(caso.convencion);
    auto& p = banco.pelorin;
    p.colArchivos = {"previo"};
    p.InterpretarArgumentos(caso.argumentos);
    EXPECT_EQ(p.sArchivo, caso.archivo);
    EXPECT_EQ(p.sExtension, caso.extension);
    EXPECT_EQ(p.colArchivos, caso.archivos);
    EXPECT_EQ(p.TextoDelArchivo(), caso.texto1);
  }
}

TEST(EstablecerArchivo, ConservaLaCarpetaAnteriorCuandoNoHayOtra) {
  PelorinDePrueba banco;
  auto& p = banco.pelorin;
  p.EstablecerArchivo("C:\\dir\\a.txt");
  p.EstablecerArchivo("txt");
  EXPECT_EQ(p.sCarpeta, "C:\\dir");
  EXPECT_EQ(p.sNombre, "txt");
  EXPECT_EQ(p.sExtension, "");
}

}  // namespace
}  // namespace pelorin
