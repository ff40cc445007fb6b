#pragma once

#include <filesystem>
#include <string>

namespace pelorin {

// Creates the missing folders of carpeta, each 0700: what Pelorin keeps there is the user's
// alone. False, with error saying why, when one cannot be made.
bool CrearCarpetas(const std::filesystem::path& carpeta, std::string& error);

}  // namespace pelorin
