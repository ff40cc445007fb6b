#include "registry/ayudantes.h"

#include <gtest/gtest.h>

#include "fakes/registro_falso.h"

namespace pelorin {
namespace {

using prueba::RegistroFalso;

TEST(LeerValorRegistro, ReglasDelBufferDe300) {
  struct Caso {
    const char* nombre;
    std::string valor;
    std::string esperado;
  };
  const Caso casos[] = {
      {"texto corto", "txtfile", "txtfile"},
      {"299 caracteres caben", std::string(299, 'a'), std::string(299, 'a')},
      {"300 no caben con su terminador", std::string(300, 'a'), ""},
      {"valor vacio", "", ""},
  };
  for (const auto& caso : casos) {
    RegistroFalso registro;
    registro.Poner("HKCR\\.x", caso.valor);
    EXPECT_EQ(LeerValorRegistro(registro, ".x"), caso.esperado) << caso.nombre;
  }
}

TEST(LeerValorRegistro, ClaveQueNoExisteSeLeeVacia) {
  RegistroFalso registro;
  EXPECT_EQ(LeerValorRegistro(registro, ".nada"), "");
  EXPECT_EQ(LeerValorRegistro(registro, "a\\b\\c"), "");
}

TEST(LeerValorRegistro, LeeATravesDeClassesRoot) {
  RegistroFalso registro;
  registro.Poner("HKLM\\Software\\Classes\\txtfile\\shell", "print");
  EXPECT_EQ(LeerValorRegistro(registro, "txtfile\\shell"), "print");
}

// A registry that answers with a chosen size, to pin how the size is read.
class RegistroConTamano final : public RegistroFalso {
 public:
  explicit RegistroConTamano(std::int32_t tam) : tam_(tam) {}
  Estado RegQueryValueA(Clave, std::string_view, std::string& buffer, std::int32_t& tam) override {
    buffer.replace(0, 4, "abcd");
    tam = tam_;
    return kErrorSuccess;
  }

 private:
  std::int32_t tam_;
};

TEST(LeerValorRegistro, ElTamanoCuentaElTerminador) {
  const std::pair<std::int32_t, const char*> casos[] = {{3, "ab"}, {2, "a"}, {1, ""}, {0, ""}};
  for (const auto& [tam, esperado] : casos) {
    RegistroConTamano registro(tam);
    EXPECT_EQ(LeerValorRegistro(registro, ".x"), esperado) << tam;
  }
}

TEST(EnumerarClave, TresSubclavesYLuego259) {
  RegistroFalso registro;
  for (const char* nombre : {"HKCR\\t\\b", "HKCR\\t\\A", "HKCR\\t\\c"}) registro.Crear(nombre);
  Clave clave = 0;
  ASSERT_EQ(registro.RegOpenKeyA(kHkeyClassesRoot, "t", clave), kErrorSuccess);
  const std::pair<Estado, const char*> esperado[] = {
      {kErrorSuccess, "A"}, {kErrorSuccess, "b"}, {kErrorSuccess, "c"}, {kErrorNoMoreItems, ""}};
  for (std::uint32_t i = 0; i < 4; ++i) {
    const auto [estado, nombre] = EnumerarClave(registro, clave, i);
    EXPECT_EQ(estado, esperado[i].first) << i;
    EXPECT_EQ(nombre, esperado[i].second) << i;
  }
}

// A registry whose enumeration writes a chosen buffer and status, to pin the NUL rule.
class RegistroQueEscribe final : public RegistroFalso {
 public:
  RegistroQueEscribe(std::string escrito, Estado estado) : escrito_(std::move(escrito)), estado_(estado) {}
  Estado RegEnumKeyA(Clave, std::uint32_t, std::string& buffer, std::uint32_t) override {
    buffer.replace(0, escrito_.size(), escrito_);
    return estado_;
  }

 private:
  std::string escrito_;
  Estado estado_;
};

TEST(EnumerarClave, ReglaDelNul) {
  struct Caso {
    const char* nombre;
    std::string escrito;
    Estado estado;
    const char* esperado;
  };
  const Caso casos[] = {
      {"hasta el primer NUL", std::string("open\0xx", 7), kErrorSuccess, "open"},
      {"sin NUL se recortan los blancos", "  open", kErrorSuccess, "open"},
      {"buffer intacto da vacio", "", kErrorMoreData, ""},
      {"el estado vuelve sin cambiar", std::string("x\0", 2), kErrorMoreData, "x"},
  };
  for (const auto& caso : casos) {
    RegistroQueEscribe registro(caso.escrito, caso.estado);
    const auto [estado, nombre] = EnumerarClave(registro, kHkeyClassesRoot, 0);
    EXPECT_EQ(estado, caso.estado) << caso.nombre;
    EXPECT_EQ(nombre, caso.esperado) << caso.nombre;
  }
}

// A registry that fails at one index and, past the end, never answers 259.
class RegistroSinFin final : public RegistroFalso {
 public:
  explicit RegistroSinFin(std::uint32_t subclaves) : subclaves_(subclaves) {}
  Estado RegEnumKeyA(Clave, std::uint32_t indice, std::string& buffer, std::uint32_t) override {
    ++llamadas;
    if (indice == 1 || indice >= subclaves_) return kErrorInvalidHandle;
    const std::string nombre = "v" + std::to_string(indice);
    buffer.replace(0, nombre.size() + 1, nombre + '\0');
    return kErrorSuccess;
  }
  std::uint32_t llamadas = 0;

 private:
  std::uint32_t subclaves_;
};

TEST(NombresDeSubclaves, TerminaAunqueNuncaLlegue259) {
  RegistroSinFin registro(3);
  const auto nombres = NombresDeSubclaves(registro, kHkeyClassesRoot);
  // The failing index in the middle still gives its (empty) name; the endless tail is left out.
  EXPECT_EQ(nombres, (std::vector<std::string>{"v0", "", "v2"}));
  EXPECT_EQ(registro.llamadas, 3 + kFallosSeguidosMaximos);
}

TEST(NombresDeSubclaves, EnOrdenHasta259) {
  RegistroFalso registro;
  for (const char* nombre : {"HKCR\\.txt", "HKCR\\txtfile", "HKCR\\.doc"}) registro.Crear(nombre);
  EXPECT_EQ(NombresDeSubclaves(registro, kHkeyClassesRoot), (std::vector<std::string>{".doc", ".txt", "txtfile"}));
}

}  // namespace
}  // namespace pelorin
