// shared-mime-info's subclasses: a type's ancestors, read only for the types asked.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "xdg/alias_de_tipos.h"
#include "xdg/subclases.h"

namespace pelorin::prueba {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Every type but inode/* ends in octet-stream, whoever else names it; a parent named by an alias
// is its type. Only the lines of the types asked are read; Comprobar reads them all.
TEST(Subclases, AncestrosDelMasCercanoAlMasLejano) {
  xdg::AliasDeTipos alias;
  alias.Agregar("application/x-viejo application/x-d\ntext/x-viejo text/x-c\n", "aliases");
  xdg::Subclases subclases(alias);
  subclases.Agregar(
      "application/x-a application/x-b\n"
      "application/x-a text/x-viejo\n"
      "application/x-b application/x-viejo\n"
      "application/x-d application/x-a\n"
      "application/x-d application/octet-stream\n"
      "sin-padre\n"
      "inode/x-montaje inode/directory\n"
      "application/x-b text/x-c con-blanco\n"
      "image/x-crlf image/png\r\n",
      "subclasses");
  const struct {
    const char* tipo;
    std::vector<std::string> ancestros;
  } casos[] = {
      {"Application/X-A", {"application/x-b", "text/x-c", "application/x-d", "text/plain", "application/octet-stream"}},
      {"text/plain", {"application/octet-stream"}},
      {"image/png", {"application/octet-stream"}},
      {"application/octet-stream", {}},
      {"inode/x-montaje", {"inode/directory"}},
      {"inode/directory", {}},
      {"image/x-crlf", {"image/png", "application/octet-stream"}},
  };
  testing::internal::CaptureStderr();
  for (const auto& caso : casos) EXPECT_EQ(subclases.Ancestros(caso.tipo), caso.ancestros) << caso.tipo;
  const std::string leidas = testing::internal::GetCapturedStderr();
  EXPECT_THAT(leidas, HasSubstr("subclasses:8"));
  EXPECT_THAT(leidas, Not(HasSubstr("subclasses:6")));
  testing::internal::CaptureStderr();
  subclases.Comprobar();
  EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("subclasses:6"));
}

}  // namespace
}  // namespace pelorin::prueba
