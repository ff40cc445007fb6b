#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The seven registry calls Pelorin makes, with the Win32 meaning of every argument and status.
// The constants carry the Win32 names in another spelling so they never collide with the
// macros of <windows.h>.
namespace pelorin {

// A key handle, or one of the predefined roots.
using Clave = std::uint32_t;
inline constexpr Clave kHkeyClassesRoot = 0x80000000u;
inline constexpr Clave kHkeyCurrentUser = 0x80000001u;
inline constexpr Clave kHkeyLocalMachine = 0x80000002u;

inline constexpr std::uint32_t kRegSz = 1;

using Estado = std::int32_t;
inline constexpr Estado kErrorSuccess = 0;
inline constexpr Estado kErrorFileNotFound = 2;
inline constexpr Estado kErrorAccessDenied = 5;
inline constexpr Estado kErrorInvalidHandle = 6;
inline constexpr Estado kErrorInvalidParameter = 87;
inline constexpr Estado kErrorBadPathname = 161;  // a subkey path that starts with a backslash
inline constexpr Estado kErrorMoreData = 234;
inline constexpr Estado kErrorNoMoreItems = 259;
inline constexpr Estado kErrorKeyDeleted = 1018;  // a handle whose key has been deleted

// Text crosses this interface as UTF-8. Buffer sizes are counted in the registry's own narrow
// text (UTF-8 on POSIX, the ANSI code page on Windows), which is what decides whether a name
// or value fits; the buffer string receives the UTF-8 text, so it may grow past that size.
class Registro {
 public:
  virtual ~Registro() = default;

  virtual Estado RegOpenKeyA(Clave clave, std::string_view subclave, Clave& abierta) = 0;
  // Opens the key, creating the missing keys on the path.
  virtual Estado RegCreateKeyA(Clave clave, std::string_view subclave, Clave& abierta) = 0;
  virtual Estado RegCloseKey(Clave clave) = 0;
  // Writes the name of the indice-th direct subkey and a NUL over the start of buffer, which
  // the caller has filled to at least tam bytes; 259 once indice passes the last subkey.
  virtual Estado RegEnumKeyA(Clave clave, std::uint32_t indice, std::string& buffer, std::uint32_t tam) = 0;
  // The default (unnamed) text value of subclave (or of the key itself when empty), written with
  // its NUL over the start of buffer. tam: in, the buffer size; out, the bytes written with the NUL.
  virtual Estado RegQueryValueA(Clave clave, std::string_view subclave, std::string& buffer, std::int32_t& tam) = 0;
  // Sets the default value of subclave, creating it when missing; an empty subclave sets the
  // key's own default value. Like Windows, the whole text is stored whatever longitud says.
  virtual Estado RegSetValueA(Clave clave, std::string_view subclave, std::uint32_t tipo, std::string_view texto,
                              std::uint32_t longitud) = 0;
  // Deletes subclave when it has no subkeys of its own.
  virtual Estado RegDeleteKeyA(Clave clave, std::string_view subclave) = 0;

  // Whether a name or value holding this text would be stored exactly as it is. The ANSI calls
  // of Windows cannot carry a character their code page lacks.
  virtual bool AdmiteTexto(std::string_view) const { return true; }

  // The name its users know the program of a verb by, where the registry holds one apart from
  // the verb's key name (on Linux a desktop entry's Name); empty when the verb goes by its key
  // name, as every verb of Windows' registry and of the hive does. verbo is the verb's key below
  // HKEY_CLASSES_ROOT: "<type>\\shell\\<verb>".
  virtual std::string NombreDelPrograma(std::string_view /*verbo*/) { return {}; }

  // Brackets a run of reads that may see one state of the registry, which a store can serve
  // from one snapshot instead of one per call; see LecturasAgrupadas. Pairs nest; a registry
  // that gains nothing from it ignores them. Writes inside a pair still work.
  virtual void EmpezarLecturas() {}
  virtual void TerminarLecturas() {}
};

// Groups the registry reads made while it lives (EmpezarLecturas ... TerminarLecturas).
class LecturasAgrupadas {
 public:
  explicit LecturasAgrupadas(Registro& registro) : registro_(registro) { registro_.EmpezarLecturas(); }
  ~LecturasAgrupadas() { registro_.TerminarLecturas(); }
  LecturasAgrupadas(const LecturasAgrupadas&) = delete;
  LecturasAgrupadas& operator=(const LecturasAgrupadas&) = delete;

 private:
  Registro& registro_;
};

// Closes the key it holds when it goes out of scope.
class ClaveAbierta {
 public:
  ClaveAbierta(Registro& registro, Clave clave) : registro_(registro), clave_(clave) {}
  ~ClaveAbierta() { registro_.RegCloseKey(clave_); }
  ClaveAbierta(const ClaveAbierta&) = delete;
  ClaveAbierta& operator=(const ClaveAbierta&) = delete;
  Clave get() const { return clave_; }

 private:
  Registro& registro_;
  Clave clave_;
};

}  // namespace pelorin
