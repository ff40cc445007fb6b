#include "platform/posix/ajustes_colmena.h"

#include "launch/ruta_de_ajustes.h"

namespace pelorin {

std::string AjustesColmena::Leer(std::string_view aplicacion, std::string_view seccion, std::string_view clave,
                                 std::string_view por_defecto) {
  Clave abierta = 0;
  if (colmena_.RegOpenKeyA(kHkeyCurrentUser, RutaDeAjustes(aplicacion, seccion), abierta) != kErrorSuccess)
    return std::string(por_defecto);
  const ClaveAbierta cerrar(colmena_, abierta);
  ValorDeClave valor;
  // A value of another type was not written as a setting: it reads as missing.
  if (colmena_.LeerValor(abierta, clave, valor) != kErrorSuccess || valor.tipo != kRegSz)
    return std::string(por_defecto);
  return valor.datos;
}

bool AjustesColmena::Guardar(std::string_view aplicacion, std::string_view seccion, std::string_view clave,
                             std::string_view valor) {
  // One transaction, so a refused value leaves no empty section behind.
  return colmena_.EnTransaccion([&] {
    Clave abierta = 0;
    if (colmena_.RegCreateKeyA(kHkeyCurrentUser, RutaDeAjustes(aplicacion, seccion), abierta) != kErrorSuccess)
      return false;
    const ClaveAbierta cerrar(colmena_, abierta);
    const ValorDeClave texto{std::string(clave), kRegSz, std::string(valor)};
    return colmena_.EstablecerValor(abierta, clave, texto) == kErrorSuccess;
  }) == kErrorSuccess;
}

}  // namespace pelorin
