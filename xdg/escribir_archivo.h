#pragma once

// Replaces a file whole or not at all: the text goes to a temporary file in the same folder,
// is synced, and is renamed over the old one, which stays as it was on any failure. A symbolic
// link is followed, so a managed dotfile keeps being a link.

#include <filesystem>
#include <string>
#include <string_view>

namespace pelorin::xdg {

// Missing folders are made (0700). A new file gets modo, an existing one keeps its own.
bool EscribirArchivo(const std::filesystem::path& ruta, std::string_view texto, unsigned modo, std::string& error);

}  // namespace pelorin::xdg
