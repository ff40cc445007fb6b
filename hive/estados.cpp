#include "hive/estados.h"

namespace pelorin {

std::string DescribirEstado(Estado estado) {
  const char* que = nullptr;
  switch (estado) {
    case kErrorFileNotFound:
      que = "la clave no existe";
      break;
    case kErrorAccessDenied:
      que = "acceso denegado (colmena de solo lectura o clave protegida)";
      break;
    case kErrorInvalidParameter:
      que = "nombre no válido (¿demasiado largo?)";
      break;
    case kErrorMoreData:
      que = "ruta o nombre demasiado largo";
      break;
    case kErrorBusy:
      que = "otro proceso está escribiendo en la colmena";
      break;
    case 112:
      que = "disco lleno";
      break;  // ERROR_DISK_FULL
    case kErrorRegistryCorrupt:
      que = "la colmena está dañada";
      break;
    case kErrorRegistryIoFailed:
      que = "no se puede leer o escribir el archivo de la colmena";
      break;
    case kErrorKeyDeleted:
      que = "la clave se ha borrado";
      break;
    default:
      break;
  }
  const std::string codigo = "estado " + std::to_string(estado);
  return que ? std::string(que) + " (" + codigo + ")" : codigo;
}

}  // namespace pelorin
