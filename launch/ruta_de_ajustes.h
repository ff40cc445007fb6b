#pragma once

#include <string>
#include <string_view>

namespace pelorin {

// Where both settings stores keep a section: under HKEY_CURRENT_USER, as Windows does for this
// kind of program, so settings written there before carry over. An empty section (an empty
// extension) is the application key itself rather than a key with an empty name.
inline std::string RutaDeAjustes(std::string_view aplicacion, std::string_view seccion) {
  std::string ruta = "Software\\VB and VBA Program Settings\\";
  ruta += aplicacion;
  if (!seccion.empty()) (ruta += '\\') += seccion;
  return ruta;
}

}  // namespace pelorin
