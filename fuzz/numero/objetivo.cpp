// The leading-number reader behind every stored check box: any text gives a number, never NaN,
// and the check box it stands for follows the documented rounding (halves to the even side).

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/comprobar.h"
#include "launch/ajustes_de_pelorin.h"
#include "state/texto.h"

using pelorin::fuzz::Comprobar;

namespace {

bool EsCifra(char c) { return c >= '0' && c <= '9'; }

// The number a reader of "[blanks][sign]digits[.digits]" must find, when it is short enough for
// a double to hold exactly what from_chars reads; nothing otherwise.
bool NumeroCorto(std::string_view texto, double& esperado) {
  texto.remove_prefix(std::min(texto.find_first_not_of(' '), texto.size()));
  double signo = 1;
  if (!texto.empty() && (texto[0] == '+' || texto[0] == '-')) {
    signo = texto[0] == '-' ? -1 : 1;
    texto.remove_prefix(1);
  }
  std::string numero = "0";
  std::size_t i = 0, cifras = 0;
  for (; i < texto.size() && EsCifra(texto[i]); ++i, ++cifras) numero += texto[i];
  if (i < texto.size() && texto[i] == '.') {
    numero += '.';
    for (++i; i < texto.size() && EsCifra(texto[i]); ++i, ++cifras) numero += texto[i];
  }
  if (cifras > 15) return false;
  double valor = 0;
  std::from_chars(numero.data(), numero.data() + numero.size(), valor);
  esperado = signo * valor;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tam) {
  const std::string_view texto(reinterpret_cast<const char*>(datos), tam);
  const double valor = pelorin::ValorNumerico(texto);
  Comprobar(!std::isnan(valor), "ValorNumerico nunca da NaN");
  Comprobar(pelorin::ValorNumerico(" " + std::string(texto)) == valor, "los blancos iniciales no cuentan");

  double esperado = 0;
  if (NumeroCorto(texto, esperado)) {
    Comprobar(std::fabs(valor - esperado) <= 1e-9 * std::max(1.0, std::fabs(esperado)),
              "el número del principio, con signo y decimales");
  }

  const int casilla = pelorin::ValorDeCasilla(texto);
  const double absoluto = std::fabs(valor);
  const int casilla_esperada = absoluto <= 0.5 ? 0 : valor >= 1.5 && valor <= 2.5 ? 2 : 1;
  Comprobar(casilla == casilla_esperada, "0 hasta 0.5, 2 de 1.5 a 2.5, 1 para todo lo demás");
  return 0;
}
