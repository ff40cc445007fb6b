# FLTK's core library and headers, found directly. CMake's FindFLTK loads the distribution's
# FLTKConfig.cmake, which on Debian fails when the fluid program (only recommended by
# libfltk1.3-dev) is absent, and looks for OpenGL unless told to skip it: we need neither.
include_guard(GLOBAL)
find_path(FLTK_INCLUDE_DIR FL/Fl.H REQUIRED)
find_library(FLTK_BASE_LIBRARY fltk REQUIRED)
add_library(Pelorin::FLTK UNKNOWN IMPORTED GLOBAL)
set_target_properties(Pelorin::FLTK PROPERTIES
  IMPORTED_LOCATION "${FLTK_BASE_LIBRARY}"
  INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${FLTK_INCLUDE_DIR}")
