#include "platform/win32ui/texto_visible.h"

#include "platform/win32/texto_ansi.h"

namespace pelorin::win32ui {

namespace {

bool EsContinuacion(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::string SoloAscii(std::string_view utf8) {
  std::string ascii;
  for (const char c : utf8) {
    if (static_cast<unsigned char>(c) < 0x80)
      ascii += c;
    else if (!EsContinuacion(c))
      ascii += '?';
  }
  return ascii;
}

}  // namespace

std::string TextoVisible(std::string_view utf8) {
  if (auto ansi = win32::AAnsi(utf8)) return *std::move(ansi);
  return SoloAscii(utf8);
}

}  // namespace pelorin::win32ui
