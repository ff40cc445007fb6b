#pragma once

namespace pelorin {

// How paths and command lines are written on the platform Pelorin runs on.
// Windows: backslash folders, "/C" anywhere selects configuration mode.
// Posix: slash folders, "/C" only as a whole blank-separated word, because every
// absolute POSIX path holds a slash and many hold "/c" (/home/carla/...).
enum class Convencion { Windows, Posix };

constexpr char SeparadorDeCarpetas(Convencion convencion) { return convencion == Convencion::Windows ? '\\' : '/'; }

}  // namespace pelorin
