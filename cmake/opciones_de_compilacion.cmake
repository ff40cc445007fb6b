include(${CMAKE_CURRENT_LIST_DIR}/endurecimiento.cmake)

# Every target of ours builds with the same warnings, as errors, (when asked) sanitizers, and in
# release builds the hardening of endurecimiento.cmake.
function(pelorin_opciones_de_compilacion target)
  pelorin_endurecer(${target})
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  # GCC 12 reports impossible overlaps inside std::string's operator+ once optimising
  # (GCC bug 105329), which would fail every release build.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(PELORIN_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()
