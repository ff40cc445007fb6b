#pragma once

// A key of a suite's own under HKEY_CLASSES_ROOT, made anew before each test and removed after,
// for the suites of RegistroWin32 that need one ANSI code page: a test is skipped in a process
// that has another.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/win32/registro_win32.h"

namespace pelorin::win32::prueba {

inline std::string Repetir(std::string_view texto, std::size_t n) {
  std::string resultado;
  for (std::size_t i = 0; i < n; ++i) resultado += texto;
  return resultado;
}

class ClaveDePrueba : public ::testing::Test {
 protected:
  // nombre below HKEY_CLASSES_ROOT, ruta_w the same key as a Unicode program names it below
  // HKEY_LOCAL_MACHINE.
  ClaveDePrueba(UINT pagina, const char* nombre, const wchar_t* ruta_w)
      : pagina_(pagina), nombre_(nombre), ruta_w_(ruta_w) {}

  void SetUp() override {
    if (GetACP() != pagina_) GTEST_SKIP() << "the ANSI code page is " << GetACP();
    Borrar();
    ASSERT_EQ(registro_.RegCreateKeyA(kHkeyClassesRoot, nombre_, base_), kErrorSuccess);
  }
  void TearDown() override {
    if (base_ != 0) registro_.RegCloseKey(base_);
    Borrar();
  }

  RegistroWin32 registro_;
  Clave base_ = 0;

 private:
  void Borrar() const { ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, ruta_w_); }

  UINT pagina_;
  const char* nombre_;
  const wchar_t* ruta_w_;
};

}  // namespace pelorin::win32::prueba
