#pragma once

// The file type most cases use: txt as txtfile with the verbs edit, open and print.

#include <string>
#include <utility>
#include <vector>

#include "fakes/registro_falso.h"

namespace pelorin::prueba {

using Claves = std::vector<std::pair<std::string, std::string>>;

// The shell key's default value is the type's default verb.
inline Claves TxtConVerbos(const std::string& verbo_por_defecto = "") {
  return {{"HKCR\\.txt", "txtfile"},
          {"HKCR\\txtfile\\shell", verbo_por_defecto},
          {"HKCR\\txtfile\\shell\\print\\command", "notepad.exe /p %1"},
          {"HKCR\\txtfile\\shell\\open\\command", "notepad.exe %1"},
          {"HKCR\\txtfile\\shell\\edit\\command", "wordpad.exe %1"}};
}

// Its List1 lines, in the order the registry lists the verbs.
inline const std::vector<std::string> kLineasTxt = {"edit (wordpad.exe %1)", "open (notepad.exe %1)",
                                                    "print (notepad.exe /p %1)"};

inline void Sembrar(RegistroFalso& registro, const Claves& claves) {
  for (const auto& [ruta, valor] : claves) registro.Poner(ruta, valor);
}

}  // namespace pelorin::prueba
