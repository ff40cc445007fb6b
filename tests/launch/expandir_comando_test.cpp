#include "launch/expandir_comando.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "launch/argumentos_windows.h"
#include "launch/palabras_posix.h"

namespace pelorin {
namespace {

using Argumentos = std::vector<std::string>;

TEST(Reemplazar, CadaAparicionSinMirarMayusculas) {
  struct Caso {
    const char* nombre;
    const char* texto;
    const char* buscado;
    const char* nuevo;
    const char* esperado;
  };
  const Caso casos[] = {
      {"cada aparicion", "aXbxc", "x", "-", "a-b-c"},
      {"nuevo igual salvo mayusculas", "abc", "b", "B", "abc"},
      {"igual salvo mayusculas, al reves", "aBc", "b", "b", "aBc"},
      {"lo de fuera conserva sus mayusculas", "Hola MUNDO mundo Mundos", "mundo", "x", "Hola x x xs"},
      {"letras de dos bytes", "Canción CANCIÓN", "canción", "c", "c c"},
      {"no busca dentro de lo insertado", "aa", "a", "aa", "aaaa"},
      {"nuevo contiene buscado", "%1", "%1", "C:\\%1", "C:\\%1"},
      {"sin apariciones", "abc", "z", "-", "abc"},
      {"al principio y al final", "xax", "x", "yy", "yyayy"},
      {"buscado vacio", "abc", "", "-", "abc"},
  };
  for (const auto& caso : casos)
    EXPECT_EQ(Reemplazar(caso.texto, caso.buscado, caso.nuevo), caso.esperado) << caso.nombre;
}

// One expansion: the command text it gives, and the arguments the platform reads from that text.
struct Caso {
  const char* nombre;
  const char* comando;
  const char* archivo;
  const char* texto;
  Argumentos argumentos;
};

TEST(ExpandirComando, Windows) {
  const Caso casos[] = {
      {"sin comillas", "notepad.exe %1", "C:\\a.txt", "notepad.exe C:\\a.txt", {"notepad.exe", "C:\\a.txt"}},
      {"forma entre comillas sin blancos",
       "\"C:\\Prog\\app.exe\" \"%1\"",
       "C:\\a.txt",
       "\"C:\\Prog\\app.exe\" C:\\a.txt",
       {"C:\\Prog\\app.exe", "C:\\a.txt"}},
      {"forma entre comillas con blancos",
       "\"C:\\Prog\\app.exe\" \"%1\"",
       "C:\\My Files\\a.txt",
       "\"C:\\Prog\\app.exe\" \"C:\\My Files\\a.txt\"",
       {"C:\\Prog\\app.exe", "C:\\My Files\\a.txt"}},
      {"solo la forma entre comillas",
       "app.exe \"%1\" %1",
       "C:\\a.txt",
       "app.exe C:\\a.txt %1",
       {"app.exe", "C:\\a.txt", "%1"}},
      {"sin %1", "app.exe /x", "C:\\a.txt", "app.exe /x", {"app.exe", "/x"}},
      {"%1 en el archivo", "app.exe %1", "C:\\100%1.txt", "app.exe C:\\100%1.txt", {"app.exe", "C:\\100%1.txt"}},
      {"%1 en el archivo, dos veces",
       "app.exe %1 %1",
       "C:\\a %1",
       "app.exe \"C:\\a %1\" \"C:\\a %1\"",
       {"app.exe", "C:\\a %1", "C:\\a %1"}},
      {"blancos",
       "app.exe %1",
       "C:\\My Files\\a.txt",
       "app.exe \"C:\\My Files\\a.txt\"",
       {"app.exe", "C:\\My Files\\a.txt"}},
      {"tabulador", "app.exe %1", "C:\\a\tb.txt", "app.exe \"C:\\a\tb.txt\"", {"app.exe", "C:\\a\tb.txt"}},
      {"comillas dobles",
       "app.exe %1",
       "di \"hola\".txt",
       "app.exe \"di \\\"hola\\\".txt\"",
       {"app.exe", "di \"hola\".txt"}},
      {"barra ante comilla", "app.exe %1", "a\\\"b", "app.exe \"a\\\\\\\"b\"", {"app.exe", "a\\\"b"}},
      {"comilla simple", "app.exe %1", "it's.txt", "app.exe it's.txt", {"app.exe", "it's.txt"}},
      {"barras sin comillas", "app.exe %1", "C:\\dir\\\\a", "app.exe C:\\dir\\\\a", {"app.exe", "C:\\dir\\\\a"}},
      {"barra final", "app.exe %1", "C:\\dir\\", "app.exe C:\\dir\\", {"app.exe", "C:\\dir\\"}},
      {"barra final entre comillas puestas",
       "app.exe %1 /x",
       "C:\\My Dir\\",
       "app.exe \"C:\\My Dir\\\\\" /x",
       {"app.exe", "C:\\My Dir\\", "/x"}},
      {"barra final ante una comilla de la orden",
       "app.exe %1\"x\"",
       "C:\\dir\\",
       "app.exe C:\\dir\\\\\"x\"",
       {"app.exe", "C:\\dir\\x"}},
      {"pegado a otro texto",
       "app.exe --file=%1",
       "C:\\My Files\\a.txt",
       "app.exe --file=\"C:\\My Files\\a.txt\"",
       {"app.exe", "--file=C:\\My Files\\a.txt"}},
      {"dentro de comillas de la orden",
       "app.exe \"--file=%1\"",
       "C:\\My Files\\a.txt",
       "app.exe \"--file=C:\\My Files\\a.txt\"",
       {"app.exe", "--file=C:\\My Files\\a.txt"}},
      {"comilla dentro de comillas de la orden",
       "app.exe \"--file=%1\"",
       "a\"b",
       "app.exe \"--file=a\\\"b\"",
       {"app.exe", "--file=a\"b"}},
      {"barra final dentro de comillas de la orden",
       "app.exe \"--file=%1\"",
       "C:\\dir\\",
       "app.exe \"--file=C:\\dir\\\\\"",
       {"app.exe", "--file=C:\\dir\\"}},
      {"barra final dentro de comillas, sin comilla detras",
       "app.exe \"%1 x\"",
       "C:\\dir\\",
       "app.exe \"C:\\dir\\ x\"",
       {"app.exe", "C:\\dir\\ x"}},
      {"varios %1, cada uno en su sitio",
       "app.exe %1 --otra=%1 \"%1 x\"",
       "a b",
       "app.exe \"a b\" --otra=\"a b\" \"a b x\"",
       {"app.exe", "a b", "--otra=a b", "a b x"}},
      {"tras el cierre de una comilla",
       "app.exe \"--file=\"%1",
       "a b",
       "app.exe \"--file=a b\"",
       {"app.exe", "--file=a b"}},
      {"tras el cierre, con barra doblada",
       "app.exe \"C:\\dir\\\\\"%1",
       "a b",
       "app.exe \"C:\\dir\\a b\"",
       {"app.exe", "C:\\dir\\a b"}},
      {"ante la apertura de una comilla", "app.exe %1\"-x y\"", "a b", "app.exe \"a b-x y\"", {"app.exe", "a b-x y"}},
      {"tras barras de la orden",
       "app.exe C:\\dir\\%1",
       "a b",
       "app.exe C:\\dir\\\\\"a b\"",
       {"app.exe", "C:\\dir\\a b"}},
      {"como programa",
       "\"%1\" /x",
       "C:\\My Tools\\run.exe",
       "\"C:\\My Tools\\run.exe\" /x",
       {"C:\\My Tools\\run.exe", "/x"}},
      {"como programa sin blancos", "%1 /x", "C:\\run.exe", "C:\\run.exe /x", {"C:\\run.exe", "/x"}},
      {"archivo vacio", "app.exe %1 /x", "", "app.exe \"\" /x", {"app.exe", "", "/x"}},
      {"como programa, archivo vacio", "%1 /x", "", "\"\" /x", {"", "/x"}},
  };
  for (const auto& caso : casos) {
    const std::string texto = ExpandirComando(caso.comando, caso.archivo, Convencion::Windows);
    EXPECT_EQ(texto, caso.texto) << caso.nombre;
    EXPECT_EQ(SepararArgumentosWindows(texto), caso.argumentos) << caso.nombre;
  }
}

TEST(ExpandirComando, Posix) {
  const Caso casos[] = {
      {"sin comillas", "gedit %1", "/a.txt", "gedit /a.txt", {"gedit", "/a.txt"}},
      {"forma entre comillas sin blancos",
       "\"/opt/app\" \"%1\"",
       "/a.txt",
       "\"/opt/app\" /a.txt",
       {"/opt/app", "/a.txt"}},
      {"forma entre comillas con blancos",
       "\"/opt/app\" \"%1\"",
       "/My Files/a.txt",
       "\"/opt/app\" '/My Files/a.txt'",
       {"/opt/app", "/My Files/a.txt"}},
      {"solo la forma entre comillas", "app \"%1\" %1", "/a.txt", "app /a.txt %1", {"app", "/a.txt", "%1"}},
      {"sin %1", "app -x", "/a.txt", "app -x", {"app", "-x"}},
      {"%1 en el archivo", "app %1", "/100%1.txt", "app /100%1.txt", {"app", "/100%1.txt"}},
      {"blancos", "app %1", "/My Files/a.txt", "app '/My Files/a.txt'", {"app", "/My Files/a.txt"}},
      {"tabulador", "app %1", "/a\tb", "app '/a\tb'", {"app", "/a\tb"}},
      {"comilla simple", "app %1", "/it's.txt", "app '/it'\\''s.txt'", {"app", "/it's.txt"}},
      {"comillas dobles", "app %1", "/di \"hola\"", "app '/di \"hola\"'", {"app", "/di \"hola\""}},
      {"barra inversa", "app %1", "/a\\b", "app '/a\\b'", {"app", "/a\\b"}},
      {"barra final", "app %1 -x", "/dir\\", "app '/dir\\' -x", {"app", "/dir\\", "-x"}},
      {"nada se expande",
       "app %1",
       "/$HOME/*;|&>`id`~(x).txt",
       "app /$HOME/*;|&>`id`~(x).txt",
       {"app", "/$HOME/*;|&>`id`~(x).txt"}},
      {"pegado a otro texto",
       "app --file=%1",
       "/My Files/a",
       "app --file='/My Files/a'",
       {"app", "--file=/My Files/a"}},
      {"dentro de comillas dobles",
       "app \"--file=%1\"",
       "/a \"b\" \\c $d `e`",
       "app \"--file=/a \\\"b\\\" \\\\c $d `e`\"",
       {"app", "--file=/a \"b\" \\c $d `e`"}},
      {"barra final dentro de comillas dobles",
       "app \"--file=%1\"",
       "/dir\\",
       "app \"--file=/dir\\\\\"",
       {"app", "--file=/dir\\"}},
      {"dentro de comillas simples", "app '%1'", "/it's a.txt", "app '/it'\\''s a.txt'", {"app", "/it's a.txt"}},
      {"comillas simples no escapan lo demas",
       "app '%1'",
       "/a \"b\" \\c",
       "app '/a \"b\" \\c'",
       {"app", "/a \"b\" \\c"}},
      {"varios %1, cada uno en su sitio",
       "app %1 --otra=%1 '%1' \"%1 \"",
       "/a b",
       "app '/a b' --otra='/a b' '/a b' \"/a b \"",
       {"app", "/a b", "--otra=/a b", "/a b", "/a b "}},
      {"como programa", "\"%1\" -x", "/My Tools/run", "'/My Tools/run' -x", {"/My Tools/run", "-x"}},
      {"tras una barra", "app \\%1", "/a b", "app '/a b'", {"app", "/a b"}},
      {"tras una barra entre comillas dobles", "app \"\\%1\"", "$x", "app \"\\\\$x\"", {"app", "\\$x"}},
      {"archivo vacio", "app %1 -x", "", "app '' -x", {"app", "", "-x"}},
  };
  for (const auto& caso : casos) {
    const std::string texto = ExpandirComando(caso.comando, caso.archivo, Convencion::Posix);
    EXPECT_EQ(texto, caso.texto) << caso.nombre;
    EXPECT_EQ(SepararPalabrasPosix(texto), std::optional<Argumentos>(caso.argumentos)) << caso.nombre;
  }
}

// Every awkward file, put into every kind of place, comes out as exactly its argument. <F> in an
// expected argument stands for the file.
struct Plantilla {
  const char* comando;
  Argumentos argumentos;
};

Argumentos Esperados(const Plantilla& plantilla, const std::string& archivo) {
  Argumentos esperados;
  for (const auto& argumento : plantilla.argumentos) esperados.push_back(Reemplazar(argumento, "<F>", archivo));
  return esperados;
}

TEST(ExpandirComando, WindowsCualquierArchivoEsSuArgumento) {
  const Plantilla plantillas[] = {
      {"app.exe %1 x", {"app.exe", "<F>", "x"}},
      {"app.exe \"%1\" x", {"app.exe", "<F>", "x"}},
      {"app.exe --f=%1 x", {"app.exe", "--f=<F>", "x"}},
      {"app.exe \"--f=%1\" x", {"app.exe", "--f=<F>", "x"}},
      {"app.exe \"a b\"%1 x", {"app.exe", "a b<F>", "x"}},
      {"app.exe \"a\\\\\"%1 x", {"app.exe", "a\\<F>", "x"}},
      {"app.exe %1\"c d\" x", {"app.exe", "<F>c d", "x"}},
      {"app.exe %1\"\" x", {"app.exe", "<F>", "x"}},
      {"app.exe \"a b\"%1\"c d\" x", {"app.exe", "a b<F>c d", "x"}},
      {"app.exe \\\\%1\\\\\"x\"", {"app.exe", "\\\\<F>\\x"}},
      {"app.exe \"\\\\%1\\\\\"", {"app.exe", "\\\\<F>\\"}},
      {"app.exe %1%1 \"%1 %1\"", {"app.exe", "<F><F>", "<F> <F>"}},
  };
  const std::string archivos[] = {
      "",    "a",     "a b",   "a\tb", "\"",          "a\"b", "\"a b\"", "\\",
      "a\\", "a b\\", "a\\\\", "\\\"", "a\\\" b\\\\", "%1",   "' '",
  };
  for (const auto& plantilla : plantillas) {
    for (const auto& archivo : archivos) {
      const std::string texto = ExpandirComando(plantilla.comando, archivo, Convencion::Windows);
      EXPECT_EQ(SepararArgumentosWindows(texto), Esperados(plantilla, archivo))
          << plantilla.comando << " with [" << archivo << "] gives " << texto;
    }
  }
}

TEST(ExpandirComando, PosixCualquierArchivoEsSuArgumento) {
  const Plantilla plantillas[] = {
      {"app %1 x", {"app", "<F>", "x"}},
      {"app \"%1\" x", {"app", "<F>", "x"}},
      {"app --f=%1 x", {"app", "--f=<F>", "x"}},
      {"app \"--f=%1\" x", {"app", "--f=<F>", "x"}},
      {"app '--f=%1' x", {"app", "--f=<F>", "x"}},
      {"app 'a b'%1\"c d\" x", {"app", "a b<F>c d", "x"}},
      {"app \\%1 x", {"app", "<F>", "x"}},
      {"app \"\\%1\\\\\" x", {"app", "\\<F>\\", "x"}},
      {"app %1%1 '%1 %1'", {"app", "<F><F>", "<F> <F>"}},
  };
  const std::string archivos[] = {
      "", "a", "a b", "\t", "'", "''", "\"", "\\", "a\\", "\\\\\"", "$HOME", "`id`", "a'b\"c\\d e", "%1", "*;|",
  };
  for (const auto& plantilla : plantillas) {
    for (const auto& archivo : archivos) {
      const std::string texto = ExpandirComando(plantilla.comando, archivo, Convencion::Posix);
      EXPECT_EQ(SepararPalabrasPosix(texto), std::optional<Argumentos>(Esperados(plantilla, archivo)))
          << plantilla.comando << " with [" << archivo << "] gives " << texto;
    }
  }
}

// %* takes every file, each one argument in order; text joined to the marker goes with the first
// file before it and the last after it. <1> and <2> stand for the files.
TEST(ExpandirComando, PosixTodosLosArchivosDondeEstaElMarcador) {
  const Plantilla plantillas[] = {
      {"app %*", {"app", "<1>", "<2>"}},
      {"app \"%*\" -x", {"app", "<1>", "<2>", "-x"}},
      {"app '%*' -x", {"app", "<1>", "<2>", "-x"}},
      {"app --f=%*:z -x", {"app", "--f=<1>", "<2>:z", "-x"}},
      {"app \"--f=%*:z\" -x", {"app", "--f=<1>", "<2>:z", "-x"}},
      {"app '--f=%*:z' -x", {"app", "--f=<1>", "<2>:z", "-x"}},
      {"app \\%* -x", {"app", "<1>", "<2>", "-x"}},
      {"app \"\\%*\"", {"app", "\\<1>", "<2>"}},
      {"app %1 %*", {"app", "<1>", "<1>", "<2>"}},
      {"app \"%1\" %* %1", {"app", "<1>", "<1>", "<2>", "%1"}},
      {"app %* \"%*\"", {"app", "%*", "<1>", "<2>"}},
      {"app -x", {"app", "-x"}},
  };
  const std::string archivos[] = {
      "", "a", "a b", "'", "\"", "\\", "a\\", "$HOME", "a'b\"c\\d e", "%1", "%*",
  };
  for (const auto& plantilla : plantillas) {
    for (const auto& primero : archivos) {
      for (const auto& segundo : archivos) {
        const std::string_view dos[] = {primero, segundo};
        const std::string texto = ExpandirComandoConLosArchivos(plantilla.comando, dos);
        Argumentos esperados;
        for (const auto& argumento : plantilla.argumentos)
          esperados.push_back(Reemplazar(Reemplazar(argumento, "<1>", primero), "<2>", segundo));
        EXPECT_EQ(SepararPalabrasPosix(texto), std::optional<Argumentos>(esperados))
            << plantilla.comando << " with [" << primero << "] [" << segundo << "] gives " << texto;
      }
    }
  }
}

TEST(ExpandirComando, ElMarcadorDeLaListaEsSoloDePosix) {
  EXPECT_TRUE(TomaLosArchivos("editor %*", Convencion::Posix));
  EXPECT_FALSE(TomaLosArchivos("editor \"%1\"", Convencion::Posix));
  EXPECT_FALSE(TomaLosArchivos("app.exe %*", Convencion::Windows));
  // One file where %* stands under POSIX; a Windows command keeps it as its text.
  EXPECT_EQ(ExpandirComando("editor %* -x", "/a b", Convencion::Posix), "editor '/a b' -x");
  EXPECT_EQ(ExpandirComando("app.exe %* %1", "C:\\a b", Convencion::Windows), "app.exe %* \"C:\\a b\"");
  const std::string_view tres[] = {"/a", "/b c", "/d"};
  EXPECT_EQ(ExpandirComandoConLosArchivos("editor %*", tres), "editor /a '/b c' /d");
}

// The shortest of a few runs, so that a pause of the machine does not count.
std::chrono::steady_clock::duration Duracion(const std::string& comando, const std::string& archivo,
                                             Convencion convencion) {
  auto mejor = std::chrono::steady_clock::duration::max();
  for (int i = 0; i < 5; ++i) {
    const auto inicio = std::chrono::steady_clock::now();
    ExpandirComando(comando, archivo, convencion);
    mejor = std::min(mejor, std::chrono::steady_clock::now() - inicio);
  }
  return mejor;
}

// Each %1 costs its file and the command text before it, never a new reading of the line so
// far: four times the %1 take about four times as long, where reading again would take sixteen.
TEST(ExpandirComando, CadaPorcentajeCuestaLoMismo) {
  struct Forma {
    const char* trozo;
    const char* archivo;
    Convencion convencion;
  };
  const Forma formas[] = {
      {" %1", "C:\\My Files\\di \"a\".txt", Convencion::Windows}, {" %1%1", "a b", Convencion::Windows},
      {" \"\\\\%1 x\"", "a\\\"b", Convencion::Windows},           {" %1", "/My Files/it's", Convencion::Posix},
      {" \"-f=%1\\\"", "/a \"b\" \\c", Convencion::Posix},        {" \\%1 '%1'", "/a b", Convencion::Posix},
  };
  constexpr int kPocos = 400;
  for (const auto& forma : formas) {
    std::string pocos = "app";
    for (int i = 0; i < kPocos; ++i) pocos += forma.trozo;
    std::string muchos = "app";
    for (int i = 0; i < 4 * kPocos; ++i) muchos += forma.trozo;
    const auto con_pocos = Duracion(pocos, forma.archivo, forma.convencion);
    const auto con_muchos = Duracion(muchos, forma.archivo, forma.convencion);
    EXPECT_LT(con_muchos, 8 * con_pocos) << forma.trozo << " with [" << forma.archivo << "]";
  }
}

}  // namespace
}  // namespace pelorin
