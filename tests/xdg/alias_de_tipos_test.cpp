// shared-mime-info's aliases, read a type at a time or indexed whole.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "xdg/alias_de_tipos.h"

namespace pelorin::prueba {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::UnorderedElementsAre;

// The more important file's line for an alias wins; a bad line is skipped with its place. Asked
// one type at a time, only that type's lines are read; indexed, as the catalog does, every line
// is, and both answer alike.
TEST(Alias, SeLeenLineaALineaYGanaLaCarpetaMasImportante) {
  xdg::AliasDeTipos alias;
  alias.Agregar("application/x-gzip application/x-propio\n", "usuario");
  alias.Agregar(
      "# comentario\n"
      "application/x-gzip application/gzip\n"
      "text/xml application/xml\r\n"
      "application/x-xml application/xml\n"
      "sin-barra application/xml\n"
      "text/x-solo\n"
      "text/x-tres text/a text/b\n"
      "text/x-mismo TEXT/X-MISMO\n"
      " text/x-blanco text/plain\n",
      "sistema");
  const struct {
    const char* tipo;
    const char* canonico;
  } casos[] = {
      {"application/x-gzip", "application/x-propio"},
      {"Text/XML", "application/xml"},
      {"application/xml", "application/xml"},
      {"text/x-mismo", "text/x-mismo"},
      {"text/plain", "text/plain"},
      {"text/x-tres", "text/x-tres"},
  };
  const auto comprobar = [&] {
    for (const auto& caso : casos) EXPECT_EQ(alias.Canonico(caso.tipo), caso.canonico) << caso.tipo;
    EXPECT_THAT(alias.AliasDe("Application/XML"), UnorderedElementsAre("text/xml", "application/x-xml"));
    EXPECT_THAT(alias.AliasDe("application/gzip"), ElementsAre());
  };
  testing::internal::CaptureStderr();
  comprobar();
  const std::string leidas = testing::internal::GetCapturedStderr();
  EXPECT_THAT(leidas, HasSubstr("sistema:7"));
  EXPECT_THAT(leidas, Not(HasSubstr("sistema:6")));
  testing::internal::CaptureStderr();
  alias.Indexar();
  const std::string avisos = testing::internal::GetCapturedStderr();
  for (const char* lugar : {"sistema:5", "sistema:6", "sistema:7", "sistema:9"}) EXPECT_THAT(avisos, HasSubstr(lugar));
  EXPECT_THAT(avisos, Not(HasSubstr("sistema:8")));
  comprobar();
}

}  // namespace
}  // namespace pelorin::prueba
