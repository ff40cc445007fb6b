#include "hive/arbol.h"

#include "hive/rutas.h"
#include "state/texto.h"

namespace pelorin::colmena {

namespace {

const Origen kDesdeHklm{kIdHklm, true};
const Origen kDesdeHkcu{kIdHkcu, true};
const std::vector<std::string_view> kSoftware{"Software"};
const std::vector<std::string_view> kClasses{"Software", "Classes"};

}  // namespace

// Each key is looked up on its own, so one that is missing (HKCU\Software can be deleted) leaves
// its id 0 and hides none of the others from a read-only hive.
Estado Arbol::BuscarFijas() {
  Estado falta = kErrorSuccess;
  const auto buscar = [&](const Origen& origen, const std::vector<std::string_view>& partes, std::int64_t& id) {
    const Estado e = Bajar(origen, partes, false, id);
    if (e != kErrorFileNotFound) return e;
    id = 0;
    falta = e;
    return kErrorSuccess;
  };
  std::int64_t id = 0;
  if (const Estado e = buscar(kDesdeHkcu, kSoftware, id)) return e;
  if (const Estado e = buscar(kDesdeHklm, kSoftware, id_software_)) return e;
  if (const Estado e = buscar(kDesdeHklm, kClasses, id_classes_)) return e;
  return falta;
}

Estado Arbol::CrearFijas() {
  std::int64_t id = 0;
  if (const Estado e = Bajar(kDesdeHkcu, kSoftware, true, id)) return e;
  return Bajar(kDesdeHklm, kClasses, true, id);
}

bool Arbol::Protegida(std::int64_t id) const {
  return id == kIdHklm || id == kIdHkcu || id == id_software_ || id == id_classes_;
}

Estado Arbol::Existe(std::int64_t id, bool& existe) {
  Consulta consulta(conexion_, "SELECT 1 FROM claves WHERE id = ?1");
  const int rc = consulta.Entero(1, id).Paso();
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return conexion_.Fallo(rc);
  existe = rc == SQLITE_ROW;
  return kErrorSuccess;
}

Estado Arbol::Viva(const Origen& origen) {
  if (origen.raiz) return kErrorSuccess;
  bool existe = false;
  if (const Estado e = Existe(origen.id, existe)) return e;
  return existe ? kErrorSuccess : kErrorKeyDeleted;
}

Estado Arbol::Hijo(std::int64_t padre, const std::string& plegado, std::int64_t& hijo) {
  Consulta consulta(conexion_, "SELECT id FROM claves WHERE padre = ?1 AND plegado = ?2");
  const int rc = consulta.Entero(1, padre).Texto(2, plegado).Paso();
  if (rc == SQLITE_DONE)
    hijo = 0;
  else if (rc == SQLITE_ROW)
    hijo = consulta.EnteroDe(0);
  else
    return conexion_.Fallo(rc);
  return kErrorSuccess;
}

Estado Arbol::InsertarClave(std::int64_t padre, std::string_view nombre, const std::string& plegado, std::int64_t& id) {
  Consulta consulta(conexion_, "INSERT INTO claves(padre, nombre, plegado, orden) VALUES(?1, ?2, ?3, ?4)");
  const int rc = consulta.Entero(1, padre).Texto(2, nombre).Texto(3, plegado).Texto(4, OrdenDeRegistro(plegado)).Paso();
  if (rc != SQLITE_DONE) return conexion_.Fallo(rc);
  id = sqlite3_last_insert_rowid(conexion_.db());
  return kErrorSuccess;
}

// Walks partes down from origen; crear adds the missing keys (only inside a write). A name
// too long answers 87 when the walk reaches it, as on Wine.
Estado Arbol::Bajar(const Origen& origen, const std::vector<std::string_view>& partes, bool crear, std::int64_t& id) {
  id = origen.id;
  for (std::size_t i = 0; i < partes.size(); ++i) {
    if (UnidadesUtf16(partes[i]) > kNombreMaximo) return kErrorInvalidParameter;
    const std::string plegado = Mayusculas(partes[i]);
    std::int64_t hijo = 0;
    if (const Estado e = Hijo(id, plegado, hijo)) return e;
    if (hijo == 0) {
      // A missing first step may mean the handle's own key is gone.
      if (i == 0)
        if (const Estado e = Viva(origen)) return e;
      if (!crear) return kErrorFileNotFound;
      if (const Estado e = InsertarClave(id, partes[i], plegado, hijo)) return e;
    }
    id = hijo;
  }
  return kErrorSuccess;
}

Estado Arbol::Resolver(const Origen& origen, std::string_view subclave, std::int64_t& id) {
  std::vector<std::string_view> partes;
  if (const Estado e = Partir(subclave, partes)) return e;
  if (partes.empty()) {
    id = origen.id;
    return Viva(origen);
  }
  // A settings path has five steps.
  if (partes.size() == 1) return Bajar(origen, partes, false, id);
  return transacciones_.EnLectura([&] { return Bajar(origen, partes, false, id); });
}

Estado Arbol::Crear(const Origen& origen, const std::vector<std::string_view>& partes, std::int64_t& id) {
  if (partes.empty()) {
    id = origen.id;
    return Viva(origen);
  }
  return Bajar(origen, partes, true, id);
}

Estado Arbol::TieneHijos(std::int64_t id, bool& tiene) {
  Consulta consulta(conexion_, "SELECT 1 FROM claves WHERE padre = ?1 LIMIT 1");
  const int rc = consulta.Entero(1, id).Paso();
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return conexion_.Fallo(rc);
  tiene = rc == SQLITE_ROW;
  return kErrorSuccess;
}

Estado Arbol::BorrarClave(std::int64_t id) {
  {
    Consulta valores(conexion_, "DELETE FROM valores WHERE clave = ?1");
    if (const int rc = valores.Entero(1, id).Paso(); rc != SQLITE_DONE) return conexion_.Fallo(rc);
  }
  Consulta clave(conexion_, "DELETE FROM claves WHERE id = ?1");
  if (const int rc = clave.Entero(1, id).Paso(); rc != SQLITE_DONE) return conexion_.Fallo(rc);
  return kErrorSuccess;
}

Estado Arbol::BorrarDebajo(std::int64_t id) {
  {
    Consulta valores(
        conexion_,
        "WITH RECURSIVE arbol(id) AS (SELECT ?1 UNION ALL SELECT c.id FROM claves c JOIN arbol a ON c.padre = a.id) "
        "DELETE FROM valores WHERE clave IN arbol");
    if (const int rc = valores.Entero(1, id).Paso(); rc != SQLITE_DONE) return conexion_.Fallo(rc);
  }
  Consulta claves(
      conexion_,
      "WITH RECURSIVE arbol(id) AS (SELECT ?1 UNION ALL SELECT c.id FROM claves c JOIN arbol a ON c.padre = a.id) "
      "DELETE FROM claves WHERE id IN arbol");
  if (const int rc = claves.Entero(1, id).Paso(); rc != SQLITE_DONE) return conexion_.Fallo(rc);
  return kErrorSuccess;
}

Estado Arbol::NombresDeHijos(std::int64_t id, std::vector<std::string>& nombres) {
  Consulta consulta(conexion_, "SELECT nombre FROM claves WHERE padre = ?1 ORDER BY orden, plegado");
  consulta.Entero(1, id);
  int rc;
  while ((rc = consulta.Paso()) == SQLITE_ROW) nombres.push_back(consulta.TextoDe(0));
  return rc == SQLITE_DONE ? kErrorSuccess : conexion_.Fallo(rc);
}

Estado Arbol::PonerValor(std::int64_t clave, std::string_view nombre, std::uint32_t tipo, std::string_view datos) {
  Consulta consulta(conexion_,
                    "INSERT INTO valores(clave, nombre, plegado, tipo, datos) VALUES(?1, ?2, ?3, ?4, ?5) "
                    "ON CONFLICT(clave, plegado) DO UPDATE SET tipo = excluded.tipo, datos = excluded.datos");
  const int rc =
      consulta.Entero(1, clave).Texto(2, nombre).Texto(3, Mayusculas(nombre)).Entero(4, tipo).Bytes(5, datos).Paso();
  if (rc != SQLITE_DONE) return conexion_.Fallo(rc);
  return kErrorSuccess;
}

Estado Arbol::Valor(std::int64_t clave, std::string_view nombre, ValorDeClave& valor) {
  Consulta consulta(conexion_, "SELECT nombre, tipo, datos FROM valores WHERE clave = ?1 AND plegado = ?2");
  const int rc = consulta.Entero(1, clave).Texto(2, Mayusculas(nombre)).Paso();
  if (rc == SQLITE_DONE) return kErrorFileNotFound;
  if (rc != SQLITE_ROW) return conexion_.Fallo(rc);
  valor.nombre = consulta.TextoDe(0);
  valor.tipo = static_cast<std::uint32_t>(consulta.EnteroDe(1));
  valor.datos = consulta.TextoDe(2);
  return kErrorSuccess;
}

Estado Arbol::QuitarValor(std::int64_t clave, std::string_view nombre) {
  Consulta consulta(conexion_, "DELETE FROM valores WHERE clave = ?1 AND plegado = ?2");
  if (const int rc = consulta.Entero(1, clave).Texto(2, Mayusculas(nombre)).Paso(); rc != SQLITE_DONE)
    return conexion_.Fallo(rc);
  return sqlite3_changes(conexion_.db()) > 0 ? kErrorSuccess : kErrorFileNotFound;
}

// The same two statements as every other read, so a start that reads a few values prepares no
// statement of its own for them.
Estado Arbol::ValorPorDefecto(const Origen& origen, std::string_view subclave, ValorDeClave& valor, bool& hay_valor) {
  return transacciones_.EnLectura([&] {
    std::int64_t id = 0;
    if (const Estado e = Resolver(origen, subclave, id)) return e;
    const Estado e = Valor(id, "", valor);
    hay_valor = e == kErrorSuccess;
    return e == kErrorFileNotFound ? kErrorSuccess : e;
  });
}

}  // namespace pelorin::colmena
