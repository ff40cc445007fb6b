# Release builds get the usual hardening, so that a memory fault is caught or cannot be aimed:
# fortified libc calls and stack canaries on both platforms; on Linux position-independent
# executables with relocations bound at start and then made read-only (full RELRO); on Windows
# an image Windows may load at any address (ASLR: --dynamicbase, which keeps the relocations)
# and whose data never runs (DEP: --nxcompat). scripts/test checks the binaries
# (scripts/lib/endurecimiento.sh).
include(CheckPIESupported)
check_pie_supported()

function(pelorin_endurecer target)
  if(PELORIN_SANITIZE)
    return()
  endif()
  target_compile_options(${target} PRIVATE
    $<$<CONFIG:Release>:-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2 -fstack-protector-strong>)
  if(WIN32)
    # The checked calls live in GCC's libssp, which the driver links (statically here) when it
    # sees the option; public, so every program that links our libraries gets it. The canaries
    # are our own (platform/win32/guardia_de_pila.cpp): libssp's cost every start.
    target_link_options(${target} PUBLIC
      $<$<CONFIG:Release>:-fstack-protector-strong -Wl,--dynamicbase,--nxcompat>)
    get_target_property(tipo ${target} TYPE)
    if(tipo STREQUAL "EXECUTABLE")
      target_link_libraries(${target} PRIVATE pelorin_guardia_de_pila advapi32)
    endif()
    return()
  endif()
  set_property(TARGET ${target} PROPERTY POSITION_INDEPENDENT_CODE ON)
  target_link_options(${target} PRIVATE $<$<CONFIG:Release>:-Wl,-z,relro,-z,now>)
endfunction()
