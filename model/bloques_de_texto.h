#pragma once

// Storage for the texts of a list that is cleared and refilled as a whole: each text is copied
// into large blocks, and clearing keeps the blocks for the next fill. A catalog of 100k lines
// then costs no allocation per line, and its refill writes over the same memory instead of
// walking the allocator's free lists through 100k scattered chunks.

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace pelorin {

class BloquesDeTexto {
 public:
  // A copy of texto, valid until the next Vaciar.
  std::string_view Guardar(std::string_view texto);
  void Vaciar();

 private:
  struct Bloque {
    std::unique_ptr<char[]> bytes;
    std::size_t tamano;
  };
  std::vector<Bloque> bloques_;
  // Where the next text goes: the block, and the bytes already used in it.
  std::size_t actual_ = 0;
  std::size_t usados_ = 0;
};

}  // namespace pelorin
