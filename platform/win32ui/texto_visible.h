#pragma once

#include <string>
#include <string_view>

namespace pelorin::win32ui {

// A UTF-8 text in the ANSI form the controls' "A" calls take. Everything the window shows comes
// from an ANSI source (the registry, the command line, the open-file dialog) or is Spanish text
// that Western code pages hold; on a code page that lacks a character, that character shows as
// "?" rather than the whole text going missing.
std::string TextoVisible(std::string_view utf8);

}  // namespace pelorin::win32ui
