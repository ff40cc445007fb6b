#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "launch/argumentos_windows.h"
#include "launch/palabras_posix.h"

namespace pelorin {
namespace {

using Argumentos = std::vector<std::string>;

struct Caso {
  const char* nombre;
  const char* linea;
  std::optional<Argumentos> argumentos;
};

TEST(SepararPalabrasPosix, ComoUnShellSinExpandirNada) {
  const Caso casos[] = {
      {"blancos y tabuladores", "  a  b\tc ", Argumentos{"a", "b", "c"}},
      {"vacia", "", Argumentos{}},
      {"solo blancos", " \t ", Argumentos{}},
      {"comillas simples", "'a b' 'c\"d\\e'", Argumentos{"a b", "c\"d\\e"}},
      {"comillas dobles", "\"a b\" \"c'd\"", Argumentos{"a b", "c'd"}},
      {"barra en comillas dobles", "\"\\\"\\\\\\$\\`\\x\"", Argumentos{"\"\\$`\\x"}},
      {"barra fuera de comillas", "a\\ b \\'c \\\\", Argumentos{"a b", "'c", "\\"}},
      {"partes pegadas", "a'b c'\"d e\"f", Argumentos{"ab cd ef"}},
      {"palabras vacias", "'' \"\" a''", Argumentos{"", "", "a"}},
      {"nada se expande ni hay operadores", "$HOME ~ * a;b | && `id` $(id) >x <y #z",
       Argumentos{"$HOME", "~", "*", "a;b", "|", "&&", "`id`", "$(id)", ">x", "<y", "#z"}},
      {"barra al final", "a\\", Argumentos{"a\\"}},
      {"comilla simple abierta", "a 'b c", std::nullopt},
      {"comilla doble abierta", "a \"b c", std::nullopt},
      {"barra final dentro de comillas dobles", "\"a\\", std::nullopt},
  };
  for (const auto& caso : casos) EXPECT_EQ(SepararPalabrasPosix(caso.linea), caso.argumentos) << caso.nombre;
}

TEST(SepararArgumentosWindows, ReglasDelRuntimeDeC) {
  const Caso casos[] = {
      {"blancos y tabuladores", "  app.exe  a\tb ", Argumentos{"app.exe", "a", "b"}},
      {"vacia", "", Argumentos{}},
      {"programa entre comillas", "\"C:\\Program Files\\a.exe\" x", Argumentos{"C:\\Program Files\\a.exe", "x"}},
      {"programa sin escapes", "\"C:\\a b\\\"c d", Argumentos{"C:\\a b\\c", "d"}},
      {"programa con partes entre comillas", "C:\\\"a b\"\\c.exe x", Argumentos{"C:\\a b\\c.exe", "x"}},
      {"programa vacio", "\"\" x", Argumentos{"", "x"}},
      {"argumento entre comillas", "app \"a b\" c", Argumentos{"app", "a b", "c"}},
      {"partes pegadas", "app a\"b c\"d", Argumentos{"app", "ab cd"}},
      {"argumentos vacios", "app \"\" \"\"", Argumentos{"app", "", ""}},
      {"barras sueltas", "app a\\b\\\\c d\\", Argumentos{"app", "a\\b\\\\c", "d\\"}},
      {"2n barras ante comilla", "app a\\\\\\\\\"b c\"", Argumentos{"app", "a\\\\b c"}},
      {"2n+1 barras ante comilla", "app a\\\\\\\"b c", Argumentos{"app", "a\\\"b", "c"}},
      {"comilla escapada entre comillas", "app \"a\\\" b\"", Argumentos{"app", "a\" b"}},
      {"dos comillas entre comillas", "app \"a\"\"b c\"", Argumentos{"app", "a\"b c"}},
      {"comilla abierta hasta el final", "app \"a b", Argumentos{"app", "a b"}},
      {"sin operadores", "app %1 a&b |c ^d", Argumentos{"app", "%1", "a&b", "|c", "^d"}},
  };
  for (const auto& caso : casos) EXPECT_EQ(SepararArgumentosWindows(caso.linea), caso.argumentos) << caso.nombre;
}

}  // namespace
}  // namespace pelorin
