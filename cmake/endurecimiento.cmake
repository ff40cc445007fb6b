# Release builds of the Linux program get the usual hardening, so that a memory fault is caught
# or cannot be aimed: fortified libc calls, stack canaries, position-independent executables,
# and relocations bound at start and then made read-only (full RELRO). scripts/test checks the
# binaries with readelf (scripts/lib/endurecimiento.sh).
include(CheckPIESupported)
check_pie_supported()

function(pelorin_endurecer target)
  if(WIN32 OR PELORIN_SANITIZE)
    return()
  endif()
  set_property(TARGET ${target} PROPERTY POSITION_INDEPENDENT_CODE ON)
  target_compile_options(${target} PRIVATE
    $<$<CONFIG:Release>:-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2 -fstack-protector-strong>)
  target_link_options(${target} PRIVATE $<$<CONFIG:Release>:-Wl,-z,relro,-z,now>)
endfunction()
