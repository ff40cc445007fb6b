#pragma once

#include <string>
#include <string_view>

namespace pelorin::win32ui {

// A UTF-8 text in the ANSI form the controls' "A" calls take: whole under the UTF-8 code page.
// Where the system keeps an ANSI one, a character it lacks (in a name from the command line or
// the open-file dialog) shows as "?" rather than the whole text going missing.
std::string TextoVisible(std::string_view utf8);

}  // namespace pelorin::win32ui
