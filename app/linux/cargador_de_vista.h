#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "seam/vista.h"

namespace pelorin {

class Eventos;
class ModeloParaVista;

// Loads the window module (platform/fltk) the first time something must reach the screen, and
// only then: until that moment the program has loaded no toolkit and opened no display.
class CargadorDeVista {
 public:
  // The places to look for the module, in order.
  explicit CargadorDeVista(std::vector<std::filesystem::path> lugares);
  ~CargadorDeVista();
  CargadorDeVista(const CargadorDeVista&) = delete;
  CargadorDeVista& operator=(const CargadorDeVista&) = delete;

  // The view, made on the first call; null when the module cannot be loaded or no display can
  // be opened, which error() then explains. A failure is not retried.
  Vista* Abrir(ModeloParaVista& modelo, Eventos& eventos);
  // Runs the window's events until it is closed; only once Abrir has given a view.
  void Ejecutar();
  const std::string& error() const { return error_; }

 private:
  std::vector<std::filesystem::path> lugares_;
  bool intentado_ = false;
  void* modulo_ = nullptr;
  std::unique_ptr<Vista> vista_;
  std::string error_;
};

}  // namespace pelorin
