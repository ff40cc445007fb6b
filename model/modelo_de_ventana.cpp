#include "model/modelo_de_ventana.h"

#include <chrono>
#include <utility>

#include "seam/eventos.h"
#include "state/texto.h"

namespace pelorin {

namespace {

// A view names only elements the model has.
template <typename Elemento, std::size_t n>
Elemento& ConId(const std::array<Elemento*, n>& elementos, disposicion::Id id) {
  for (Elemento* elemento : elementos) {
    if (elemento->id() == id) return *elemento;
  }
  return *elementos.front();
}

}  // namespace

void CuadroTextoDelModelo::EstablecerTexto(std::string_view texto) {
  texto_ = std::string(texto);
  if (enlace_.observador) enlace_.observador->TextoCambiado(id_, texto_);
  if (enlace_.vista) enlace_.vista->TextoCambiado(texto_);
}

void ListaDelModelo::Limpiar() {
  antes_.clear();
  despues_.clear();
  textos_.Vaciar();
  seleccionado_ = -1;
  if (enlace_.observador) enlace_.observador->ListaLimpiada(id_);
  if (enlace_.vista) enlace_.vista->ListaLimpiada(id_);
}

void ListaDelModelo::Agregar(std::string_view linea) {
  const std::size_t posicion = ordenada_ ? Posicion(linea) : static_cast<std::size_t>(Cantidad());
  MoverElHueco(posicion);
  antes_.push_back(textos_.Guardar(linea));
  if (seleccionado_ >= static_cast<int>(posicion)) ++seleccionado_;
  if (enlace_.vista) enlace_.vista->LineaAgregada(id_, static_cast<int>(posicion), linea);
}

// Sorted without regard to letter case; equal lines keep their arrival order. The place of the
// last insert is tried first, then the whole list is searched.
std::size_t ListaDelModelo::Posicion(std::string_view linea) const {
  const std::string clave = Mayusculas(linea);
  const auto antes_de = [&](std::size_t i) { return clave < Mayusculas(En(i)); };
  const std::size_t hueco = antes_.size();
  if ((hueco == 0 || !antes_de(hueco - 1)) && (despues_.empty() || antes_de(hueco))) return hueco;
  std::size_t desde = 0;
  std::size_t hasta = static_cast<std::size_t>(Cantidad());
  while (desde < hasta) {
    const std::size_t medio = desde + (hasta - desde) / 2;
    if (antes_de(medio))
      hasta = medio;
    else
      desde = medio + 1;
  }
  return desde;
}

std::string_view ListaDelModelo::En(std::size_t indice) const {
  return indice < antes_.size() ? antes_[indice] : despues_[despues_.size() - 1 - (indice - antes_.size())];
}

void ListaDelModelo::MoverElHueco(std::size_t posicion) {
  while (antes_.size() > posicion) {
    despues_.push_back(antes_.back());
    antes_.pop_back();
  }
  while (antes_.size() < posicion) {
    antes_.push_back(despues_.back());
    despues_.pop_back();
  }
}

std::string_view ListaDelModelo::Texto(int indice) const {
  if (indice < 0 || indice >= Cantidad()) return {};
  return En(static_cast<std::size_t>(indice));
}

std::string ListaDelModelo::Linea(int indice) const { return std::string(Texto(indice)); }

std::vector<std::string> ListaDelModelo::lineas() const {
  std::vector<std::string> todas(antes_.begin(), antes_.end());
  todas.insert(todas.end(), despues_.rbegin(), despues_.rend());
  return todas;
}

void ListaDelModelo::Seleccionar(int indice) {
  seleccionado_ = (indice >= 0 && indice < Cantidad()) ? indice : -1;
  if (enlace_.observador) enlace_.observador->SeleccionCambiada(id_, seleccionado_);
  if (enlace_.vista) enlace_.vista->SeleccionCambiada(id_, seleccionado_);
}

void CasillaDelModelo::EstablecerValor(int valor) {
  valor_ = valor;
  if (enlace_.observador) enlace_.observador->ValorCambiado(id_, valor);
  if (enlace_.vista) enlace_.vista->ValorCambiado(id_, valor);
}

void BotonDelModelo::Habilitar(bool habilitado) {
  habilitado_ = habilitado;
  if (enlace_.observador) enlace_.observador->BotonHabilitado(id_, habilitado);
  if (enlace_.vista) enlace_.vista->BotonHabilitado(id_, habilitado);
}

void PanelDelModelo::TraerAlFrente() {
  ventana_.panel_al_frente_ = indice_;
  if (ventana_.enlace.observador) ventana_.enlace.observador->PanelAlFrente(id_);
  if (ventana_.vista()) ventana_.vista()->PanelAlFrente(indice_);
}

void PestanasDelModelo::Seleccionar(int pestana) {
  seleccionada_ = pestana;
  if (enlace_.observador) enlace_.observador->PestanaSeleccionada(id_, pestana);
  if (enlace_.vista) enlace_.vista->PestanaSeleccionada(pestana);
}

std::optional<std::string> DialogoDelModelo::Mostrar(const PeticionDeArchivo& peticion) {
  peticiones_.push_back(peticion);
  if (ventana_.enlace.observador) ventana_.enlace.observador->DialogoMostrado();
  if (Vista* vista = ventana_.VistaAbierta()) return vista->ElegirArchivo(peticion);
  if (respuestas_.empty()) return std::nullopt;
  auto respuesta = std::move(respuestas_.front());
  respuestas_.pop_front();
  return respuesta;
}

ModeloDeVentana::ModeloDeVentana() = default;

// A view may attach long after the logic began: it is told everything the model holds.
void ModeloDeVentana::Conectar(Vista& vista) {
  enlace.vista = &vista;
  vista.TextoCambiado(Text1.texto());
  for (const ListaDelModelo* lista : Listas()) {
    int posicion = 0;
    for (const std::string& linea : lista->lineas()) vista.LineaAgregada(lista->id(), posicion++, linea);
    vista.SeleccionCambiada(lista->id(), lista->Seleccionado());
  }
  for (const CasillaDelModelo* casilla : Casillas()) vista.ValorCambiado(casilla->id(), casilla->Valor());
  vista.PestanaSeleccionada(TabStrip1.Seleccionada());
  vista.PanelAlFrente(panel_al_frente_);
  vista.ControlesHabilitados(controles_habilitados_);
  for (const BotonDelModelo* boton : Botones()) vista.BotonHabilitado(boton->id(), boton->habilitado());
}

ListaDelModelo& ModeloDeVentana::ListaDe(disposicion::Id lista) { return ConId(Listas(), lista); }

const ListaDelModelo& ModeloDeVentana::ListaDe(disposicion::Id lista) const { return ConId(Listas(), lista); }

CasillaDelModelo& ModeloDeVentana::CasillaDe(disposicion::Id casilla) { return ConId(Casillas(), casilla); }

Vista* ModeloDeVentana::VistaAbierta() {
  if (enlace.vista == nullptr && abrir_vista) {
    if (Vista* vista = abrir_vista()) Conectar(*vista);
  }
  return enlace.vista;
}

void ModeloDeVentana::Mostrar() {
  mostrada_ = true;
  if (enlace.observador) enlace.observador->VentanaMostrada();
  if (Vista* vista = VistaAbierta()) vista->Mostrar(minimizada_);
}

void ModeloDeVentana::Minimizar() {
  minimizada_ = true;
  if (enlace.observador) enlace.observador->VentanaMinimizada();
  if (enlace.vista) enlace.vista->Minimizar();
}

bool ModeloDeVentana::Minimizada() const { return enlace.vista ? enlace.vista->Minimizada() : minimizada_; }
int ModeloDeVentana::Ancho() const { return enlace.vista ? enlace.vista->Ancho() : ancho_; }
int ModeloDeVentana::Alto() const { return enlace.vista ? enlace.vista->Alto() : alto_; }

void ModeloDeVentana::EstablecerAncho(int twips) {
  ancho_ = twips;
  if (enlace.vista) enlace.vista->EstablecerAncho(twips);
}

void ModeloDeVentana::EstablecerAlto(int twips) {
  alto_ = twips;
  if (enlace.vista) enlace.vista->EstablecerAlto(twips);
}

void ModeloDeVentana::Redimensionar(int ancho, int alto) {
  ancho_ = ancho;
  alto_ = alto;
}

int ModeloDeVentana::CantidadDeLineas(disposicion::Id lista) const { return ListaDe(lista).Cantidad(); }

std::string_view ModeloDeVentana::Linea(disposicion::Id lista, int indice) const {
  return ListaDe(lista).Texto(indice);
}

void ModeloDeVentana::List1Elegida(int linea, bool doble_clic, Eventos& eventos) {
  if (linea != List1.Seleccionado()) List1.Seleccionar(linea);
  if (doble_clic) eventos.List1_DblClick();
}

void ModeloDeVentana::List2Elegida(int linea, Eventos& eventos) {
  if (linea == List2.Seleccionado()) return;
  List2.Seleccionar(linea);
  if (linea >= 0) eventos.List2_Click();
}

void ModeloDeVentana::LineaElegida(disposicion::Id lista, int linea, Eventos& eventos) {
  if (lista == List1.id())
    List1Elegida(linea, false, eventos);
  else
    List2Elegida(linea, eventos);
}

void ModeloDeVentana::MovimientoEnLista(disposicion::Id lista, Movimiento tecla, int visibles, Eventos& eventos) {
  const ListaDelModelo& elegida = ListaDe(lista);
  const int linea = LineaTrasMovimiento(tecla, elegida.Seleccionado(), elegida.Cantidad(), visibles);
  if (linea >= 0) LineaElegida(lista, linea, eventos);
}

void ModeloDeVentana::CaracterEnLista(disposicion::Id lista, std::string_view caracter,
                                      BusquedaAlTeclear::Instante cuando, Eventos& eventos) {
  ListaDelModelo& elegida = ListaDe(lista);
  const auto linea = elegida.busqueda.Teclear(caracter, cuando, elegida);
  if (linea) LineaElegida(lista, *linea, eventos);
}

void ModeloDeVentana::CaracterEnLista(disposicion::Id lista, std::string_view caracter, Eventos& eventos) {
  CaracterEnLista(lista, caracter, std::chrono::steady_clock::now(), eventos);
}

void ModeloDeVentana::PestanaElegida(int pestana, Eventos& eventos) {
  TabStrip1.Seleccionar(pestana);
  eventos.TabStrip1_Click();
}

void ModeloDeVentana::CasillaCambiada(disposicion::Id casilla, int valor) { CasillaDe(casilla).EstablecerValor(valor); }

void ModeloDeVentana::CierrePedido(Eventos& eventos) {
  eventos.Form_Unload();
  if (!cerrada_) Cerrar();
}

void ModeloDeVentana::Cerrar() {
  cerrada_ = true;
  if (enlace.observador) enlace.observador->VentanaCerrada();
  if (enlace.vista) enlace.vista->Cerrar();
}

void ModeloDeVentana::HabilitarControles(bool activar) {
  controles_habilitados_ = activar;
  cmdAsociar.Habilitar(activar);
  cmdDesasociar.Habilitar(activar);
  if (enlace.observador) enlace.observador->ControlesHabilitados(activar);
  if (enlace.vista) enlace.vista->ControlesHabilitados(activar);
}

void ModeloDeVentana::MostrarMensaje(std::string_view texto) {
  mensajes_.emplace_back(texto);
  if (enlace.observador) enlace.observador->MensajeMostrado(texto);
  if (Vista* vista = VistaAbierta()) vista->MostrarMensaje(texto);
}

void ModeloDeVentana::ProcesarEventos() {
  if (enlace.observador) enlace.observador->EventosProcesados();
  if (enlace.vista) enlace.vista->ProcesarEventos();
}

Elementos ModeloDeVentana::elementos() {
  return {Text1,         List1,       List2,       chkExtAuto, chkDescargar, chkNoMostrar, cmdAsociar,
          cmdDesasociar, ContSolapa0, ContSolapa1, TabStrip1,  *this,        CommonDialog1};
}

}  // namespace pelorin
