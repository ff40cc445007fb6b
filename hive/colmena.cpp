#include "hive/colmena.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "hive/apertura.h"
#include "hive/arbol.h"
#include "hive/conexion.h"
#include "hive/hijos.h"
#include "hive/rutas.h"
#include "hive/tabla_de_claves.h"
#include "hive/transacciones.h"
#include "registry/tipos_de_valor.h"

namespace pelorin {

namespace {

void PonerEnBuffer(std::string& buffer, std::string_view bytes) { buffer.replace(0, bytes.size(), bytes); }

}  // namespace

struct Colmena::Impl {
  colmena::Conexion conexion;
  colmena::Transacciones transacciones{conexion};
  colmena::Arbol arbol{conexion, transacciones};
  colmena::TablaDeClaves claves;
  bool solo_lectura = false;
  std::filesystem::path ruta;
  std::string aviso;

  // What every write checks before it starts, in this order: a broken hive, the call's own
  // arguments (argumentos: their status), the path, the handle, each name of a path it creates
  // (into partes, so that a failed write leaves nothing: Wine creates the keys before a bad
  // name), and whether the hive takes writes.
  Estado AntesDeEscribir(Clave clave, std::string_view subclave, Estado argumentos, colmena::Origen& origen,
                         std::vector<std::string_view>* partes = nullptr) {
    if (conexion.roto()) return conexion.roto();
    if (argumentos) return argumentos;
    if (const Estado e = colmena::ComprobarRuta(subclave)) return e;
    if (const Estado e = claves.Desde(clave, origen)) return e;
    if (partes != nullptr) {
      if (const Estado e = colmena::Partir(subclave, *partes)) return e;
      for (const auto parte : *partes)
        if (colmena::UnidadesUtf16(parte) > colmena::kNombreMaximo) return kErrorInvalidParameter;
    }
    if (solo_lectura) return kErrorAccessDenied;
    return kErrorSuccess;
  }
};

std::filesystem::path Colmena::RutaPorDefecto() {
  std::filesystem::path config;
  // The XDG base directory rules ignore a relative XDG_CONFIG_HOME.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && xdg[0] == '/') {
    config = xdg;
  } else {
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') {
      const passwd* usuario = ::getpwuid(::getuid());
      home = usuario != nullptr ? usuario->pw_dir : "/";
    }
    config = std::filesystem::path(home) / ".config";
  }
  return config / "pelorin" / "registro.db";
}

std::unique_ptr<Colmena> Colmena::Abrir(const std::filesystem::path& ruta, std::string& error,
                                        std::chrono::milliseconds espera) {
  error.clear();
  // Nobody reads SQLite's memory statistics, which would take a lock on every allocation.
  // Refused once SQLite is in use, which changes nothing.
  sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
  auto impl = std::make_unique<Impl>();
  impl->ruta = ruta;
  Estado e = colmena::AbrirColmena(ruta, espera, impl->arbol, impl->solo_lectura, error, impl->aviso);
  if (e == kErrorSuccess && impl->conexion.roto() != kErrorSuccess) e = impl->conexion.roto();
  if (e != kErrorSuccess) {
    if (error.empty()) error = "no se puede abrir la colmena " + ruta.string();
    // Closed at once: a hive that could not be read is never touched again.
    impl->conexion.Cerrar();
    impl->conexion.Romper(e);
  }
  impl->claves.PonerRaices(colmena::kIdHklm, colmena::kIdHkcu, impl->arbol.id_classes());
  return std::unique_ptr<Colmena>(new Colmena(std::move(impl)));
}

Colmena::Colmena(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Colmena::~Colmena() = default;

std::uint64_t Colmena::sentencias_ejecutadas() const { return impl_->conexion.ejecutadas(); }

const std::filesystem::path& Colmena::ruta() const { return impl_->ruta; }
const std::string& Colmena::aviso() const { return impl_->aviso; }

Estado Colmena::Comprobar(std::string& error) { return colmena::ComprobarColmena(impl_->conexion, impl_->ruta, error); }

Estado Colmena::RegOpenKeyA(Clave clave, std::string_view subclave, Clave& abierta) {
  Impl& c = *impl_;
  if (c.conexion.roto()) return c.conexion.roto();
  if (const Estado e = colmena::ComprobarRuta(subclave)) return e;
  // Windows hands back the same handle, checked or not.
  if (subclave.empty()) {
    abierta = clave;
    return kErrorSuccess;
  }
  colmena::Origen origen{};
  if (const Estado e = c.claves.Desde(clave, origen)) return e;
  std::int64_t id = 0;
  if (const Estado e = c.arbol.Resolver(origen, subclave, id)) return e;
  abierta = c.claves.Nueva(id);
  return kErrorSuccess;
}

Estado Colmena::RegCreateKeyA(Clave clave, std::string_view subclave, Clave& abierta) {
  Impl& c = *impl_;
  colmena::Origen origen{};
  std::vector<std::string_view> partes;
  if (const Estado e = c.AntesDeEscribir(clave, subclave, kErrorSuccess, origen, &partes)) return e;
  std::int64_t id = 0;
  if (const Estado e = c.transacciones.Escribir([&] { return c.arbol.Crear(origen, partes, id); })) return e;
  abierta = c.claves.Nueva(id);
  return kErrorSuccess;
}

Estado Colmena::RegCloseKey(Clave clave) {
  Impl& c = *impl_;
  if (c.conexion.roto()) return c.conexion.roto();
  return c.claves.Cerrar(clave);
}

Estado Colmena::RegEnumKeyA(Clave clave, std::uint32_t indice, std::string& buffer, std::uint32_t tam) {
  Impl& c = *impl_;
  if (c.conexion.roto()) return c.conexion.roto();
  colmena::Entrada* entrada = c.claves.Buscar(clave);
  if (entrada == nullptr) return kErrorInvalidHandle;
  const colmena::Hijos* hijos = nullptr;
  if (const Estado e = colmena::ListaDeHijos(c.arbol, *entrada, indice, hijos)) return e;
  if (!hijos->existe) return kErrorKeyDeleted;
  if (indice >= hijos->nombres.size()) return kErrorNoMoreItems;
  const std::string& nombre = hijos->nombres[indice];
  if (nombre.size() + 1 > tam) return kErrorMoreData;
  PonerEnBuffer(buffer, std::string_view(nombre.c_str(), nombre.size() + 1));
  return kErrorSuccess;
}

Estado Colmena::RegQueryValueA(Clave clave, std::string_view subclave, std::string& buffer, std::int32_t& tam) {
  Impl& c = *impl_;
  if (c.conexion.roto()) return c.conexion.roto();
  if (tam < 0) return kErrorInvalidParameter;
  if (const Estado e = colmena::ComprobarRuta(subclave)) return e;
  colmena::Origen origen{};
  if (const Estado e = c.claves.Desde(clave, origen)) return e;
  ValorDeClave valor;
  bool hay_valor = false;
  if (const Estado e = c.arbol.ValorPorDefecto(origen, subclave, valor, hay_valor)) return e;
  if (!hay_valor) {
    // Windows answers a key without a default value with the empty text, whatever the size.
    PonerEnBuffer(buffer, std::string_view("", 1));
    tam = 1;
    return kErrorSuccess;
  }
  // The data as stored; text that does not end in a NUL gets one, as Windows hands it out.
  if (TerminadoresDe(valor.tipo) > 0 && !valor.datos.empty() && !valor.datos.ends_with('\0')) valor.datos += '\0';
  const auto necesario = static_cast<std::int32_t>(valor.datos.size());
  if (necesario > tam) {
    tam = necesario;
    return kErrorMoreData;
  }
  PonerEnBuffer(buffer, valor.datos);
  tam = necesario;
  return kErrorSuccess;
}

Estado Colmena::RegSetValueA(Clave clave, std::string_view subclave, std::uint32_t tipo, std::string_view texto,
                             std::uint32_t) {
  Impl& c = *impl_;
  const bool valido = tipo == kRegSz && texto.find('\0') == std::string_view::npos;
  colmena::Origen origen{};
  std::vector<std::string_view> partes;
  if (const Estado e =
          c.AntesDeEscribir(clave, subclave, valido ? kErrorSuccess : kErrorInvalidParameter, origen, &partes))
    return e;
  // The whole text is stored, whatever the length argument says, as Windows does.
  return c.transacciones.Escribir([&] {
    std::int64_t id = 0;
    if (const Estado e = c.arbol.Crear(origen, partes, id)) return e;
    return c.arbol.PonerValor(id, "", kRegSz, DatosDeTexto(texto));
  });
}

Estado Colmena::RegDeleteKeyA(Clave clave, std::string_view subclave) {
  Impl& c = *impl_;
  colmena::Origen origen{};
  if (const Estado e = c.AntesDeEscribir(clave, subclave, kErrorSuccess, origen)) return e;
  return c.transacciones.Escribir([&] {
    std::int64_t id = 0;
    if (const Estado e = c.arbol.Resolver(origen, subclave, id)) return e;
    if (c.arbol.Protegida(id)) return kErrorAccessDenied;
    bool tiene_hijos = false;
    if (const Estado e = c.arbol.TieneHijos(id, tiene_hijos)) return e;
    if (tiene_hijos) return kErrorAccessDenied;
    return c.arbol.BorrarClave(id);
  });
}

Estado Colmena::EstablecerValor(Clave clave, std::string_view nombre, const ValorDeClave& valor) {
  Impl& c = *impl_;
  const bool valido = nombre.find('\0') == std::string_view::npos;
  colmena::Origen origen{};
  if (const Estado e = c.AntesDeEscribir(clave, "", valido ? kErrorSuccess : kErrorInvalidParameter, origen)) return e;
  return c.transacciones.Escribir([&] {
    if (const Estado e = c.arbol.Viva(origen)) return e;
    return c.arbol.PonerValor(origen.id, nombre, valor.tipo, valor.datos);
  });
}

Estado Colmena::LeerValor(Clave clave, std::string_view nombre, ValorDeClave& valor) {
  Impl& c = *impl_;
  if (c.conexion.roto()) return c.conexion.roto();
  colmena::Origen origen{};
  if (const Estado e = c.claves.Desde(clave, origen)) return e;
  const Estado e = c.arbol.Valor(origen.id, nombre, valor);
  if (e != kErrorFileNotFound) return e;
  if (const Estado viva = c.arbol.Viva(origen)) return viva;
  return kErrorFileNotFound;
}

Estado Colmena::BorrarValor(Clave clave, std::string_view nombre) {
  Impl& c = *impl_;
  colmena::Origen origen{};
  if (const Estado e = c.AntesDeEscribir(clave, "", kErrorSuccess, origen)) return e;
  return c.transacciones.Escribir([&] {
    const Estado e = c.arbol.QuitarValor(origen.id, nombre);
    if (e != kErrorFileNotFound) return e;
    if (const Estado viva = c.arbol.Viva(origen)) return viva;
    return kErrorFileNotFound;
  });
}

Estado Colmena::BorrarArbol(Clave clave, std::string_view subclave) {
  Impl& c = *impl_;
  colmena::Origen origen{};
  if (const Estado e = c.AntesDeEscribir(clave, subclave, kErrorSuccess, origen)) return e;
  return c.transacciones.Escribir([&] {
    std::int64_t id = 0;
    if (const Estado e = c.arbol.Resolver(origen, subclave, id)) return e;
    if (c.arbol.Protegida(id)) return kErrorAccessDenied;
    return c.arbol.BorrarDebajo(id);
  });
}

Estado Colmena::ListarValores(Clave clave, std::vector<ValorDeClave>& valores) {
  Impl& c = *impl_;
  if (c.conexion.roto()) return c.conexion.roto();
  colmena::Origen origen{};
  if (const Estado e = c.claves.Desde(clave, origen)) return e;
  valores.clear();
  {
    colmena::Consulta consulta(c.conexion, "SELECT nombre, tipo, datos FROM valores WHERE clave = ?1 ORDER BY id");
    consulta.Entero(1, origen.id);
    int rc;
    while ((rc = consulta.Paso()) == SQLITE_ROW)
      valores.push_back({consulta.TextoDe(0), static_cast<std::uint32_t>(consulta.EnteroDe(1)), consulta.TextoDe(2)});
    if (rc != SQLITE_DONE) return c.conexion.Fallo(rc);
  }
  if (valores.empty()) return c.arbol.Viva(origen);
  return kErrorSuccess;
}

void Colmena::EmpezarLecturas() { impl_->transacciones.EmpezarLecturas(); }
void Colmena::TerminarLecturas() { impl_->transacciones.TerminarLecturas(); }

Estado Colmena::EnTransaccion(const std::function<bool()>& cuerpo) {
  Impl& c = *impl_;
  if (c.conexion.roto()) return c.conexion.roto();
  if (c.solo_lectura) return kErrorAccessDenied;
  return c.transacciones.Transaccion(cuerpo);
}

}  // namespace pelorin
