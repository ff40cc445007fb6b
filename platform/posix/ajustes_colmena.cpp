#include "platform/posix/ajustes_colmena.h"

#include <optional>
#include <string>

#include "launch/ruta_de_ajustes.h"
#include "platform/posix/avisar.h"
#include "registry/tipos_de_valor.h"

namespace pelorin {

namespace {

// The text stored under the key; nothing when the key is missing or holds no setting.
std::optional<std::string> Almacenado(Colmena& colmena, std::string_view aplicacion, std::string_view seccion,
                                      std::string_view clave) {
  const LecturasAgrupadas lecturas(colmena);
  Clave abierta = 0;
  if (colmena.RegOpenKeyA(kHkeyCurrentUser, RutaDeAjustes(aplicacion, seccion), abierta) != kErrorSuccess) return {};
  const ClaveAbierta cerrar(colmena, abierta);
  ValorDeClave valor;
  // A value of another type was not written as a setting: it reads as missing.
  if (colmena.LeerValor(abierta, clave, valor) != kErrorSuccess || valor.tipo != kRegSz) return {};
  return std::string(TextoDeDatos(valor.datos));
}

}  // namespace

std::string AjustesColmena::Leer(std::string_view aplicacion, std::string_view seccion, std::string_view clave,
                                 std::string_view por_defecto) {
  return Almacenado(colmena_, aplicacion, seccion, clave).value_or(std::string(por_defecto));
}

bool AjustesColmena::Guardar(std::string_view aplicacion, std::string_view seccion, std::string_view clave,
                             std::string_view valor) {
  // Every close stores the general options again; one that has not changed costs no write,
  // and so no wait for the disk.
  if (Almacenado(colmena_, aplicacion, seccion, clave) == valor) return true;
  // One transaction, so a refused value leaves no empty section behind.
  Estado rechazo = kErrorSuccess;
  Estado estado = colmena_.EnTransaccion([&] {
    Clave abierta = 0;
    rechazo = colmena_.RegCreateKeyA(kHkeyCurrentUser, RutaDeAjustes(aplicacion, seccion), abierta);
    if (rechazo != kErrorSuccess) return false;
    const ClaveAbierta cerrar(colmena_, abierta);
    const ValorDeClave texto{std::string(clave), kRegSz, DatosDeTexto(valor)};
    rechazo = colmena_.EstablecerValor(abierta, clave, texto);
    return rechazo == kErrorSuccess;
  });
  if (estado == kErrorCancelled) estado = rechazo;
  if (estado == kErrorSuccess) return true;
  if (!avisado_) {
    avisado_ = true;
    Avisar(colmena_.ruta().string(),
           "no se pueden guardar las opciones de Pelorin: " + DescribirEstado(estado) + "; siguen como estaban");
  }
  return false;
}

}  // namespace pelorin
