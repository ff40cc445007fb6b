#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// UTF-8 and UTF-16LE as .reg files carry them. Text inside the program is UTF-8; version 5.00
// files and their hex(1), hex(2) and hex(7) values are UTF-16LE.
namespace pelorin::reg {

// The byte offset of the first byte that is not well-formed UTF-8 (overlong forms, surrogates
// and code points past U+10FFFF included), or npos when the whole text is.
std::size_t PrimerByteNoUtf8(std::string_view texto);
inline bool EsUtf8(std::string_view texto) { return PrimerByteNoUtf8(texto) == std::string_view::npos; }

// nullopt when the bytes are not well-formed UTF-16LE: an odd count or an unpaired surrogate.
// valido_hasta, when given, receives how many bytes decoded cleanly before the fault.
std::optional<std::string> Utf16leAUtf8(std::string_view bytes, std::size_t* valido_hasta = nullptr);
// nullopt when texto is not well-formed UTF-8.
std::optional<std::string> Utf8AUtf16le(std::string_view texto);

}  // namespace pelorin::reg
