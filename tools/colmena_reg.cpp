#include "tools/colmena_reg.h"

#include <deque>
#include <optional>

#include "registry/partes_de_ruta.h"

namespace pelorin::reg {

namespace {

std::vector<std::string_view> Nombres(std::string_view subclave) {
  std::vector<std::string_view> nombres;
  AnadirPartesDeRuta(subclave, nombres);
  return nombres;
}

// Opens ruta into abierta, which closes it; the root itself needs no opening.
Estado Abrir(Colmena& colmena, const RutaDeClave& ruta, std::optional<ClaveAbierta>& abierta) {
  abierta.reset();
  Clave actual = ruta.raiz;
  for (const auto nombre : Nombres(ruta.subclave)) {
    Clave siguiente = 0;
    if (const Estado estado = colmena.RegOpenKeyA(actual, nombre, siguiente)) return estado;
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

// Applies one operation after another. The keys along the last section's path stay open, so a
// section that shares the start of that path (as those of an exported tree do) opens only the
// names after it: a deep tree costs one step a key, not one walk from the root.
class Aplicador {
 public:
  explicit Aplicador(Colmena& colmena) : colmena_(colmena) {}

  Estado Aplicar(const Operacion& operacion) {
    switch (operacion.accion) {
      case Accion::CrearClave:
        return AbrirSeccion(operacion.clave);
      case Accion::BorrarArbol:
        return BorrarArbol(operacion.clave);
      case Accion::PonerValor: {
        if (const Estado e = AbrirSeccion(operacion.clave)) return e;
        const auto& valor = operacion.valor;
        return colmena_.EstablecerValor(Seccion(), valor.nombre, {valor.nombre, valor.tipo, valor.datos});
      }
      case Accion::BorrarValor: {
        if (const Estado e = AbrirSeccion(operacion.clave)) return e;
        const Estado e = colmena_.BorrarValor(Seccion(), operacion.valor.nombre);
        return e == kErrorFileNotFound ? kErrorSuccess : e;
      }
    }
    return kErrorInvalidParameter;
  }

 private:
  Clave Seccion() const { return abiertas_.empty() ? raiz_ : abiertas_.back().get(); }

  void Cerrar(std::size_t quedan) {
    while (abiertas_.size() > quedan) {
      abiertas_.pop_back();
      nombres_.pop_back();
    }
  }

  Estado AbrirSeccion(const RutaDeClave& ruta) {
    const auto nombres = Nombres(ruta.subclave);
    std::size_t comunes = 0;
    if (ruta.raiz == raiz_) {
      while (comunes < nombres_.size() && comunes < nombres.size() && nombres_[comunes] == nombres[comunes]) ++comunes;
    }
    Cerrar(comunes);
    raiz_ = ruta.raiz;
    for (std::size_t i = comunes; i < nombres.size(); ++i) {
      Clave siguiente = 0;
      if (const Estado e = colmena_.RegCreateKeyA(Seccion(), nombres[i], siguiente)) return e;
      abiertas_.emplace_back(colmena_, siguiente);
      nombres_.emplace_back(nombres[i]);
    }
    return kErrorSuccess;
  }

  Estado BorrarArbol(const RutaDeClave& ruta) {
    // The open keys may be inside the tree that goes.
    Cerrar(0);
    std::optional<ClaveAbierta> padre;
    Estado e = Abrir(colmena_, Padre(ruta), padre);
    if (e == kErrorSuccess) e = colmena_.BorrarArbol(padre->get(), UltimoNombre(ruta));
    return e == kErrorFileNotFound ? kErrorSuccess : e;
  }

  Colmena& colmena_;
  Clave raiz_ = 0;
  // The keys opened along the path, one for each of its names.
  std::deque<ClaveAbierta> abiertas_;
  std::vector<std::string> nombres_;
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

Estado LeerAbierta(Colmena& colmena, Clave abierta, std::vector<ValorReg>& valores,
                   std::vector<std::string>& subclaves) {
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

// The walk keeps its own stack instead of recursing, so a tree as deep as the hive holds it
// exports whole. Each subkey is opened from its parent's handle, so a deep tree costs one step a
// key, not one walk from the root.
Estado LeerArbolDesde(Colmena& colmena, Clave abierta, const RutaDeClave& ruta, std::vector<ClaveConValores>& arbol) {
  struct Nivel {
    Clave clave;
    std::string subclave;
    std::vector<std::string> hijas;
    std::size_t siguiente = 0;
  };
  std::deque<Nivel> niveles;
  // One for each level below the first, which the caller closes.
  std::deque<ClaveAbierta> abiertas;
  const auto entrar = [&](Clave clave, std::string subclave) {
    ClaveConValores leida{{ruta.raiz, subclave}, {}};
    Nivel& nivel = niveles.emplace_back(Nivel{clave, std::move(subclave), {}, 0});
    if (const Estado e = LeerAbierta(colmena, clave, leida.valores, nivel.hijas)) return e;
    arbol.push_back(std::move(leida));
    return kErrorSuccess;
  };
  if (const Estado e = entrar(abierta, ruta.subclave)) return e;
  while (!niveles.empty()) {
    Nivel& nivel = niveles.back();
    if (nivel.siguiente == nivel.hijas.size()) {
      niveles.pop_back();
      if (!abiertas.empty()) abiertas.pop_back();
      continue;
    }
    const std::string& nombre = nivel.hijas[nivel.siguiente++];
    Clave hija = 0;
    if (const Estado e = colmena.RegOpenKeyA(nivel.clave, nombre, hija)) return e;
    abiertas.emplace_back(colmena, hija);
    if (const Estado e = entrar(hija, nivel.subclave.empty() ? nombre : nivel.subclave + "\\" + nombre)) return e;
  }
  return kErrorSuccess;
}

}  // namespace

Estado LeerClave(Colmena& colmena, const RutaDeClave& ruta, std::vector<ValorReg>& valores,
                 std::vector<std::string>& subclaves) {
  std::optional<ClaveAbierta> abierta;
  if (const Estado e = Abrir(colmena, ruta, abierta)) return e;
  return LeerAbierta(colmena, abierta->get(), valores, subclaves);
}

Estado LeerArbol(Colmena& colmena, const RutaDeClave& ruta, std::vector<ClaveConValores>& arbol) {
  std::optional<ClaveAbierta> abierta;
  if (const Estado e = Abrir(colmena, ruta, abierta)) return e;
  return LeerArbolDesde(colmena, abierta->get(), ruta, arbol);
}

}  // namespace pelorin::reg
