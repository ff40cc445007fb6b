#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "seam/elementos.h"
#include "seam/eventos.h"
#include "seam/plataforma.h"
#include "seam/sistema.h"
#include "state/casoc.h"

namespace pelorin {

// The catalog: items in enumeration order, each also reachable by its key.
class Catalogo {
 public:
  void Limpiar();
  // A key already present keeps its first item: a registry that changes while it is listed can
  // name an extension twice.
  void Agregar(cAsoc item);
  const cAsoc* Buscar(std::string_view key) const;
  std::vector<cAsoc>& items() { return items_; }
  const std::vector<cAsoc>& items() const { return items_; }

 private:
  std::vector<cAsoc> items_;
  std::unordered_map<std::string, std::size_t> por_clave_;
};

// What EjecutarPrograma starts: an item number of colProgramas, counted from 1 (the window events
// pass the selected line + 1), or a command line (a remembered choice).
struct NumeroDePrograma {
  int n;
};
using Eleccion = std::variant<NumeroDePrograma, std::string>;

// The state record: the one window object of the program and everything it knows. Its
// procedures live in the folder of their subsystem; the window events are some of them.
class Pelorin final : public Eventos {
 public:
  Pelorin(Plataforma plataforma, Elementos elementos);

  // Current file and command line (state/).
  void EstablecerArchivo(std::string_view ruta);
  void InterpretarLineaDeComandos(std::string_view cola);
  // The arguments as Sistema hands them over. Under the Windows convention they are the one
  // tail. Under POSIX one argument is that tail; several are one file each (colArchivos), unless
  // one of them, read as a tail, asks for configuration mode.
  void InterpretarArgumentos(const std::vector<std::string>& argumentos);
  // What Text1 shows of the current file: with several, the first and how many more.
  std::string TextoDelArchivo() const;
  // Whether every file has the current extension (so has the one file).
  bool TodosConLaExtension() const;

  // Catalog of registered extensions and the program's own verb (filetypes/).
  void CargarExtensiones();
  void List2_Click() override;
  void cmdAsociar_Click() override;
  void cmdDesasociar_Click() override;

  // Programs of the current file type (filetypes/).
  void CargarProgramas();

  // Launching and remembered choices (launch/).
  void EjecutarPrograma(const Eleccion& eleccion);
  void cmdExec_Click() override;
  void List1_DblClick() override;
  void RecuperarSeleccion(bool autoEjecutar = true);
  void cmdGuardarSelec_Click() override;
  void CargarOpciones();
  void GuardarOpciones();
  // The closing steps, whatever closes the window; the caller then closes it.
  void Form_Unload() override;

  // The window: start-up, size lock, tabs, browsing (window/).
  void Form_Load();
  void Form_Resize() override;
  void TabStrip1_Click() override;
  void cmdExaminar_Click() override;
  // Closes the window after the closing steps; the program then ends.
  void cmdSalir_Click() override;

  std::string sArchivo;
  std::string sCarpeta;
  std::string sNombre;
  std::string sExtension;
  // Every file the command line named, in order, when it named several (the first is sArchivo);
  // empty with one. A catalog click or Examinar drops them.
  std::vector<std::string> colArchivos;
  std::vector<cAsoc> colProgramas;
  Catalogo colExtensiones;
  bool bAsociado = false;
  std::int16_t iAlto = 0;
  std::int16_t iAncho = 0;
  bool bOtraInstancia = false;

 private:
  Plataforma plataforma_;
  Elementos elementos_;
};

// Text helpers of the current-file rules; they take their inputs as arguments.
void QuitarComillas(std::string& texto);
void SepararRuta(std::string_view ruta, std::string& carpeta, std::string& nombre, Convencion convencion);
struct PartesDeNombre {
  std::string base;
  std::string extension;
};
PartesDeNombre SepararExtension(std::string_view nombre);

inline constexpr std::string_view kModoDeConfiguracion = "Modo de Configuración";
inline constexpr std::string_view kCargandoExtensiones = "Cargando las extensiones, un momento...";
// The program's own shell verb and its menu caption.
inline constexpr std::string_view kVerboPropio = "Ejecutar_con_Pelorin";
inline constexpr std::string_view kTituloDelVerbo = "Ejecutar con Pelorin";

}  // namespace pelorin
