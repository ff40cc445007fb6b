// Exec lines of desktop entries made into the command lines Pelorin runs: what the word
// splitter reads back must be the entry's own argv.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "launch/expandir_comando.h"
#include "launch/palabras_posix.h"
#include "xdg/comando_de_exec.h"

namespace pelorin::prueba {
namespace {

using xdg::ComandoDeExec;

// A lone %f or %u becomes a quoted "%1" and a lone %F or %U a bare %*, while a list joined to
// other text, as in --files=%F, takes one file. A line is refused when the file would appear
// twice, be the program itself, or share quotes with other text, as in sh -c "cat %f". So is one
// with %%1 or %%*, which would leave a literal that reads as the file's own mark.
TEST(Exec, SeConvierteEnUnaLineaQueElSeparadorLeeIgual) {
  // A space, both kinds of quote and a backslash: each means something to a POSIX word splitter,
  // so the path comes back as one word only if it was quoted properly.
  const std::string archivo = "/tmp/a b/c'd\"e\\f.txt";
  const struct {
    const char* nombre;
    // A view with an explicit length can carry a NUL; one made from a plain literal would end
    // there, and the row for the null character would test nothing.
    std::string_view exec;  // string escapes already undone
    // Nothing means the line is refused; palabras is then left empty and is not compared.
    std::optional<std::string> comando;
    std::vector<std::string> palabras;  // with archivo in place of %1
  } casos[] = {
      {"lista de archivos", "mousepad %F", "mousepad %*", {"mousepad", archivo}},
      {"lista de urls",
       "vlc --started-from-file %U",
       "vlc --started-from-file %*",
       {"vlc", "--started-from-file", archivo}},
      {"lista sola entre comillas", "app \"%F\" -x", "app %* -x", {"app", archivo, "-x"}},
      {"lista pegada a otro texto, un archivo", "app --files=%F", "app \"--files=%1\"", {"app", "--files=" + archivo}},
      {"%* literal", "app %%*", std::nullopt, {}},
      {"una lista y un archivo", "app %F %f", std::nullopt, {}},
      {"url de un archivo local", "feh --start-at %u", "feh --start-at \"%1\"", {"feh", "--start-at", archivo}},
      {"programa entre comillas", "\"/opt/Mi App/bin\" %f", "\"/opt/Mi App/bin\" \"%1\"", {"/opt/Mi App/bin", archivo}},
      {"escapes dentro de comillas",
       "sh -c \"echo \\\"\\$x\\\" \\\\ y\" %f",
       "sh -c \"echo \\\"$x\\\" \\\\ y\" \"%1\"",
       {"sh", "-c", "echo \"$x\" \\ y", archivo}},
      {"archivo dentro de un argumento", "app --file=%f", "app \"--file=%1\"", {"app", "--file=" + archivo}},
      {"icono", "app %i %f", "app --icon visor \"%1\"", {"app", "--icon", "visor", archivo}},
      {"nombre traducido", "app --title %c %U", "app --title \"Mi Visor\" %*", {"app", "--title", "Mi Visor", archivo}},
      {"ruta de la entrada",
       "app --entry %k",
       "app --entry \"/usr/share/applications/mi visor.desktop\"",
       {"app", "--entry", "/usr/share/applications/mi visor.desktop"}},
      {"codigos obsoletos", "app %d %D %n %N %v %m %f", "app \"%1\"", {"app", archivo}},
      {"por ciento", "app 100%% %f", "app 100% \"%1\"", {"app", "100%", archivo}},
      {"por ciento antes del archivo", "app %%%f", "app \"%%1\"", {"app", "%" + archivo}},
      {"comilla simple", "app it's", "app \"it's\"", {"app", "it's"}},
      {"sin archivo", "app --nuevo", "app --nuevo", {"app", "--nuevo"}},
      {"codigo desconocido", "app %x", std::nullopt, {}},
      {"por ciento al final", "app %", std::nullopt, {}},
      {"comillas abiertas", "app \"abc", std::nullopt, {}},
      {"%1 literal", "app %%1", std::nullopt, {}},
      {"el archivo como programa", "%f", std::nullopt, {}},
      {"el archivo solo entre comillas", "app \"%f\"", "app \"%1\"", {"app", archivo}},
      {"el archivo en un guion entre comillas", "sh -c \"cat %f\"", std::nullopt, {}},
      {"el archivo junto a un texto entre comillas", "sh -c \"cat \"%f", std::nullopt, {}},
      {"una comilla justo antes del archivo", "app \"x\\\"\"%f", std::nullopt, {}},
      {"dos veces el archivo", "app %f --log=%f", std::nullopt, {}},
      {"un caracter nulo", std::string_view("app \0 %f", 9), std::nullopt, {}},
      {"vacio", "  ", std::nullopt, {}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    std::string motivo;
    // The braces hold what %c, %i and %k stand for: name, icon and the entry's path. The name and
    // the path contain a space, so they must come out quoted; the icon becomes two words, --icon
    // visor.
    const auto comando =
        ComandoDeExec(caso.exec, {"Mi Visor", "visor", "/usr/share/applications/mi visor.desktop"}, motivo);
    EXPECT_EQ(comando, caso.comando);
    if (!comando) {
      EXPECT_FALSE(motivo.empty());
      continue;
    }
    // Comparing the whole vector also catches a word split or joined wrongly. For example, app
    // %%%f gives "%%1", where only the last two characters are the mark, so the second word is a %
    // followed by the path.
    EXPECT_EQ(SepararPalabrasPosix(ExpandirComando(*comando, archivo, Convencion::Posix)), caso.palabras);
  }
}

// Without an icon, %i goes entirely: neither --icon nor an empty word may reach the program.
TEST(Exec, SinIconoNoDejaArgumentos) {
  std::string motivo;
  EXPECT_EQ(ComandoDeExec("app %i %f", {"App", "", "/x.desktop"}, motivo), "app \"%1\"");
}

// A NUL the entry's name brings in must not stand for the file either.
TEST(Exec, UnNombreConUnNuloNoSeUsa) {
  std::string motivo;
  // The length 8 keeps the NUL and what follows it; without it the name would be just "Mi".
  EXPECT_EQ(ComandoDeExec("app --title %c", {std::string("Mi\0Visor", 8), "", "/x.desktop"}, motivo), std::nullopt);
  EXPECT_FALSE(motivo.empty());
}

}  // namespace
}  // namespace pelorin::prueba
