// A type's default changed in mimeapps.list's text, the rest of it kept as it was.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "xdg/editar_mimeapps.h"

namespace pelorin::prueba {
namespace {

// PonerPredeterminada takes the whole text and returns it whole, with one type's default set or,
// given no value, removed. Setting leaves a single line however many there were, and may leave a
// later group with only its header. Removing also drops a group that it empties, but not one that
// holds a comment or was already empty.
TEST(Mimeapps, SeCambiaUnaEntradaYSeGuardaLoDemas) {
  // The type appears twice: its line under Added Associations must survive every edit, and its
  // default is written with other capitals and with spaces around the equals sign. It must still
  // be found, and a new value rewrites that line as text/plain=.
  const std::string texto =
      "# mis asociaciones\n"
      "[Added Associations]\n"
      "text/plain=otro.desktop;\n"
      "\n"
      "[Default Applications]\n"
      "image/png=feh.desktop;\n"
      "Text/Plain = mousepad.desktop;\n"
      "application/pdf=mupdf.desktop;\n"
      "\n"
      "[Otra]\n"
      "x=y\n";
  const struct {
    const char* nombre;
    // Some rows lack the final newline or use Windows line ends. A new group after "[Otra]\nx=y"
    // first ends that line and adds a blank one, while removing an entry that is not there adds
    // nothing.
    std::string texto;
    std::optional<std::string> valor;
    // The full text, byte for byte, so a stray blank line or a changed line end fails the row.
    // When the emptied group stands in the middle, the blank lines after it go and the one before
    // it stays; at the end of the text, the one before it goes.
    std::string esperado;
  } casos[] = {
      {"cambia en su sitio", texto, "pelorin.desktop;mousepad.desktop;",
       "# mis asociaciones\n[Added Associations]\ntext/plain=otro.desktop;\n\n[Default "
       "Applications]\nimage/png=feh.desktop;\n"
       "text/plain=pelorin.desktop;mousepad.desktop;\napplication/pdf=mupdf.desktop;\n\n[Otra]\nx=y\n"},
      {"quita", texto, std::nullopt,
       "# mis asociaciones\n[Added Associations]\ntext/plain=otro.desktop;\n\n[Default "
       "Applications]\nimage/png=feh.desktop;\n"
       "application/pdf=mupdf.desktop;\n\n[Otra]\nx=y\n"},
      {"nueva al final del grupo", "[Default Applications]\nimage/png=feh.desktop;\n\n[Otra]\n", "pelorin.desktop;",
       "[Default Applications]\nimage/png=feh.desktop;\ntext/plain=pelorin.desktop;\n\n[Otra]\n"},
      {"sin grupo", "[Otra]\nx=y", "pelorin.desktop;",
       "[Otra]\nx=y\n\n[Default Applications]\ntext/plain=pelorin.desktop;\n"},
      {"archivo vacio", "", "pelorin.desktop;", "[Default Applications]\ntext/plain=pelorin.desktop;\n"},
      {"fin de linea de windows", "[Default Applications]\r\ntext/plain=a.desktop;\r\n", "b.desktop;",
       "[Default Applications]\r\ntext/plain=b.desktop;\r\n"},
      {"duplicadas se quedan en una", "[Default Applications]\ntext/plain=a;\ntext/plain=b;\n", "c;",
       "[Default Applications]\ntext/plain=c;\n"},
      {"quitar lo que no esta no cambia nada", "[Otra]\r\nx", std::nullopt, "[Otra]\r\nx"},
      // The readers take a type's line from any group of defaults: one line is left, in the first.
      {"en un segundo grupo", "[Default Applications]\nimage/png=feh;\n[Otra]\n[Default Applications]\ntext/plain=a;\n",
       "c;", "[Default Applications]\nimage/png=feh;\ntext/plain=c;\n[Otra]\n[Default Applications]\n"},
      {"en los dos grupos", "[Default Applications]\ntext/plain=a;\n[Default Applications]\ntext/plain=b;\n", "c;",
       "[Default Applications]\ntext/plain=c;\n[Default Applications]\n"},
      // A group of defaults the removal empties goes, with the blank line before it at the end.
      {"quita de los dos grupos, que quedan vacios",
       "[Default Applications]\ntext/plain=a;\n[Default Applications]\ntext/plain=b;\n", std::nullopt, ""},
      {"el grupo vacio al final se va con la linea en blanco de antes",
       "[Otra]\nx=y\n\n[Default Applications]\ntext/plain=p;\n", std::nullopt, "[Otra]\nx=y\n"},
      {"el grupo vacio en medio se va con sus lineas en blanco",
       "[Otra]\nx=y\n\n[Default Applications]\ntext/plain=p;\n\n[Mas]\nz=w\n", std::nullopt,
       "[Otra]\nx=y\n\n[Mas]\nz=w\n"},
      {"un grupo con un comentario se queda", "[Default Applications]\n# mio\ntext/plain=p;\n", std::nullopt,
       "[Default Applications]\n# mio\n"},
      {"un grupo que ya estaba vacio se queda", "[Default Applications]\n\n[Default Applications]\ntext/plain=p;\n",
       std::nullopt, "[Default Applications]\n"},
      {"fin de linea de windows al quitar", "[Otra]\r\nx=y\r\n\r\n[Default Applications]\r\ntext/plain=p;\r\n",
       std::nullopt, "[Otra]\r\nx=y\r\n"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    EXPECT_EQ(xdg::PonerPredeterminada(caso.texto, "text/plain", caso.valor), caso.esperado);
  }
  // Reads the default and not the added association, which would give otro.desktop. Spaces around
  // the equals sign are dropped, but the closing semicolon stays in the value.
  EXPECT_EQ(xdg::LeerPredeterminada(texto, "text/plain"), "mousepad.desktop;");
  EXPECT_EQ(xdg::LeerPredeterminada(texto, "text/html"), std::nullopt);
}

}  // namespace
}  // namespace pelorin::prueba
