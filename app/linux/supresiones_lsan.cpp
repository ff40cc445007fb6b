// Built only with the sanitizers: fontconfig keeps the patterns FLTK's Xft fonts ask it for in
// caches it never frees, GLib keeps what GTK's file chooser allocates once per process, and
// GTK 3 (FLTK 1.4's chooser) has Mesa's GLX keep its screen's configurations, all of which the
// leak checker would otherwise report at every exit.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libglib-2.0.so\nleak:libGLX_mesa.so\n";
}
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
