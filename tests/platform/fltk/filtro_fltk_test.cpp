/*
 * Checks the translation of a filter string of description|pattern pairs into the one FLTK's file
 * chooser takes, with a tab between description and pattern and a newline between filters.
 * FiltroFltk is run over a table of strings, most of them about characters that FLTK would
 * otherwise read as its own syntax.
 */
#include "platform/fltk/filtro_fltk.h"

#include <gtest/gtest.h>

namespace pelorin {
namespace {

TEST(FiltroFltk, CadaTipoEsUnFiltroQueMuestraSuPatronUnaVez) {
  struct Caso {
    const char* nombre;
    const char* filtro;
    // A brace in the pattern carries two backslashes, since the reader takes one and the matcher
    // needs the other; a literal backslash becomes four there but two in the description, which
    // only the reader unescapes. Parentheses cannot stay in either part: they turn into brackets
    // in the description and ? in the pattern.
    const char* fltk;
  };
  // FLTK shows a filter as "description(pattern)", the pattern read back from its first
  // parenthesis; its reader takes a backslash as an escape.
  const Caso casos[] = {
      {"solo todos los archivos", "Todos los archivos (*.*)|*.*", "Todos los archivos \t*"},
      {"el catalogo de dos tipos", "Todos los archivos (*.*)|*.*|(*.doc) Word.Document.8|*.doc|(*.txt) txtfile|*.txt",
       "Todos los archivos \t*\nWord.Document.8 \t*.doc\ntxtfile \t*.txt"},
      {"una extension de varias partes", "(*.tar.gz) tgzfile|*.tar.gz", "tgzfile \t*.tar.gz"},
      {"una descripcion que no copia su patron queda entera", "Texto|*.txt", "Texto \t*.txt"},
      {"la copia en medio de la descripcion", "Texto (*.txt) plano|*.txt", "Texto plano \t*.txt"},
      {"una descripcion que solo es la copia", "(*.doc)|*.doc", "\t*.doc"},
      {"solo la copia del propio patron sale", "(*.doc) Word|*.txt", "[*.doc] Word \t*.txt"},
      {"otros parentesis se ven como corchetes", "(*.x) tipo (viejo)|*.x", "tipo [viejo] \t*.x"},
      {"los comodines siguen siendolo", "(*.a?c) x|*.a?c", "x \t*.a?c"},
      {"la sintaxis propia de FLTK se cita para el comparador y otra vez para el lector", "(*.a{1},[2]) x|*.a{1},[2]",
       "x \t*.a\\\\{1\\\\}\\\\,\\\\[2\\\\]"},
      {"una barra invertida", "(*.a\\b) tipo\\x|*.a\\b", "tipo\\\\x \t*.a\\\\\\\\b"},
      {"un parentesis del patron es cualquier caracter", "(*.a(1)) x|*.a(1)", "x \t*.a?1?"},
      {"un tabulador no parte la descripcion", "(*.x) tipo\tcon\ntab|*.x", "tipo con tab \t*.x"},
      {"una descripcion sin patron se omite", "Todos los archivos (*.*)|*.*|(*.x) suelto", "Todos los archivos \t*"},
      {"vacio", "", ""},
  };
  for (const auto& caso : casos) EXPECT_EQ(FiltroFltk(caso.filtro), caso.fltk) << caso.nombre;
}

}  // namespace
}  // namespace pelorin
