#include "platform/headless/ventana_en_memoria.h"

#include <algorithm>

#include "state/texto.h"

namespace pelorin {

void CuadroTextoEnMemoria::EstablecerTexto(std::string_view texto) {
  texto_ = std::string(texto);
  diario_.Anotar(nombre_ + "=" + texto_);
}

void ListaEnMemoria::Limpiar() {
  lineas_.clear();
  seleccionado_ = -1;
  diario_.Anotar(nombre_ + ".Limpiar");
}

void ListaEnMemoria::Agregar(std::string_view linea) {
  auto donde = lineas_.end();
  if (ordenada_) {
    // Sorted without regard to letter case; equal lines keep their arrival order.
    const std::string clave = Mayusculas(linea);
    donde = std::upper_bound(lineas_.begin(), lineas_.end(), clave,
                             [](const std::string& a, const std::string& b) { return a < Mayusculas(b); });
  }
  const auto posicion = static_cast<int>(donde - lineas_.begin());
  lineas_.insert(donde, std::string(linea));
  if (seleccionado_ >= posicion) ++seleccionado_;
}

std::string ListaEnMemoria::Linea(int indice) const {
  if (indice < 0 || indice >= Cantidad()) return {};
  return lineas_[static_cast<std::size_t>(indice)];
}

void ListaEnMemoria::Seleccionar(int indice) {
  seleccionado_ = (indice >= 0 && indice < Cantidad()) ? indice : -1;
  diario_.Anotar(nombre_ + ".Seleccionar=" + std::to_string(seleccionado_));
}

void CasillaEnMemoria::EstablecerValor(int valor) {
  valor_ = valor;
  diario_.Anotar(nombre_ + "=" + std::to_string(valor));
}

void BotonEnMemoria::Habilitar(bool habilitado) {
  habilitado_ = habilitado;
  diario_.Anotar(nombre_ + (habilitado ? ".Habilitar" : ".Deshabilitar"));
}

void PanelEnMemoria::TraerAlFrente() {
  al_frente_ = indice_;
  diario_.Anotar("ContSolapa(" + std::to_string(indice_) + ").AlFrente");
}

void PestanasEnMemoria::Seleccionar(int pestana) {
  seleccionada_ = pestana;
  diario_.Anotar("TabStrip1=" + std::to_string(pestana));
}

std::optional<std::string> DialogoEnMemoria::Mostrar(const PeticionDeArchivo& peticion) {
  peticiones_.push_back(peticion);
  diario_.Anotar("CommonDialog1.Mostrar");
  if (respuestas_.empty()) return std::nullopt;
  auto respuesta = std::move(respuestas_.front());
  respuestas_.pop_front();
  return respuesta;
}

VentanaEnMemoria::VentanaEnMemoria() = default;

void VentanaEnMemoria::Mostrar() {
  mostrada_ = true;
  diario.Anotar("Ventana.Mostrar");
}

void VentanaEnMemoria::Minimizar() {
  minimizada_ = true;
  diario.Anotar("Ventana.Minimizar");
}

void VentanaEnMemoria::EstablecerAncho(int twips) { ancho_ = twips; }
void VentanaEnMemoria::EstablecerAlto(int twips) { alto_ = twips; }

void VentanaEnMemoria::Redimensionar(int ancho, int alto) {
  ancho_ = ancho;
  alto_ = alto;
}

void VentanaEnMemoria::Cerrar() {
  cerrada_ = true;
  diario.Anotar("Ventana.Cerrar");
}

void VentanaEnMemoria::HabilitarControles(bool activar) {
  controles_habilitados_ = activar;
  cmdAsociar.Habilitar(activar);
  cmdDesasociar.Habilitar(activar);
  diario.Anotar(activar ? "HabilitarControles(1)" : "HabilitarControles(0)");
}

void VentanaEnMemoria::MostrarMensaje(std::string_view texto) {
  mensajes_.emplace_back(texto);
  diario.Anotar("Mensaje=" + std::string(texto));
}

void VentanaEnMemoria::ProcesarEventos() { diario.Anotar("ProcesarEventos"); }

Elementos VentanaEnMemoria::elementos() {
  return {Text1,      List1,       List2,       chkExtAuto, chkDescargar, chkNoMostrar, cmdAsociar,
          cmdDesasociar, ContSolapa0, ContSolapa1, TabStrip1, *this,        CommonDialog1};
}

}  // namespace pelorin
