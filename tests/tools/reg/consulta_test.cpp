#include "tools/reg/consulta.h"

#include <gtest/gtest.h>

namespace pelorin::reg {
namespace {

using namespace std::string_literals;

TEST(EscribirConsulta, UnaLineaPorValorSegunSuTipo) {
  const std::vector<ValorReg> valores = {
      {"", kRegSz, "txtfile\0"s},
      {"e", kRegExpandSz, "%HOME%"},
      {"m", kRegMultiSz, "uno\0dos\0\0"s},
      {"m corta", kRegMultiSz, "a\0"s},
      {"d", kRegDword, "\x2a\x00\x00\x01"s},
      {"q", kRegQword, "\x01\0\0\0\0\0\0\x80"s},
      {"d raro", kRegDword, "\x01"s},
      {"b", kRegBinary, "\x00\xab"s},
      {"propio", 0x1234, "\x0f"s},
  };
  EXPECT_EQ(EscribirConsulta({kHkeyCurrentUser, "a\\b"}, valores, {"hija", "otra"}),
            "HKEY_CURRENT_USER\\a\\b\n"
            "    (Predeterminado)    REG_SZ    txtfile\n"
            "    e    REG_EXPAND_SZ    %HOME%\n"
            "    m    REG_MULTI_SZ    uno\\0dos\n"
            "    m corta    REG_MULTI_SZ    a\n"
            "    d    REG_DWORD    0x100002a\n"
            "    q    REG_QWORD    0x8000000000000001\n"
            "    d raro    REG_DWORD    01\n"
            "    b    REG_BINARY    00AB\n"
            "    propio    0x1234    0F\n"
            "\n"
            "HKEY_CURRENT_USER\\a\\b\\hija\n"
            "HKEY_CURRENT_USER\\a\\b\\otra\n");
}

}  // namespace
}  // namespace pelorin::reg
