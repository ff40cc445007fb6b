// The stack canaries and checked calls of the hardened Windows build (-fstack-protector-strong,
// _FORTIFY_SOURCE) end here instead of in GCC's libssp. libssp seeds its guard through
// CryptAcquireContext, which loads the crypto providers at every start (about 40 ms under
// Wine); RtlGenRandom gives the random bits from advapi32, which Pelorin loads anyway. The
// checked calls themselves still come from libssp.

#include <windows.h>

#include <ntsecapi.h>

extern "C" {

void* __stack_chk_guard = nullptr;

// A corrupt stack or an overrun buffer: nothing more of the program may run, not even its exit
// handlers. The status is the one Windows gives such a failure.
[[noreturn]] void __stack_chk_fail() {
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(STATUS_STACK_BUFFER_OVERRUN));
  __builtin_trap();
}

[[noreturn]] void __chk_fail() { __stack_chk_fail(); }

}  // extern "C"

namespace {

// Runs with the constructors, before any code of ours. Its own frame must not be checked: the
// guard changes under it. Without random bits, the terminator canary: a NUL, a line feed and
// 0xFF stop the string copies that overrun most buffers.
__attribute__((constructor, no_stack_protector)) void SembrarLaGuardia() {
  void* semilla = nullptr;
  if (!RtlGenRandom(&semilla, sizeof semilla) || semilla == nullptr) semilla = reinterpret_cast<void*>(0xFF0A0000u);
  __stack_chk_guard = semilla;
}

}  // namespace
