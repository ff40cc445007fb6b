#pragma once

#include <string_view>

namespace pelorin {

// One line on stderr: "pelorin: texto", or "pelorin: origen: motivo". What the program carries
// past but the user must know of: a hive it cannot use, a desktop file it skipped, a value the
// hive would not take.
void Avisar(std::string_view texto);
void Avisar(std::string_view origen, std::string_view motivo);

}  // namespace pelorin
