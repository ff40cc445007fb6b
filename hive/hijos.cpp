#include "hive/hijos.h"

#include "hive/arbol.h"

namespace pelorin::colmena {

namespace {

// Changes whenever another connection commits; our own writes move the generation instead.
Estado VersionDeDatos(Conexion& conexion, std::int64_t& version) {
  Consulta consulta(conexion, "PRAGMA data_version");
  const int rc = consulta.Paso();
  if (rc != SQLITE_ROW) return conexion.Fallo(rc);
  version = consulta.EnteroDe(0);
  return kErrorSuccess;
}

Estado LeerHijos(Arbol& arbol, Entrada& entrada, std::int64_t version) {
  Hijos& hijos = entrada.hijos;
  if (entrada.id != 0)
    if (const Estado e = arbol.NombresDeHijos(entrada.id, hijos.nombres)) return e;
  hijos.existe = true;
  if (hijos.nombres.empty() && !entrada.raiz) {
    if (const Estado e = arbol.Existe(entrada.id, hijos.existe)) return e;
  }
  hijos.valida = true;
  hijos.generacion = arbol.transacciones().generacion();
  hijos.version = version;
  return kErrorSuccess;
}

}  // namespace

Estado ListaDeHijos(Arbol& arbol, Entrada& entrada, std::uint32_t indice, const Hijos*& resultado) {
  Hijos& hijos = entrada.hijos;
  resultado = &hijos;
  const bool al_dia = hijos.valida && hijos.generacion == arbol.transacciones().generacion();
  const bool sigue = indice != 0 && indice == hijos.siguiente;
  hijos.siguiente = std::uint64_t{indice} + 1;
  if (al_dia && sigue) return kErrorSuccess;
  return arbol.transacciones().EnLectura([&] {
    std::int64_t version = 0;
    if (const Estado e = VersionDeDatos(arbol.conexion(), version)) return e;
    if (al_dia && hijos.version == version) return kErrorSuccess;
    hijos.valida = false;
    hijos.nombres.clear();
    return LeerHijos(arbol, entrada, version);
  });
}

}  // namespace pelorin::colmena
