#pragma once

// Pelorin's text is UTF-8; the ANSI ("A") calls of Win32 take the process's ANSI code page:
// UTF-8 itself where the system honours the manifest's (Windows 10 1903 and later), else the
// system's. Every Win32 adapter converts at its edge with these.

#include <optional>
#include <string>
#include <string_view>

namespace pelorin::win32 {

// Nothing when the text is not valid UTF-8 or holds a character the ANSI code page lacks: a
// stand-in character ("?" or a look-alike) would name another key or store other text.
std::optional<std::string> AAnsi(std::string_view utf8);

// Every ANSI text has a UTF-8 form.
std::string DesdeAnsi(std::string_view ansi);

// A text of the wide ("W") calls, which holds every character.
std::string DesdeAncho(const std::wstring& ancho);

// The wide form of a UTF-8 text; nothing when it is not valid UTF-8.
std::optional<std::wstring> AAncho(std::string_view utf8);

}  // namespace pelorin::win32
