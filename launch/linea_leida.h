#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace pelorin {

// A command line written piece by piece that knows where its reader stands at its end (Tras
// taken over every character once), so that putting a file in costs the file, not a new reading
// of the line so far. Each convention's line adds how a file is put in.
template <typename Estado, Estado (*Tras)(Estado, char)>
class LineaLeida {
 public:
  void Copiar(std::string_view texto) {
    const std::size_t desde = texto_.size();
    texto_ += texto;
    LeerDesde(desde);
  }
  std::string Texto() && { return std::move(texto_); }

 protected:
  // Brings estado_ from texto_[desde] to the end of the line.
  void LeerDesde(std::size_t desde) {
    for (std::size_t i = desde; i < texto_.size(); ++i) estado_ = Tras(estado_, texto_[i]);
  }

  std::string texto_;
  Estado estado_{};
};

}  // namespace pelorin
