// FLTK 1.3 reads its global options the first time a widget asks for one, from
// /etc/fltk/fltk.org/fltk.prefs and ~/.fltk/fltk.org/fltk.prefs through Fl_Preferences, whose
// opening of a group by name marks the file changed, so both files are written back whenever
// the window runs: as root that rewrote /etc/fltk, and everyone's home got a ~/.fltk. FLTK 1.3
// has no switch for it (1.4 has Fl_Preferences::file_access). Here the same options are read
// by the group's index, which changes nothing, so nothing is written, and FLTK is told they
// are read: the flag it keeps for that is private to Fl, and an explicit instantiation is the
// one place C++ lets a name it may not otherwise use be named.

#include "platform/fltk/opciones_fltk.h"

#include <cstring>

#include <FL/Fl.H>
#include <FL/Fl_Preferences.H>

namespace pelorin {

#if FL_API_VERSION >= 10400

void LeerOpcionesDeFltk() {
  Fl_Preferences::file_access(Fl_Preferences::ALL_READ_OK);
  // The chooser through zenity or kdialog pastes the filter text, unescaped, into a command run
  // with popen: a type name from the registry could run code. GTK's is the one used.
  Fl::option(Fl::OPTION_FNFC_USES_ZENITY, false);
  Fl::option(Fl::OPTION_FNFC_USES_KDIALOG, false);
  // Ctrl +, - and 0 would rescale the window, whose size is fixed. Read when the display opens.
  Fl::keyboard_screen_scaling(0);
}

#else

namespace {

template <auto kMiembro, typename Etiqueta>
struct Abrir {
  friend constexpr auto Miembro(Etiqueta) { return kMiembro; }
};
struct Leidas {
  friend constexpr auto Miembro(Leidas);
};
struct Valores {
  friend constexpr auto Miembro(Valores);
};
template struct Abrir<&Fl::options_read_, Leidas>;
template struct Abrir<&Fl::options_, Valores>;

struct Opcion {
  Fl::Fl_Option opcion;
  const char* clave;
  int por_defecto;
};
// FLTK's own names and defaults.
constexpr Opcion kOpciones[] = {
    {Fl::OPTION_ARROW_FOCUS, "ArrowFocus", 0},    {Fl::OPTION_VISIBLE_FOCUS, "VisibleFocus", 1},
    {Fl::OPTION_DND_TEXT, "DNDText", 1},          {Fl::OPTION_SHOW_TOOLTIPS, "ShowTooltips", 1},
    {Fl::OPTION_FNFC_USES_GTK, "FNFCUsesGTK", 1},
};

// The user's file sets an option only where it has one, over the system's.
void Leer(Fl_Preferences::Root raiz, unsigned char (&valores)[Fl::OPTION_LAST]) {
  Fl_Preferences preferencias(raiz, "fltk.org", "fltk");
  for (int i = 0; i < preferencias.groups(); ++i) {
    if (std::strcmp(preferencias.group(i), "options") != 0) continue;
    Fl_Preferences opciones(preferencias, i);
    for (const Opcion& o : kOpciones) {
      int valor = -1;
      opciones.get(o.clave, valor, -1);
      if (valor >= 0) valores[o.opcion] = static_cast<unsigned char>(valor);
    }
    return;
  }
}

}  // namespace

void LeerOpcionesDeFltk() {
  unsigned char& leidas = *Miembro(Leidas{});
  if (leidas != 0) return;
  unsigned char(&valores)[Fl::OPTION_LAST] = *Miembro(Valores{});
  for (const Opcion& o : kOpciones) valores[o.opcion] = static_cast<unsigned char>(o.por_defecto);
  Leer(Fl_Preferences::SYSTEM, valores);
  Leer(Fl_Preferences::USER, valores);
  leidas = 1;
}

#endif

}  // namespace pelorin
