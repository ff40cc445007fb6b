#include "tools/colmena_reg.h"

#include <optional>

namespace pelorin::reg {

namespace {

std::vector<std::string_view> Nombres(std::string_view subclave) {
  std::vector<std::string_view> nombres;
  while (!subclave.empty()) {
    const auto barra = subclave.find('\\');
    nombres.push_back(subclave.substr(0, barra));
    if (barra == std::string_view::npos) break;
    subclave.remove_prefix(barra + 1);
  }
  return nombres;
}

// Opens (or creates) ruta into abierta, which closes it; the root itself needs no opening.
Estado Abrir(Colmena& colmena, const RutaDeClave& ruta, bool crear, std::optional<ClaveAbierta>& abierta) {
  abierta.reset();
  Clave actual = ruta.raiz;
  for (const auto nombre : Nombres(ruta.subclave)) {
    Clave siguiente = 0;
    const Estado estado =
        crear ? colmena.RegCreateKeyA(actual, nombre, siguiente) : colmena.RegOpenKeyA(actual, nombre, siguiente);
    if (estado != kErrorSuccess) return estado;
    abierta.emplace(colmena, siguiente);
    actual = siguiente;
  }
  if (!abierta) abierta.emplace(colmena, ruta.raiz);
  return kErrorSuccess;
}

RutaDeClave Padre(const RutaDeClave& ruta) {
  const auto barra = ruta.subclave.rfind('\\');
  return {ruta.raiz, barra == std::string::npos ? std::string() : ruta.subclave.substr(0, barra)};
}

std::string_view UltimoNombre(const RutaDeClave& ruta) {
  const auto barra = ruta.subclave.rfind('\\');
  return std::string_view(ruta.subclave).substr(barra == std::string::npos ? 0 : barra + 1);
}

// Applies one operation after another, keeping the last key open for the values below it.
class Aplicador {
 public:
  explicit Aplicador(Colmena& colmena) : colmena_(colmena) {}

  Estado Aplicar(const Operacion& operacion) {
    switch (operacion.accion) {
      case Accion::CrearClave: return AbrirSeccion(operacion.clave);
      case Accion::BorrarArbol: return BorrarArbol(operacion.clave);
      case Accion::PonerValor: {
        if (const Estado e = AbrirSeccion(operacion.clave)) return e;
        const auto& valor = operacion.valor;
        return colmena_.EstablecerValor(abierta_->get(), valor.nombre, {valor.nombre, valor.tipo, valor.datos});
      }
      case Accion::BorrarValor: {
        if (const Estado e = AbrirSeccion(operacion.clave)) return e;
        const Estado e = colmena_.BorrarValor(abierta_->get(), operacion.valor.nombre);
        return e == kErrorFileNotFound ? kErrorSuccess : e;
      }
    }
    return kErrorInvalidParameter;
  }

 private:
  Estado AbrirSeccion(const RutaDeClave& ruta) {
    if (abierta_ && ruta_ == ruta) return kErrorSuccess;
    ruta_.reset();
    if (const Estado e = Abrir(colmena_, ruta, true, abierta_)) return e;
    ruta_ = ruta;
    return kErrorSuccess;
  }

  Estado BorrarArbol(const RutaDeClave& ruta) {
    // The open key may be inside the tree that goes.
    abierta_.reset();
    ruta_.reset();
    std::optional<ClaveAbierta> padre;
    Estado e = Abrir(colmena_, Padre(ruta), false, padre);
    if (e == kErrorSuccess) e = colmena_.BorrarArbol(padre->get(), UltimoNombre(ruta));
    return e == kErrorFileNotFound ? kErrorSuccess : e;
  }

  Colmena& colmena_;
  std::optional<ClaveAbierta> abierta_;
  std::optional<RutaDeClave> ruta_;
};

}  // namespace

Importacion Importar(Colmena& colmena, const std::vector<Operacion>& operaciones) {
  std::optional<Importacion> rechazada;
  const Estado estado = colmena.EnTransaccion([&] {
    Aplicador aplicador(colmena);
    for (const auto& operacion : operaciones) {
      if (const Estado e = aplicador.Aplicar(operacion)) {
        rechazada = Importacion{e, operacion.linea};
        return false;
      }
    }
    return true;
  });
  return rechazada ? *rechazada : Importacion{estado, 0};
}

namespace {

Estado LeerAbierta(Colmena& colmena, Clave abierta, std::vector<ValorReg>& valores, std::vector<std::string>& subclaves) {
  std::vector<ValorDeClave> leidos;
  if (const Estado e = colmena.ListarValores(abierta, leidos)) return e;
  valores.clear();
  for (auto& valor : leidos) valores.push_back({std::move(valor.nombre), valor.tipo, std::move(valor.datos)});
  subclaves.clear();
  std::uint32_t tam = 256;
  for (std::uint32_t indice = 0;;) {
    std::string buffer(tam, '\0');
    const Estado e = colmena.RegEnumKeyA(abierta, indice, buffer, tam);
    if (e == kErrorNoMoreItems) return kErrorSuccess;
    // A name longer than any the hive takes now cannot keep growing the buffer forever.
    if (e == kErrorMoreData && tam < 65536) {
      tam *= 2;
      continue;
    }
    if (e != kErrorSuccess) return e;
    subclaves.push_back(buffer.substr(0, buffer.find('\0')));
    ++indice;
  }
}

// Each subkey is opened from its parent's handle, so a deep tree costs one step a key, not one
// walk from the root.
Estado LeerArbolDesde(Colmena& colmena, Clave abierta, const RutaDeClave& ruta, std::vector<ClaveConValores>& arbol) {
  ClaveConValores clave{ruta, {}};
  std::vector<std::string> subclaves;
  if (const Estado e = LeerAbierta(colmena, abierta, clave.valores, subclaves)) return e;
  arbol.push_back(std::move(clave));
  for (const auto& nombre : subclaves) {
    Clave hija = 0;
    if (const Estado e = colmena.RegOpenKeyA(abierta, nombre, hija)) return e;
    const ClaveAbierta cerrar(colmena, hija);
    const RutaDeClave ruta_hija{ruta.raiz, ruta.subclave.empty() ? nombre : ruta.subclave + "\\" + nombre};
    if (const Estado e = LeerArbolDesde(colmena, hija, ruta_hija, arbol)) return e;
  }
  return kErrorSuccess;
}

}  // namespace

Estado LeerClave(Colmena& colmena, const RutaDeClave& ruta, std::vector<ValorReg>& valores,
                 std::vector<std::string>& subclaves) {
  std::optional<ClaveAbierta> abierta;
  if (const Estado e = Abrir(colmena, ruta, false, abierta)) return e;
  return LeerAbierta(colmena, abierta->get(), valores, subclaves);
}

Estado LeerArbol(Colmena& colmena, const RutaDeClave& ruta, std::vector<ClaveConValores>& arbol) {
  std::optional<ClaveAbierta> abierta;
  if (const Estado e = Abrir(colmena, ruta, false, abierta)) return e;
  return LeerArbolDesde(colmena, abierta->get(), ruta, arbol);
}

std::string DescribirEstado(Estado estado) {
  const char* que = nullptr;
  switch (estado) {
    case kErrorFileNotFound: que = "la clave no existe"; break;
    case kErrorAccessDenied: que = "acceso denegado (colmena de solo lectura o clave protegida)"; break;
    case kErrorInvalidParameter: que = "nombre no válido (¿demasiado largo?)"; break;
    case kErrorMoreData: que = "ruta o nombre demasiado largo"; break;
    case kErrorBusy: que = "otro proceso está escribiendo en la colmena"; break;
    case 112: que = "disco lleno"; break;  // ERROR_DISK_FULL
    case kErrorRegistryCorrupt: que = "la colmena está dañada"; break;
    case kErrorRegistryIoFailed: que = "no se puede leer o escribir el archivo de la colmena"; break;
    case kErrorKeyDeleted: que = "la clave se ha borrado"; break;
    default: break;
  }
  const std::string codigo = "estado " + std::to_string(estado);
  return que ? std::string(que) + " (" + codigo + ")" : codigo;
}

}  // namespace pelorin::reg
