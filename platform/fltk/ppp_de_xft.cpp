#include "platform/fltk/ppp_de_xft.h"

#include <charconv>
#include <cmath>

namespace pelorin {

namespace {

// Beyond this no screen exists, and the window's size in pixels would no longer fit.
constexpr double kPppMaximo = 10000;

std::string_view SinBlancos(std::string_view texto) {
  const auto primero = texto.find_first_not_of(" \t");
  if (primero == std::string_view::npos) return {};
  return texto.substr(primero, texto.find_last_not_of(" \t") - primero + 1);
}

// How closely a resource name names Xft's dpi, as Xlib's lookup of "Xft.dpi" ranks it: the
// program's own name before a wildcard; 0 when it does not name it.
int Precision(std::string_view nombre) {
  if (nombre == "Xft.dpi" || nombre == "Xft*dpi") return 2;
  if (nombre == "*dpi" || nombre == "*.dpi") return 1;
  return 0;
}

std::optional<int> Cifra(std::string_view valor) {
  double ppp = 0;
  const auto [fin, error] = std::from_chars(valor.data(), valor.data() + valor.size(), ppp);
  if (error != std::errc{} || fin != valor.data() + valor.size()) return std::nullopt;
  if (!(ppp >= 1 && ppp <= kPppMaximo)) return std::nullopt;
  return static_cast<int>(std::lround(ppp));
}

}  // namespace

std::optional<int> PppDeXft(std::string_view recursos) {
  // The closest name decides, even with a value that is no figure, as it does for Xft; of two
  // alike, the later, as a later line of xrdb -merge replaces an earlier one.
  std::string_view valor;
  int precision = 0;
  while (!recursos.empty()) {
    const auto salto = recursos.find('\n');
    const std::string_view linea = recursos.substr(0, salto);
    recursos.remove_prefix(salto == std::string_view::npos ? recursos.size() : salto + 1);

    const auto dos_puntos = linea.find(':');
    if (dos_puntos == std::string_view::npos) continue;
    const int esta = Precision(SinBlancos(linea.substr(0, dos_puntos)));
    if (esta == 0 || esta < precision) continue;
    valor = SinBlancos(linea.substr(dos_puntos + 1));
    precision = esta;
  }
  if (precision == 0) return std::nullopt;
  return Cifra(valor);
}

}  // namespace pelorin
