// ruta_propia FILE: writes to FILE, in UTF-8, the folder and the name SistemaWin32 finds for
// this program, one a line. The tests run copies of it from folders of every kind.

#include <fstream>

#include "platform/win32/sistema_win32.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const pelorin::win32::SistemaWin32 sistema;
  std::ofstream salida(argv[1], std::ios::binary);
  salida << sistema.CarpetaPropia() << '\n' << sistema.NombrePropio();
  return salida ? 0 : 1;
}
