// The hardened build's own stack canaries (platform/win32/guardia_de_pila.cpp): seeded with
// random bits before our code runs, and an overrun ends the process at once.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

extern "C" void* __stack_chk_guard;

namespace {

bool Endurecido() {
#if defined(__SSP_STRONG__) && _FORTIFY_SOURCE > 0
  return true;
#else
  return false;
#endif
}

// The exit status of the helper beside this test, run with modo.
DWORD Desbordar(const std::wstring& modo) {
  std::wstring programa(32768, L'\0');
  programa.resize(GetModuleFileNameW(nullptr, programa.data(), static_cast<DWORD>(programa.size())));
  programa = programa.substr(0, programa.rfind(L'\\')) + L"\\pelorin_desbordar.exe";
  std::wstring linea = L"desbordar " + modo;
  STARTUPINFOW inicio{};
  inicio.cb = sizeof inicio;
  PROCESS_INFORMATION proceso{};
  if (!CreateProcessW(programa.c_str(), linea.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &inicio, &proceso))
    return GetLastError();
  WaitForSingleObject(proceso.hProcess, 30000);
  DWORD estado = 0;
  GetExitCodeProcess(proceso.hProcess, &estado);
  CloseHandle(proceso.hThread);
  CloseHandle(proceso.hProcess);
  return estado;
}

TEST(GuardiaDePila, SembradaAlAzar) {
  if (!Endurecido()) GTEST_SKIP() << "not a hardened build";
  EXPECT_NE(__stack_chk_guard, nullptr);
  EXPECT_NE(__stack_chk_guard, reinterpret_cast<void*>(0xFF0A0000u)) << "no random bits";
}

TEST(GuardiaDePila, UnDesbordamientoTerminaElProceso) {
  if (!Endurecido()) GTEST_SKIP() << "not a hardened build";
  const struct {
    const wchar_t* modo;
    DWORD estado;
  } casos[] = {
      {L"nada", 0},
      {L"canario", static_cast<DWORD>(STATUS_STACK_BUFFER_OVERRUN)},
      {L"comprobada", static_cast<DWORD>(STATUS_STACK_BUFFER_OVERRUN)},
  };
  for (const auto& caso : casos)
    EXPECT_EQ(Desbordar(caso.modo), caso.estado) << std::string(caso.modo, caso.modo + wcslen(caso.modo));
}

}  // namespace
