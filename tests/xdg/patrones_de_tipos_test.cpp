// shared-mime-info's globs2: weights, case, __NOGLOBS__, and a lookup of one extension that
// must answer as the whole index does.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "xdg/patrones_de_tipos.h"

namespace pelorin::prueba {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(PatronesDeTipos, PesoMayusculasYNoglobs) {
  auto patrones = xdg::PatronesDeTipos();
  patrones.Agregar("50:image/x-borrado:__NOGLOBS__\n50:image/x-propio:*.prop\n", "usuario");
  patrones.Agregar(
      "# comentario\n"
      "50:text/plain:*.txt\n"
      "50:text/x-csrc:*.c\n"
      "50:text/x-c++src:*.C:cs\n"
      "40:application/x-baja:*.dup\n"
      "80:application/x-alta:*.dup\n"
      "50:image/x-borrado:*.bor\n"
      "50:text/x-patron:*.[ch]x\n"
      "50:text/x-nombre:Makefile\n"
      "basura sin campos\n"
      "x:text/x-peso:*.peso\n"
      "50:text/x-doble:*.tar.gz\n"
      "50:text/x-enie:*.ñu\n",
      "sistema");
  const struct {
    const char* extension;
    const char* tipo;
  } casos[] = {
      {"txt", "text/plain"},
      {"TXT", "text/plain"},
      {"c", "text/x-csrc"},
      {"C", "text/x-c++src"},
      {"dup", "application/x-alta"},
      {"bor", ""},
      {"prop", "image/x-propio"},
      {"cx", ""},
      {"tar.gz", "text/x-doble"},
      {"peso", ""},
      {"nada", ""},
      {"ÑU", "text/x-enie"},
      {"", ""},
  };
  // One extension is found by scanning the lines, all of them through the index: both agree.
  for (const auto& caso : casos) EXPECT_EQ(patrones.TipoDe(caso.extension), caso.tipo) << caso.extension;
  testing::internal::CaptureStderr();
  auto extensiones = patrones.Extensiones();
  const std::string avisos = testing::internal::GetCapturedStderr();
  EXPECT_THAT(avisos, HasSubstr("sistema:10"));
  EXPECT_THAT(avisos, HasSubstr("sistema:11"));
  for (const auto& caso : casos) EXPECT_EQ(patrones.TipoDe(caso.extension), caso.tipo) << caso.extension;
  std::sort(extensiones.begin(), extensiones.end());
  EXPECT_THAT(extensiones, ElementsAre("c", "dup", "prop", "tar.gz", "txt", "ñu"));
  EXPECT_TRUE(patrones.NombraTipo("Text/Plain"));
  EXPECT_FALSE(patrones.NombraTipo("image/x-borrado"));
}

// File mode looks only at the lines where the extension's "*." glob may stand (or __NOGLOBS__),
// found in the text without splitting it into lines: every line it passes over must be one the
// rules would not take, and the lines it finds still rank by them, as the catalog's index does.
TEST(PatronesDeTipos, LaBusquedaDeUnaExtensionVeSusLineasYNoOtras) {
  auto patrones = xdg::PatronesDeTipos();
  patrones.Agregar("50:text/x-usuario:*.TxT\n50:image/x-fuera:__NOGLOBS__\n60:text/x-cs:*.Cs:cs\n", "usuario");
  patrones.Agregar(
      "50:text/plain:*.txt\n"
      "90:text/x-media:*.txt*\n"  // a pattern, not a simple glob
      "90:text/x-sub:*.atxt\n"    // the extension only as a substring
      "90:text/x-prefijo:*.txtx\n"
      "90:text/x-nombre:a*.txt\n"
      "90:text/*.txt:raro:*.nada\n"  // "*.txt" and "*.nada" outside the glob field
      "90:text/x-cr:*.txt\r\n"       // globs2 keeps the \r: "*.txt\r" is another glob
      "#90:text/x-comentario:*.txt\n"
      "55:text/x-cs-sistema:*.cs\n"
      "50:text/x-mayus:*.CS:cs\n"
      "70:image/x-fuera:*.fue\n"
      "40:image/x-dentro:*.fue\n"
      "99:text/x-exacta:*.txt:cs,x\n"
      "101:text/x-mal:*.mal\n"
      "50:text/x-ultima:*.fin",  // the last line, without its newline
      "sistema");
  const struct {
    const char* extension;
    const char* tipo;
  } casos[] = {
      // The case-sensitive *.txt of weight 99 wins for its own case only; otherwise the user's
      // *.TxT ties with the system's *.txt and wins as the more important folder.
      {"txt", "text/x-exacta"},
      {"TXT", "text/x-usuario"},
      {"Txt", "text/x-usuario"},
      {"atxt", "text/x-sub"},
      {"txtx", "text/x-prefijo"},
      {"cs", "text/x-cs-sistema"},
      {"Cs", "text/x-cs"},
      {"CS", "text/x-cs-sistema"},
      {"fue", "image/x-dentro"},
      {"mal", ""},
      {"fin", "text/x-ultima"},
      {"FIN", "text/x-ultima"},
      {"nada", ""},
      {"tx", ""},
      {"txt\r", "text/x-cr"},
  };
  testing::internal::CaptureStderr();
  for (const auto& caso : casos) EXPECT_EQ(patrones.TipoDe(caso.extension), caso.tipo) << caso.extension;
  // Only the bad line of an extension asked for warns, with its own number.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "pelorin: sistema:14: línea de globs2 no válida; se ignora\n");
  testing::internal::CaptureStderr();
  patrones.Extensiones();
  testing::internal::GetCapturedStderr();
  for (const auto& caso : casos) EXPECT_EQ(patrones.TipoDe(caso.extension), caso.tipo) << caso.extension;
}

}  // namespace
}  // namespace pelorin::prueba
