#include "platform/win32ui/vista_win32.h"

#include <commctrl.h>

#include "platform/win32/texto_ansi.h"
#include "platform/win32ui/dialogo_abrir.h"
#include "platform/win32ui/fuentes.h"
#include "platform/win32ui/texto_visible.h"

namespace pelorin::win32ui {

// The controls are named and placed by the layout table.
using namespace disposicion;

namespace {

constexpr const char* kClaseDeLaVentana = "PelorinVentana";
constexpr const char* kClaseDelPanel = "PelorinSolapa";
constexpr const char* kTituloDelMensaje = "Pelorin";
// Sizable so that a border drag reaches the logic's size lock; never maximized.
constexpr DWORD kEstilo = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr UINT kRedimensionada = WM_APP;
// Room the list box keeps beside a line's text.
constexpr int kMargenDeLinea = 6;

// The panels are only pages: what their controls report belongs to the window.
LRESULT CALLBACK ProcedimientoDelPanel(HWND panel, UINT mensaje, WPARAM w, LPARAM l) {
  if (mensaje == WM_COMMAND || mensaje == WM_NOTIFY) return SendMessageA(GetParent(panel), mensaje, w, l);
  return DefWindowProcA(panel, mensaje, w, l);
}

void RegistrarClase(HINSTANCE instancia, const char* nombre, WNDPROC procedimiento) {
  WNDCLASSEXA clase{};
  clase.cbSize = sizeof clase;
  clase.lpfnWndProc = procedimiento;
  clase.hInstance = instancia;
  clase.hCursor = LoadCursor(nullptr, IDC_ARROW);
  clase.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  clase.lpszClassName = nombre;
  RegisterClassExA(&clase);
}

struct Clase {
  const char* nombre;
  DWORD estilo;
  DWORD estilo_extendido;
};

// Every control is a group of its own, so arrow keys act inside the lists, the text box and
// the tab strip and never move the focus between controls.
Clase ClaseDe(Tipo tipo) {
  constexpr DWORD kLista = WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
  switch (tipo) {
    case Tipo::CuadroTexto:
      return {"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case Tipo::Boton:
      return {"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0};
    case Tipo::BotonPorDefecto:
      return {"BUTTON", WS_TABSTOP | BS_DEFPUSHBUTTON, 0};
    // Not automatic: the logic's value decides the mark, greyed included.
    case Tipo::Casilla:
      return {"BUTTON", WS_TABSTOP | BS_3STATE, 0};
    case Tipo::Lista:
      return {"LISTBOX", kLista, WS_EX_CLIENTEDGE};
    // The model keeps the sorted order and says where each line goes; LB_INSERTSTRING puts it
    // there without sorting again, so both agree on every index.
    case Tipo::ListaOrdenada:
      return {"LISTBOX", kLista | LBS_SORT, WS_EX_CLIENTEDGE};
    case Tipo::Pestanas:
      return {WC_TABCONTROLA, WS_TABSTOP, 0};
    case Tipo::Panel:
      return {kClaseDelPanel, WS_CLIPCHILDREN, WS_EX_CONTROLPARENT};
  }
  return {};
}

const Pieza* PiezaDe(int id) {
  for (const Pieza& pieza : kDisposicion) {
    if (pieza.id == id) return &pieza;
  }
  return nullptr;
}

bool EsBotonDePulsar(HWND control) {
  const Pieza* pieza = PiezaDe(GetDlgCtrlID(control));
  return pieza != nullptr && EsBoton(pieza->tipo);
}

}  // namespace

std::unique_ptr<VistaWin32> VistaWin32::Crear(HINSTANCE instancia, ModeloDeVentana& modelo, Eventos& eventos,
                                              const Escala& escala) {
  auto vista = std::make_unique<VistaWin32>(Llave{}, instancia, modelo, eventos, escala);
  if (vista->ventana_ == nullptr) return nullptr;
  return vista;
}

SIZE VistaWin32::MarcoExterior(const Escala& escala) {
  RECT marco{0, 0, escala.PixelesX(kAnchoDelArea), escala.PixelesY(kAltoDelArea)};
  AdjustWindowRectEx(&marco, kEstilo, FALSE, 0);
  return {marco.right - marco.left, marco.bottom - marco.top};
}

std::pair<int, int> VistaWin32::TamanoExterior(const Escala& escala) {
  const SIZE marco = MarcoExterior(escala);
  return {escala.TwipsX(marco.cx), escala.TwipsY(marco.cy)};
}

VistaWin32::VistaWin32(Llave, HINSTANCE instancia, ModeloDeVentana& modelo, Eventos& eventos, const Escala& escala)
    : modelo_(modelo), eventos_(eventos), escala_(escala) {
  RegistrarClase(instancia, kClaseDeLaVentana, &Procedimiento);
  RegistrarClase(instancia, kClaseDelPanel, &ProcedimientoDelPanel);
  const SIZE marco = MarcoExterior(escala_);
  CreateWindowExA(0, kClaseDeLaVentana, TextoVisible(kTitulo).c_str(), kEstilo, CW_USEDEFAULT, CW_USEDEFAULT, marco.cx,
                  marco.cy, nullptr, nullptr, instancia, this);
  if (ventana_ == nullptr) return;
  fuente_.reset(CrearFuenteDeDialogo(escala_));
  fuente_fija_.reset(CrearFuenteFija(escala_));
  CrearControles(instancia);
  RecortarLasPestanas();
}

VistaWin32::~VistaWin32() {
  if (ventana_ != nullptr) DestroyWindow(ventana_);
}

// Each control is put behind the previous one of its parent, so every parent's children stand
// in the layout's tab order.
void VistaWin32::CrearControles(HINSTANCE instancia) {
  // The last child of each panel, by the panel's place in the layout.
  std::array<HWND, kDisposicion.size()> ultimo_del_panel;
  ultimo_del_panel.fill(HWND_TOP);
  HWND ultimo_de_la_ventana = HWND_TOP;
  for (const Pieza& pieza : kDisposicion) {
    const bool en_panel = pieza.padre != kVentana;
    HWND padre = en_panel ? Control(pieza.padre) : ventana_;
    HWND& anterior = en_panel ? ultimo_del_panel[Indice(pieza.padre)] : ultimo_de_la_ventana;
    const Clase clase = ClaseDe(pieza.tipo);
    const Rectangulo& r = pieza.twips;
    HWND control = CreateWindowExA(clase.estilo_extendido, clase.nombre, TextoVisible(pieza.texto).c_str(),
                                   WS_CHILD | WS_GROUP | clase.estilo | (pieza.tipo == Tipo::Panel ? 0 : WS_VISIBLE),
                                   escala_.PixelesX(r.izquierda), escala_.PixelesY(r.arriba), escala_.PixelesX(r.ancho),
                                   escala_.PixelesY(r.alto), padre,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(pieza.id)), instancia, nullptr);
    controles_[Indice(pieza.id)] = control;
    if (EsLista(pieza.tipo)) TomarLosCaracteresDe(pieza.id);
    SetWindowPos(control, anterior, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    anterior = control;
    if (pieza.tipo != Tipo::Panel)
      SendMessageA(control, WM_SETFONT,
                   reinterpret_cast<WPARAM>(EsLista(pieza.tipo) ? fuente_fija_.get() : fuente_.get()), FALSE);
  }
  for (const char* titulo : kPestanas) {
    std::string texto = TextoVisible(titulo);
    TCITEMA pestana{};
    pestana.mask = TCIF_TEXT;
    pestana.pszText = texto.data();
    SendMessageA(Control(TabStrip1), TCM_INSERTITEMA, SendMessageA(Control(TabStrip1), TCM_GETITEMCOUNT, 0, 0),
                 reinterpret_cast<LPARAM>(&pestana));
  }
}

// A list box searches by the first letter alone, and every catalog line starts with a dot: the
// characters typed in a list go to the window model's type-ahead instead. The list is
// subclassed, since LBS_WANTKEYBOARDINPUT's WM_CHARTOITEM reaches only owner-drawn lists without
// strings; with a wide procedure, so a character comes as UTF-16 whatever code page the list was
// made with, and CallWindowProcW converts every other message back for the list box's own.
void VistaWin32::TomarLosCaracteresDe(Id lista) {
  HWND control = Control(lista);
  SetWindowLongPtrW(control, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  procedimiento_de_lista_[Indice(lista)] = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ProcedimientoDeLista)));
}

LRESULT CALLBACK VistaWin32::ProcedimientoDeLista(HWND control, UINT mensaje, WPARAM w, LPARAM l) {
  auto* vista = reinterpret_cast<VistaWin32*>(GetWindowLongPtrW(control, GWLP_USERDATA));
  const auto lista = static_cast<Id>(GetDlgCtrlID(control));
  // Control characters (Tab, Enter, Esc, Ctrl with a letter) keep their meaning.
  if (mensaje == WM_CHAR && w >= 0x20 && w != 0x7F) {
    vista->CaracterEnLista(lista, static_cast<wchar_t>(w));
    return 0;
  }
  return CallWindowProcW(vista->procedimiento_de_lista_[Indice(lista)], control, mensaje, w, l);
}

void VistaWin32::CaracterEnLista(Id lista, wchar_t caracter) {
  if (IS_HIGH_SURROGATE(caracter)) {
    sustituto_alto_ = caracter;
    return;
  }
  std::wstring texto;
  if (IS_LOW_SURROGATE(caracter) && sustituto_alto_ != 0) texto += sustituto_alto_;
  sustituto_alto_ = 0;
  texto += caracter;
  modelo_.CaracterEnLista(lista, win32::DesdeAncho(texto), eventos_);
}

// The pages lie over the tab control but come after it in the tab order, so they stand below
// it: the tab control is cut to the frame around them, else it would paint over them.
void VistaWin32::RecortarLasPestanas() {
  RECT pestanas;
  RECT pagina;
  GetWindowRect(Control(TabStrip1), &pestanas);
  GetWindowRect(Control(ContSolapa0), &pagina);
  OffsetRect(&pagina, -pestanas.left, -pestanas.top);
  HRGN region = CreateRectRgn(0, 0, pestanas.right - pestanas.left, pestanas.bottom - pestanas.top);
  HRGN hueco = CreateRectRgn(pagina.left, pagina.top, pagina.right, pagina.bottom);
  CombineRgn(region, region, hueco, RGN_DIFF);
  DeleteObject(hueco);
  // The window owns the region from here on.
  SetWindowRgn(Control(TabStrip1), region, FALSE);
}

LRESULT CALLBACK VistaWin32::Procedimiento(HWND ventana, UINT mensaje, WPARAM w, LPARAM l) {
  if (mensaje == WM_NCCREATE) {
    auto* vista = static_cast<VistaWin32*>(reinterpret_cast<CREATESTRUCTA*>(l)->lpCreateParams);
    vista->ventana_ = ventana;
    SetWindowLongPtrA(ventana, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(vista));
  }
  auto* vista = reinterpret_cast<VistaWin32*>(GetWindowLongPtrA(ventana, GWLP_USERDATA));
  if (vista == nullptr) return DefWindowProcA(ventana, mensaje, w, l);
  if (mensaje == WM_NCDESTROY) vista->ventana_ = nullptr;
  return vista->Mensaje(mensaje, w, l);
}

LRESULT VistaWin32::Mensaje(UINT mensaje, WPARAM w, LPARAM l) {
  switch (mensaje) {
    case WM_COMMAND:
      Orden(LOWORD(w), HIWORD(w));
      return 0;
    case WM_NOTIFY:
      if (const auto* aviso = reinterpret_cast<NMHDR*>(l); aviso->idFrom == TabStrip1 && aviso->code == TCN_SELCHANGE)
        PestanaElegida();
      return 0;
    case DM_GETDEFID:
      return BotonPorDefecto();
    // The size lock answers once the resize is over: a size set while Wine still handles the
    // window manager's resize would not reach the screen. CreateWindowEx sizes the window
    // before the model can hear of it.
    case WM_SIZE:
      if (modelo_.vista() == this && !redimension_pendiente_) {
        redimension_pendiente_ = true;
        PostMessageA(ventana_, kRedimensionada, 0, 0);
      }
      return 0;
    case kRedimensionada:
      redimension_pendiente_ = false;
      eventos_.Form_Resize();
      return 0;
    case WM_CLOSE:
      CierrePedido();
      return 0;
    // The session ending closes the window too; the process may be ended once this returns.
    case WM_ENDSESSION:
      if (w != FALSE && !modelo_.Cerrada()) CierrePedido();
      return 0;
    case WM_ACTIVATE:
      if (HIWORD(w) != 0) break;
      Activada(LOWORD(w) != WA_INACTIVE);
      return 0;
    default:
      break;
  }
  return DefWindowProcA(ventana_, mensaje, w, l);
}

void VistaWin32::Orden(int id, int notificacion) {
  switch (id) {
    case cmdExaminar:
      eventos_.cmdExaminar_Click();
      return;
    case cmdGuardarSelec:
      eventos_.cmdGuardarSelec_Click();
      return;
    case cmdExec:
      eventos_.cmdExec_Click();
      return;
    case cmdAsociar:
      eventos_.cmdAsociar_Click();
      return;
    case cmdDesasociar:
      eventos_.cmdDesasociar_Click();
      return;
    case cmdSalir:
      eventos_.cmdSalir_Click();
      return;
    // Esc, through the dialog navigation; like a cancel button, a disabled "Salir" ignores it.
    case IDCANCEL:
      if (IsWindowEnabled(Control(cmdSalir))) eventos_.cmdSalir_Click();
      return;
    case List1:
      if (notificacion == LBN_SELCHANGE || notificacion == LBN_DBLCLK) List1Cambiada(notificacion == LBN_DBLCLK);
      return;
    case List2:
      if (notificacion == LBN_SELCHANGE) List2Cambiada();
      return;
    default:
      if (const Pieza* pieza = PiezaDe(id); pieza != nullptr && pieza->tipo == Tipo::Casilla) CasillaPulsada(pieza->id);
      return;
  }
}

// A click clears a ticked or greyed box and ticks a clear one.
void VistaWin32::CasillaPulsada(Id casilla) {
  Casilla& modelo = modelo_.CasillaDe(casilla);
  modelo.EstablecerValor(modelo.Valor() == 0 ? 1 : 0);
}

void VistaWin32::List1Cambiada(bool doble_clic) {
  modelo_.List1Elegida(static_cast<int>(SendMessageA(Control(List1), LB_GETCURSEL, 0, 0)), doble_clic, eventos_);
}

void VistaWin32::List2Cambiada() {
  modelo_.List2Elegida(static_cast<int>(SendMessageA(Control(List2), LB_GETCURSEL, 0, 0)), eventos_);
}

void VistaWin32::PestanaElegida() {
  modelo_.PestanaElegida(static_cast<int>(SendMessageA(Control(TabStrip1), TCM_GETCURSEL, 0, 0)) + 1, eventos_);
}

// Ctrl+Tab, as in a property sheet.
void VistaWin32::CambiarDePagina() {
  if (!IsWindowEnabled(Control(TabStrip1))) return;
  const auto actual = SendMessageA(Control(TabStrip1), TCM_GETCURSEL, 0, 0);
  SendMessageA(Control(TabStrip1), TCM_SETCURSEL, actual == 0 ? 1 : 0, 0);
  PestanaElegida();
}

// The close box, Alt+F4 or the system menu.
void VistaWin32::CierrePedido() { modelo_.CierrePedido(eventos_); }

LRESULT VistaWin32::BotonPorDefecto() const {
  HWND foco = GetFocus();
  if (foco != nullptr && IsChild(ventana_, foco) && EsBotonDePulsar(foco))
    return MAKELRESULT(GetDlgCtrlID(foco), DC_HASDEFID);
  HWND ejecutar = Control(cmdExec);
  if (IsWindowVisible(ejecutar) && IsWindowEnabled(ejecutar)) return MAKELRESULT(cmdExec, DC_HASDEFID);
  return 0;
}

// A window that is not a dialog keeps no focus of its own: it is kept here while the window is
// inactive and given back, to the first control the first time.
void VistaWin32::Activada(bool activa) {
  if (!activa) {
    HWND foco = GetFocus();
    if (foco != nullptr && IsChild(ventana_, foco)) foco_ = foco;
    return;
  }
  if (foco_ == nullptr || !IsWindowVisible(foco_) || !IsWindowEnabled(foco_))
    foco_ = GetNextDlgTabItem(ventana_, nullptr, FALSE);
  if (foco_ != nullptr) SetFocus(foco_);
}

void VistaWin32::Despachar(MSG& mensaje) {
  const bool es_nuestro = mensaje.hwnd == ventana_ || IsChild(ventana_, mensaje.hwnd);
  if (es_nuestro && mensaje.message == WM_KEYDOWN && mensaje.wParam == VK_TAB && GetKeyState(VK_CONTROL) < 0) {
    CambiarDePagina();
    return;
  }
  if (ventana_ != nullptr && IsDialogMessageA(ventana_, &mensaje)) return;
  TranslateMessage(&mensaje);
  DispatchMessageA(&mensaje);
}

void VistaWin32::Ejecutar() {
  MSG mensaje;
  while (GetMessageA(&mensaje, nullptr, 0, 0) > 0) Despachar(mensaje);
}

void VistaWin32::ProcesarEventos() {
  MSG mensaje;
  while (PeekMessageA(&mensaje, nullptr, 0, 0, PM_REMOVE)) {
    // The quit belongs to the loop that runs the window; it gets it back.
    if (mensaje.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(mensaje.wParam));
      return;
    }
    Despachar(mensaje);
  }
}

void VistaWin32::TextoCambiado(std::string_view texto) { SetWindowTextA(Control(Text1), TextoVisible(texto).c_str()); }

void VistaWin32::ListaLimpiada(Id lista) {
  SendMessageA(Control(lista), LB_RESETCONTENT, 0, 0);
  ancho_de_lineas_[Indice(lista)] = 0;
  SendMessageA(Control(lista), LB_SETHORIZONTALEXTENT, 0, 0);
}

void VistaWin32::LineaAgregada(Id lista, int posicion, std::string_view linea) {
  HWND control = Control(lista);
  const std::string texto = TextoVisible(linea);
  SendMessageA(control, LB_INSERTSTRING, static_cast<WPARAM>(posicion), reinterpret_cast<LPARAM>(texto.c_str()));
  HDC dc = GetDC(control);
  HGDIOBJ antes = SelectObject(dc, fuente_fija_.get());
  // Measured in its wide form, as the list holds and draws it: the "A" call reads the bytes in
  // the font's own code page, not the ANSI one, and a UTF-8 line would measure as many letters
  // as it has bytes.
  const int largo = MultiByteToWideChar(CP_ACP, 0, texto.data(), static_cast<int>(texto.size()), nullptr, 0);
  linea_ancha_.resize(static_cast<std::size_t>(largo));
  MultiByteToWideChar(CP_ACP, 0, texto.data(), static_cast<int>(texto.size()), linea_ancha_.data(), largo);
  SIZE medida{};
  GetTextExtentPoint32W(dc, linea_ancha_.data(), largo, &medida);
  SelectObject(dc, antes);
  ReleaseDC(control, dc);
  int& ancho = ancho_de_lineas_[Indice(lista)];
  if (medida.cx + kMargenDeLinea <= ancho) return;
  ancho = medida.cx + kMargenDeLinea;
  SendMessageA(control, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(ancho), 0);
}

void VistaWin32::SeleccionCambiada(Id lista, int indice) {
  SendMessageA(Control(lista), LB_SETCURSEL, static_cast<WPARAM>(indice), 0);
}

void VistaWin32::ValorCambiado(Id casilla, int valor) {
  const WPARAM marca = valor == 0 ? BST_UNCHECKED : valor == 2 ? BST_INDETERMINATE : BST_CHECKED;
  SendMessageA(Control(casilla), BM_SETCHECK, marca, 0);
}

void VistaWin32::BotonHabilitado(Id boton, bool habilitado) { EnableWindow(Control(boton), habilitado); }

// Disabling the control that has the focus leaves the window without one; it gets it back.
void VistaWin32::ControlesHabilitados(bool activar) {
  HWND foco = GetFocus();
  if (!activar && foco != nullptr && IsChild(ventana_, foco)) foco_ = foco;
  for (HWND control : controles_) EnableWindow(control, activar);
  if (activar && foco_ != nullptr && GetActiveWindow() == ventana_ && IsWindowVisible(foco_)) SetFocus(foco_);
}

void VistaWin32::PanelAlFrente(int panel) {
  ShowWindow(Control(panel == 1 ? ContSolapa1 : ContSolapa0), SW_SHOW);
  ShowWindow(Control(panel == 1 ? ContSolapa0 : ContSolapa1), SW_HIDE);
}

void VistaWin32::PestanaSeleccionada(int pestana) {
  SendMessageA(Control(TabStrip1), TCM_SETCURSEL, static_cast<WPARAM>(pestana - 1), 0);
}

void VistaWin32::Mostrar(bool minimizada) {
  if (minimizada) {
    ShowWindow(ventana_, SW_SHOWMINNOACTIVE);
    return;
  }
  ShowWindow(ventana_, SW_SHOWNORMAL);
  SetForegroundWindow(ventana_);
  UpdateWindow(ventana_);
}

void VistaWin32::Minimizar() { ShowWindow(ventana_, SW_MINIMIZE); }

bool VistaWin32::Minimizada() const { return IsIconic(ventana_) != FALSE; }

int VistaWin32::Ancho() const {
  RECT r{};
  GetWindowRect(ventana_, &r);
  return escala_.TwipsX(r.right - r.left);
}

int VistaWin32::Alto() const {
  RECT r{};
  GetWindowRect(ventana_, &r);
  return escala_.TwipsY(r.bottom - r.top);
}

void VistaWin32::EstablecerAncho(int twips) {
  RECT r{};
  GetWindowRect(ventana_, &r);
  Redimensionar(escala_.PixelesX(twips), r.bottom - r.top);
}

void VistaWin32::EstablecerAlto(int twips) {
  RECT r{};
  GetWindowRect(ventana_, &r);
  Redimensionar(r.right - r.left, escala_.PixelesY(twips));
}

void VistaWin32::Redimensionar(int ancho_px, int alto_px) {
  SetWindowPos(ventana_, nullptr, 0, 0, ancho_px, alto_px, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void VistaWin32::Cerrar() {
  if (ventana_ != nullptr) DestroyWindow(ventana_);
  PostQuitMessage(0);
}

// Owned by the window once it is shown; a message shown before that stands on its own.
void VistaWin32::MostrarMensaje(std::string_view texto) {
  HWND dueno = IsWindowVisible(ventana_) ? ventana_ : nullptr;
  MessageBoxA(dueno, TextoVisible(texto).c_str(), kTituloDelMensaje, MB_OK);
}

void VistaWin32::ElegirArchivo(const PeticionDeDialogo& peticion, RutaElegida& elegida) {
  const auto ruta = ElegirArchivoWin32(IsWindowVisible(ventana_) ? ventana_ : nullptr, peticion);
  if (ruta) elegida.Recibir(*ruta);
}

}  // namespace pelorin::win32ui
