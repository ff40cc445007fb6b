#include "e2e/escenario.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "launch/expandir_comando.h"

namespace pelorin::prueba {

namespace {

std::string Leer(const std::filesystem::path& ruta) {
  std::ifstream archivo(ruta, std::ios::binary);
  return {std::istreambuf_iterator<char>(archivo), {}};
}

// A path inside a quoted .reg string.
std::string EscaparReg(std::string_view texto) { return Reemplazar(Reemplazar(texto, "\\", "\\\\"), "\"", "\\\""); }

}  // namespace

void Sembrar(Entorno& entorno) {
  std::string reg = Leer(entorno.RutaLocal(PELORIN_E2E_REG));
  reg = Reemplazar(reg, "@AYUDANTE@", EscaparReg(entorno.Ayudante()));
  reg = Reemplazar(reg, "@FALTA@", EscaparReg(entorno.ProgramaQueFalta()));
  entorno.Importar(reg);
}

std::string CrearArchivo(Entorno& entorno) {
  const char separador = SeparadorDeCarpetas(entorno.sistema().convencion());
  const std::string carpeta = entorno.Carpeta() + separador + "Mis Documentos";
  std::filesystem::create_directories(carpeta);
  const std::string archivo = carpeta + separador + "informe de prueba.txt";
  std::ofstream(archivo) << "hola\n";
  return archivo;
}

std::optional<std::vector<std::string>> ArgumentosDelAyudante(const Entorno& entorno) {
  const std::filesystem::path salida = entorno.SalidaDelAyudante();
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!std::filesystem::exists(salida)) {
    if (std::chrono::steady_clock::now() > limite) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::vector<std::string> argumentos;
  std::ifstream archivo(salida, std::ios::binary);
  for (std::string linea; std::getline(archivo, linea);) argumentos.push_back(linea);
  return argumentos;
}

}  // namespace pelorin::prueba
