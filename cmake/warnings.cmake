# Every target of ours builds with the same warnings, as errors, and (when asked) sanitizers.
function(pelorin_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  if(PELORIN_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()
