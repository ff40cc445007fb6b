#include "platform/fltk/filtro_fltk.h"

#include <gtest/gtest.h>

namespace pelorin {
namespace {

TEST(FiltroFltk, CadaTipoEsUnFiltroYTodosLosArchivosIncluyeLosSinPunto) {
  struct Caso {
    const char* nombre;
    const char* filtro;
    const char* fltk;
  };
  const Caso casos[] = {
      {"solo todos los archivos", "Todos los archivos (*.*)|*.*", "Todos los archivos (*.*)\t*"},
      {"el catalogo de dos tipos",
       "Todos los archivos (*.*)|*.*|(*.doc) Word.Document.8|*.doc|(*.txt) txtfile|*.txt",
       "Todos los archivos (*.*)\t*\n(*.doc) Word.Document.8\t*.doc\n(*.txt) txtfile\t*.txt"},
      {"una extension de varias partes", "(*.tar.gz) tgzfile|*.tar.gz", "(*.tar.gz) tgzfile\t*.tar.gz"},
      {"los comodines siguen siendolo", "(*.a?c) x|*.a?c", "(*.a?c) x\t*.a?c"},
      {"la sintaxis propia de FLTK se cita", "(*.a{1},[2]) x|*.a{1},[2]", "(*.a{1},[2]) x\t*.a\\{1\\}\\,\\[2\\]"},
      {"un tabulador no parte la descripcion", "(*.x) tipo\tcon\ntab|*.x", "(*.x) tipo con tab\t*.x"},
      {"una descripcion sin patron se omite", "Todos los archivos (*.*)|*.*|(*.x) suelto",
       "Todos los archivos (*.*)\t*"},
      {"vacio", "", ""},
  };
  for (const auto& caso : casos) EXPECT_EQ(FiltroFltk(caso.filtro), caso.fltk) << caso.nombre;
}

}  // namespace
}  // namespace pelorin
