// The name a desktop entry is listed by: its Name in the user's language, looked for in the
// locale of LC_ALL, LC_MESSAGES or LANG as the Desktop Entry rules fall back, else none.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "helpers/carpeta_de_escritorio.h"
#include "xdg/archivo_ini.h"
#include "xdg/entrada_de_escritorio.h"
#include "xdg/idioma.h"

namespace pelorin::prueba {
namespace {

// Every localized Name a Serbian user's fallbacks pass through, and the untranslated one.
constexpr const char* kSerbio =
    "Name=Sin traducir\nName[sr_RS@latin]=pais y modificador\nName[sr_RS]=pais\nName[sr@latin]=lengua y "
    "modificador\nName[sr]=lengua\n";

// Reads one entry made of a fixed Exec line followed by claves, with entorno standing in for the
// process's environment, and returns the name it is listed by. As claves comes last, a case can
// open another group there and leave Exec where it was. The command is copied out only when
// comando is not null.
std::string NombreCon(const std::map<std::string, std::string>& entorno, const std::string& claves,
                      std::string* comando = nullptr) {
  // A variable missing from the map gives nullptr, as getenv would, while one set to nothing gives
  // an empty string, so a case can tell the two apart. The pointer belongs to the map's own
  // string, which outlives the call because entorno is held by reference.
  const auto idioma = xdg::Idioma::DelEntorno([&](const char* nombre) -> const char* {
    const auto valor = entorno.find(nombre);
    return valor == entorno.end() ? nullptr : valor->second.c_str();
  });
  const std::optional<xdg::Texto> texto(xdg::Texto(Entrada("Exec=programa --title %c %f\n" + claves)));
  auto entrada = xdg::LeerEntrada("/prueba/programa.desktop", texto, "programa.desktop", idioma);
  // An entry without a name must still be usable, so this holds for the cases that expect none
  // too. It can't be an ASSERT, which returns void from the function it stands in.
  EXPECT_TRUE(entrada.usable);
  if (comando != nullptr) *comando = entrada.comando;
  return entrada.nombre;
}

// Works on its own copy, so kSerbio stays whole for the next case. The line must be there:
// otherwise find gives npos and erase throws std::out_of_range, so a mistyped key fails the test
// instead of quietly staying in. Pass the line with its newline, or a blank one is left behind.
std::string Quitar(std::string claves, const std::string& linea) {
  return claves.erase(claves.find(linea), linea.size());
}

TEST(NombreDeEntrada, ElIdiomaDelUsuarioYSusAlternativas) {
  // Leaves only Name and Name[sr]. One case below uses it as it is, and the next takes Name[sr]
  // out as well to reach the untranslated name.
  const std::string sin_pais_ni_modificador =
      Quitar(Quitar(Quitar(kSerbio, "Name[sr_RS@latin]=pais y modificador\n"), "Name[sr_RS]=pais\n"),
             "Name[sr@latin]=lengua y modificador\n");
  // The first five cases go down the fallbacks by removing the keys that won before: with
  // sr_RS@latin gone, "pais" answers, and with sr_RS gone too, sr@latin does.
  const struct {
    const char* nombre;
    std::map<std::string, std::string> entorno;
    std::string claves;
    const char* esperado;
  } casos[] = {
      {"lang_COUNTRY@MODIFIER", {{"LANG", "sr_RS.UTF-8@latin"}}, kSerbio, "pais y modificador"},
      {"then lang_COUNTRY",
       {{"LANG", "sr_RS.UTF-8@latin"}},
       Quitar(kSerbio, "Name[sr_RS@latin]=pais y modificador\n"),
       "pais"},
      {"then lang@MODIFIER",
       {{"LANG", "sr_RS@latin"}},
       Quitar(Quitar(kSerbio, "Name[sr_RS@latin]=pais y modificador\n"), "Name[sr_RS]=pais\n"),
       "lengua y modificador"},
      {"then lang", {{"LANG", "sr_RS@latin"}}, sin_pais_ni_modificador, "lengua"},
      {"then the untranslated key",
       {{"LANG", "sr_RS@latin"}},
       Quitar(sin_pais_ni_modificador, "Name[sr]=lengua\n"),
       "Sin traducir"},
      {"no modifier: no key with one", {{"LANG", "sr_RS"}}, Quitar(kSerbio, "Name[sr_RS]=pais\n"), "lengua"},
      {"no country: no key with one", {{"LANG", "sr@latin"}}, kSerbio, "lengua y modificador"},
      {"lang alone", {{"LANG", "sr"}}, kSerbio, "lengua"},
      {"another language: untranslated", {{"LANG", "es_ES.UTF-8"}}, kSerbio, "Sin traducir"},
      {"LC_ALL before LC_MESSAGES and LANG",
       {{"LC_ALL", "sr_RS"}, {"LC_MESSAGES", "sr"}, {"LANG", "es_ES"}},
       kSerbio,
       "pais"},
      {"LC_MESSAGES before LANG", {{"LC_MESSAGES", "sr@latin"}, {"LANG", "sr_RS"}}, kSerbio, "lengua y modificador"},
      {"an empty LC_ALL is unset", {{"LC_ALL", ""}, {"LANG", "sr"}}, kSerbio, "lengua"},
      {"no locale at all", {}, kSerbio, "Sin traducir"},
      {"C.UTF-8 is untranslated", {{"LANG", "C.UTF-8"}}, "Name=Sin traducir\nName[C]=ce\n", "Sin traducir"},
      {"a key's encoding is not matched",
       {{"LANG", "de_DE.UTF-8"}},
       "Name=Sin traducir\nName[de_DE.UTF-8]=Deutsch\n",
       "Deutsch"},
      {"an unusable translation gives way to the next",
       {{"LANG", "es_ES.UTF-8"}},
       "Name=Sin traducir\nName[es_ES]=  \nName[es]=Español\n",
       "Español"},
      {"blanks around a name are dropped", {{"LANG", "es_ES"}}, "Name=\\s Editor\\t \n", "Editor"},
      {"a control character is unusable", {{"LANG", "es_ES"}}, "Name=Uno\\nDos\n", ""},
      {"and so is text that is no UTF-8", {{"LANG", "es_ES"}}, "Name=Caf\xe9\n", ""},
      {"and a C1 control", {{"LANG", "es_ES"}}, "Name=a\xc2\x85z\n", ""},
      {"a blank name is none", {{"LANG", "es_ES"}}, "Name=\n", ""},
      {"no Name at all", {{"LANG", "es_ES"}}, "", ""},
      {"UTF-8 names stay", {{"LANG", "ja_JP.UTF-8"}}, "Name=Editor\nName[ja]=テキスト ✎\n", "テキスト ✎"},
      {"a Name of another group is not the entry's",
       {{"LANG", "es_ES"}},
       "[Desktop Action nueva]\nName=Ventana nueva\n",
       ""},
  };
  for (const auto& caso : casos) {
    // Names the case in any failure, including that of the check inside NombreCon, which doesn't
    // know which case it is running.
    SCOPED_TRACE(caso.nombre);
    EXPECT_EQ(NombreCon(caso.entorno, caso.claves), caso.esperado);
  }
}

// %c is the name the entry is listed by: its id when it has none.
TEST(NombreDeEntrada, ElCodigoCEsElNombreOElId) {
  std::string comando;
  // With no Name[es_ES], the name comes from Name[es]. Its blanks make %c come out quoted, as a
  // single argument.
  NombreCon({{"LANG", "es_ES"}}, "Name=Editor\nName[es]=Editor de textos\n", &comando);
  EXPECT_EQ(comando, "programa --title \"Editor de textos\" \"%1\"");
  // Overwrites the previous command. The blank Name leaves %c with the id, programa.desktop
  // without its suffix, which has no blanks and goes unquoted.
  NombreCon({{"LANG", "es_ES"}}, "Name=\n", &comando);
  EXPECT_EQ(comando, "programa --title programa \"%1\"");
}

}  // namespace
}  // namespace pelorin::prueba
