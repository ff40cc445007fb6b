#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fakes/pelorin_de_prueba.h"

namespace pelorin {
namespace {

using prueba::PelorinDePrueba;

constexpr const char* kShell = "HKLM\\Software\\Classes\\txtfile\\shell";

struct CasoDeComando {
  const char* nombre;
  Convencion convencion;
  const char* carpeta;
  const char* programa;
  const char* comando;
};

TEST(Asociar, EscribeElVerboPropioEntreComillas) {
  const CasoDeComando casos[] = {
      {"windows", Convencion::Windows, "C:\\Tools", "Pelorin.exe", "\"C:\\Tools\\Pelorin.exe\" \"%1\""},
      {"windows, solo la ultima extension", Convencion::Windows, "C:\\Mis Programas", "pelorin.bin.exe",
       "\"C:\\Mis Programas\\pelorin.bin.exe\" \"%1\""},
      {"windows sin extension", Convencion::Windows, "D:\\x", "Pelorin", "\"D:\\x\\Pelorin.exe\" \"%1\""},
      {"posix", Convencion::Posix, "/usr/local/bin", "pelorin", "\"/usr/local/bin/pelorin\" \"%1\""},
      {"posix con comillas en la carpeta", Convencion::Posix, "/opt/a \"b\"", "pelorin",
       "\"/opt/a \\\"b\\\"/pelorin\" \"%1\""},
  };
  for (const auto& caso : casos) {
    PelorinDePrueba banco(caso.convencion);
    banco.sistema.carpeta = caso.carpeta;
    banco.sistema.nombre = caso.programa;
    banco.registro.Poner("HKCR\\.txt", "txtfile");
    banco.pelorin.sExtension = "txt";
    banco.pelorin.cmdAsociar_Click();
    EXPECT_EQ(banco.registro.Valor(std::string(kShell) + "\\Ejecutar_con_Pelorin\\command"), caso.comando)
        << caso.nombre;
    EXPECT_EQ(banco.registro.Valor(std::string(kShell) + "\\Ejecutar_con_Pelorin"), "Ejecutar con Pelorin");
    EXPECT_EQ(banco.registro.Valor(kShell), "Ejecutar_con_Pelorin");
    EXPECT_EQ(banco.registro.claves_abiertas(), 0);
  }
}

TEST(Asociar, LuegoElCatalogoMuestraElVerboYSoloDesasociar) {
  PelorinDePrueba banco;
  banco.registro.Poner("HKCR\\.txt", "txtfile");
  banco.registro.Poner("HKCR\\txtfile\\shell\\open\\command", "notepad.exe %1");
  auto& p = banco.pelorin;
  p.CargarExtensiones();
  banco.ventana.List2.Seleccionar(0);
  p.List2_Click();
  p.cmdAsociar_Click();
  p.cmdAsociar_Click();
  p.List2_Click();
  EXPECT_EQ(
      banco.ventana.List1.lineas(),
      (std::vector<std::string>{"Ejecutar_con_Pelorin (\"C:\\Tools\\Pelorin.exe\" \"%1\")", "open (notepad.exe %1)"}));
  EXPECT_EQ(banco.ventana.List1.Seleccionado(), 1);
  EXPECT_FALSE(banco.ventana.cmdAsociar.habilitado());
  EXPECT_TRUE(banco.ventana.cmdDesasociar.habilitado());

  p.cmdDesasociar_Click();
  EXPECT_FALSE(banco.registro.Existe(std::string(kShell) + "\\Ejecutar_con_Pelorin"));
  EXPECT_EQ(banco.registro.Valor(kShell), "open");
  p.List2_Click();
  EXPECT_TRUE(banco.ventana.cmdAsociar.habilitado());
  EXPECT_FALSE(banco.ventana.cmdDesasociar.habilitado());
}

TEST(Desasociar, UnTipoNuncaAsociadoSoloVuelveAOpen) {
  PelorinDePrueba banco;
  banco.registro.Poner("HKCR\\.txt", "txtfile");
  banco.registro.Poner(kShell, "edit");
  banco.registro.Poner(std::string(kShell) + "\\edit\\command", "ed %1");
  banco.pelorin.sExtension = "txt";
  banco.pelorin.cmdDesasociar_Click();
  EXPECT_EQ(banco.registro.Valor(kShell), "open");
  EXPECT_EQ(banco.registro.Valor(std::string(kShell) + "\\edit\\command"), "ed %1");
}

TEST(VerboPropio, SinTipoOSinClaveShellNoCambiaNada) {
  struct Caso {
    const char* nombre;
    const char* extension;
    bool desasociar;
  };
  const Caso casos[] = {
      {"asociar sin tipo", "zzz", false},
      {"desasociar sin tipo", "zzz", true},
      {"asociar la extension vacia", "", false},
      {"desasociar sin clave shell", "txt", true},
  };
  for (const auto& caso : casos) {
    PelorinDePrueba banco;
    banco.registro.Poner("HKCR\\.txt", "txtfile");
    banco.registro.Crear("HKCR\\.zzz");
    banco.pelorin.sExtension = caso.extension;
    caso.desasociar ? banco.pelorin.cmdDesasociar_Click() : banco.pelorin.cmdAsociar_Click();
    EXPECT_FALSE(banco.registro.Existe("HKLM\\Software\\Classes\\txtfile")) << caso.nombre;
    EXPECT_EQ(banco.registro.claves_abiertas(), 0) << caso.nombre;
  }
}

// A registry where creating any key fails, as one denied to the user does.
class RegistroDeSoloLectura final : public prueba::RegistroFalso {
 public:
  Estado RegCreateKeyA(Clave, std::string_view, Clave&) override { return kErrorAccessDenied; }
};

TEST(Asociar, SiNoSePuedeCrearLaClaveTerminaEnSilencio) {
  RegistroDeSoloLectura registro;
  registro.Poner("HKCR\\.txt", "txtfile");
  PelorinDePrueba banco;
  Pelorin pelorin(Plataforma{registro, banco.ajustes, banco.procesos, banco.sistema}, banco.ventana.elementos());
  pelorin.sExtension = "txt";
  pelorin.cmdAsociar_Click();
  EXPECT_FALSE(registro.Existe("HKLM\\Software\\Classes\\txtfile"));
  EXPECT_TRUE(banco.ventana.mensajes().empty());
}

// A registry that stores only ASCII text as it is, as the ANSI calls store only the letters of
// their code page.
class RegistroSoloAscii final : public prueba::RegistroFalso {
 public:
  bool AdmiteTexto(std::string_view texto) const override {
    return std::all_of(texto.begin(), texto.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  }
};

TEST(Asociar, UnaRutaQueElRegistroAlterariaNoSeEscribe) {
  const struct {
    const char* nombre;
    const char* carpeta;
    const char* programa;
    bool admitida;
  } casos[] = {
      {"carpeta", "C:\\Programas Ω", "Pelorin.exe", false},
      {"nombre", "C:\\Tools", "Pelorinω.exe", false},
      {"ruta que admite", "C:\\Tools", "Pelorin.exe", true},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    RegistroSoloAscii registro;
    registro.Poner("HKCR\\.txt", "txtfile");
    registro.Poner(kShell, "open");
    PelorinDePrueba banco;
    banco.sistema.carpeta = caso.carpeta;
    banco.sistema.nombre = caso.programa;
    Pelorin pelorin(Plataforma{registro, banco.ajustes, banco.procesos, banco.sistema}, banco.ventana.elementos());
    pelorin.sExtension = "txt";
    pelorin.cmdAsociar_Click();
    EXPECT_EQ(registro.Valor(kShell), caso.admitida ? "Ejecutar_con_Pelorin" : "open");
    EXPECT_EQ(registro.Existe(std::string(kShell) + "\\Ejecutar_con_Pelorin"), caso.admitida);
    EXPECT_TRUE(banco.ventana.mensajes().empty());
    EXPECT_EQ(registro.claves_abiertas(), 0);
  }
}

}  // namespace
}  // namespace pelorin
