#pragma once

#include <string_view>

namespace pelorin {

// One line on stderr: "pelorin: origen: motivo". What the program carries past but the user
// must know of: a desktop file it skipped, a hive that would not take a write.
void Avisar(std::string_view origen, std::string_view motivo);

}  // namespace pelorin
