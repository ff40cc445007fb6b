# FLTK's core library and headers, found directly. CMake's FindFLTK loads the distribution's
# FLTKConfig.cmake, which on Debian fails when the fluid program (only recommended by
# libfltk1.3-dev) is absent, and looks for OpenGL unless told to skip it: we need neither.
# PELORIN_FLTK names the version the module is written for; the headers found must be it, since
# a machine upgraded from Debian 12 may still hold 1.3.
include_guard(GLOBAL)
if(NOT PELORIN_FLTK MATCHES "^1\\.[34]$")
  message(FATAL_ERROR "PELORIN_FLTK is ${PELORIN_FLTK}: it must be 1.3 or 1.4")
endif()
find_path(FLTK_INCLUDE_DIR FL/Fl.H REQUIRED)
find_library(FLTK_BASE_LIBRARY fltk REQUIRED)
file(STRINGS "${FLTK_INCLUDE_DIR}/FL/Enumerations.H" fltk_versiones REGEX "^#define[ \t]+FL_(MAJOR|MINOR)_VERSION")
string(REGEX REPLACE ".*FL_MAJOR_VERSION[ \t]+([0-9]+).*FL_MINOR_VERSION[ \t]+([0-9]+).*" "\\1.\\2" fltk_hallada "${fltk_versiones}")
if(NOT fltk_hallada STREQUAL PELORIN_FLTK)
  if(PELORIN_FLTK STREQUAL "1.4")
    set(fltk_consejo "install libfltk1.4-dev, or use a preset without fltk14 in its name")
  else()
    set(fltk_consejo "install libfltk1.3-dev, or use a linux-fltk14 preset")
  endif()
  message(FATAL_ERROR "FLTK ${fltk_hallada} is in ${FLTK_INCLUDE_DIR}, but PELORIN_FLTK is ${PELORIN_FLTK}: ${fltk_consejo}")
endif()
set(fltk_cabeceras "${FLTK_INCLUDE_DIR}")
if(PELORIN_FLTK STREQUAL "1.4")
  # FLTK 1.4's platform header includes cairo's, which Debian keeps in a folder of its own.
  find_path(FLTK_CAIRO_INCLUDE_DIR cairo.h PATH_SUFFIXES cairo REQUIRED)
  list(APPEND fltk_cabeceras "${FLTK_CAIRO_INCLUDE_DIR}")
endif()
add_library(Pelorin::FLTK UNKNOWN IMPORTED GLOBAL)
set_target_properties(Pelorin::FLTK PROPERTIES
  IMPORTED_LOCATION "${FLTK_BASE_LIBRARY}"
  INTERFACE_INCLUDE_DIRECTORIES "${fltk_cabeceras}")
