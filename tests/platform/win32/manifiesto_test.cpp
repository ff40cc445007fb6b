// Pelorin.exe's manifest, read from the built executable as Windows reads it. Without a
// requested execution level, Windows runs a 32-bit interactive program under registry
// virtualization: its writes to HKEY_LOCAL_MACHINE\Software by a standard user land in the
// user's VirtualStore, so Asociar would seem to work and Explorer would never see the verb.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace pelorin::win32 {
namespace {

// A program of the build tree, found from this program's folder: Pelorin.exe by default.
std::wstring RutaDePelorin(const wchar_t* desde_aqui = L"" PELORIN_EXE_DESDE_AQUI) {
  std::wstring ruta(32768, L'\0');
  ruta.resize(GetModuleFileNameW(nullptr, ruta.data(), static_cast<DWORD>(ruta.size())));
  ruta = ruta.substr(0, ruta.rfind(L'\\') + 1) + desde_aqui;
  for (auto& c : ruta)
    if (c == L'/') c = L'\\';
  return ruta;
}

// The manifest resource (RT_MANIFEST 1, the one a process is started with) as text.
std::string Manifiesto(const std::wstring& exe) {
  HMODULE modulo = LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (modulo == nullptr) return {};
  std::string texto;
  if (HRSRC recurso = FindResourceW(modulo, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24))) {
    if (HGLOBAL cargado = LoadResource(modulo, recurso))
      texto.assign(static_cast<const char*>(LockResource(cargado)), SizeofResource(modulo, recurso));
  }
  FreeLibrary(modulo);
  return texto;
}

TEST(Manifiesto, PideEjecutarseComoQuienLoInicia) {
  const std::string texto = Manifiesto(RutaDePelorin());
  ASSERT_FALSE(texto.empty());
  // The documented place: assembly/trustInfo/security/requestedPrivileges, in this order.
  const char* partes[] = {"<trustInfo xmlns=\"urn:schemas-microsoft-com:asm.v3\">",
                          "<security>",
                          "<requestedPrivileges>",
                          "<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>",
                          "</requestedPrivileges>",
                          "</security>",
                          "</trustInfo>",
                          "</assembly>"};
  std::size_t desde = 0;
  for (const char* parte : partes) {
    const auto donde = texto.find(parte, desde);
    ASSERT_NE(donde, std::string::npos) << parte << " en\n" << texto;
    desde = donde + std::strlen(parte);
  }
}

// The ANSI calls then take and give UTF-8, so that every file name reaches the registry, the
// started programs and the window. The line is the whole difference from the build the tests
// run as an older Windows runs Pelorin.exe, which ignores it.
TEST(Manifiesto, PideLaPaginaDeCodigosUtf8) {
  const std::string texto = Manifiesto(RutaDePelorin());
  ASSERT_FALSE(texto.empty());
  const std::string linea =
      "\n      <activeCodePage xmlns=\"http://schemas.microsoft.com/SMI/2019/WindowsSettings\">UTF-8</activeCodePage>";
  const std::string partes[] = {"<application xmlns=\"urn:schemas-microsoft-com:asm.v3\">", "<windowsSettings>", linea,
                                "</windowsSettings>", "</application>"};
  std::size_t desde = 0;
  for (const std::string& parte : partes) {
    const auto donde = texto.find(parte, desde);
    ASSERT_NE(donde, std::string::npos) << parte << " en\n" << texto;
    desde = donde + parte.size();
  }
  std::string sin_ella = texto;
  sin_ella.erase(sin_ella.find(linea), linea.size());
  EXPECT_EQ(Manifiesto(RutaDePelorin(L"" PELORIN_ANSI_DESDE_AQUI)), sin_ella);
}

// What the loader makes of it: the activation context built from the executable's manifest.
TEST(Manifiesto, ElCargadorLeeElNivelPedido) {
  const std::wstring exe = RutaDePelorin();
  ACTCTXW peticion{};
  peticion.cbSize = sizeof peticion;
  peticion.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
  peticion.lpSource = exe.c_str();
  peticion.lpResourceName = MAKEINTRESOURCEW(1);
  HANDLE contexto = CreateActCtxW(&peticion);
  ASSERT_NE(contexto, INVALID_HANDLE_VALUE) << GetLastError();
  ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION nivel{};
  SIZE_T escritos = 0;
  const BOOL leido =
      QueryActCtxW(0, contexto, nullptr, RunlevelInformationInActivationContext, &nivel, sizeof nivel, &escritos);
  ReleaseActCtx(contexto);
  ASSERT_TRUE(leido) << GetLastError();
  EXPECT_EQ(nivel.RunLevel, ACTCTX_RUN_LEVEL_AS_INVOKER);
  EXPECT_EQ(nivel.UiAccess, 0u);
}

}  // namespace
}  // namespace pelorin::win32
