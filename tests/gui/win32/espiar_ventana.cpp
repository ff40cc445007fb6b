// espiar_ventana.exe: what the GUI tests read of Pelorin's windows, from outside, as any other
// program sees them. Prints a JSON array with one object per window "Pelorin 1.0" (shown or
// not, one per running instance): its controls in z-order, children after their parent, the
// control that has the keyboard focus, and every other shown top-level window of its process (a
// message box, the open-file dialog) with the texts of its shown controls, "[icono]" for an icon. Texts are read with
// the wide calls, so they are what the controls really show, whatever code page they were given in. Exits 1 when there
// is no such window.
//
// espiar_ventana.exe --dibujar FACE TEXT...: each text as the window draws a caption, in its own
// dialog font (platform/win32ui/fuentes.h) at the screen's scale, in the buttons' text colour on
// the face FACE (RRGGBB) the caption has on the screen: the edges' softened pixels depend on it.
// Prints one line a text: its width and height in pixels, then every pixel's RGB, row by row, in
// hex.
//
// espiar_ventana.exe --dibujar-en CONTROL FACE TEXT...: the same, as that control draws its text:
// Text1 as an edit control does, through Uniscribe with its fallback fonts; List1 or List2 as a
// list box does, in the lists' font, with the system's font links.

#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>
#include <usp10.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "platform/win32ui/escala.h"
#include "platform/win32ui/fuentes.h"

namespace {

std::string Utf8(const std::wstring& ancho) {
  if (ancho.empty()) return {};
  const int largo =
      WideCharToMultiByte(CP_UTF8, 0, ancho.data(), static_cast<int>(ancho.size()), nullptr, 0, nullptr, nullptr);
  std::string texto(static_cast<std::size_t>(largo), '\0');
  WideCharToMultiByte(CP_UTF8, 0, ancho.data(), static_cast<int>(ancho.size()), texto.data(), largo, nullptr, nullptr);
  return texto;
}

std::string Cadena(const std::string& texto) {
  std::string json = "\"";
  for (const char c : texto) {
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(c));
      json += escape;
    } else {
      json += c;
    }
  }
  return json + "\"";
}

std::string Lista(const std::vector<std::string>& elementos) {
  std::string json = "[";
  for (std::size_t i = 0; i < elementos.size(); ++i) json += (i ? "," : "") + elementos[i];
  return json + "]";
}

// GetWindowText would answer only the caption a window was created with: another process's
// controls tell their text to WM_GETTEXT.
std::string Texto(HWND ventana) {
  std::wstring texto(static_cast<std::size_t>(SendMessageW(ventana, WM_GETTEXTLENGTH, 0, 0)) + 1, L'\0');
  texto.resize(static_cast<std::size_t>(
      SendMessageW(ventana, WM_GETTEXT, texto.size(), reinterpret_cast<LPARAM>(texto.data()))));
  return Utf8(texto);
}

std::string Clase(HWND ventana) {
  wchar_t clase[256];
  return Utf8(std::wstring(clase, static_cast<std::size_t>(GetClassNameW(ventana, clase, 256))));
}

std::string Rectangulo(int x, int y, int w, int h) {
  return "[" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) + "," + std::to_string(h) + "]";
}

std::string Booleano(bool valor) { return valor ? "true" : "false"; }

// A list box's lines, its selection, the first line it shows, how many whole lines it shows, their
// height and how far it scrolls sideways.
std::string Lineas(HWND lista) {
  const auto cantidad = SendMessageW(lista, LB_GETCOUNT, 0, 0);
  std::vector<std::string> lineas;
  for (LRESULT i = 0; i < cantidad; ++i) {
    std::wstring linea(static_cast<std::size_t>(SendMessageW(lista, LB_GETTEXTLEN, i, 0)) + 1, L'\0');
    linea.resize(static_cast<std::size_t>(SendMessageW(lista, LB_GETTEXT, i, reinterpret_cast<LPARAM>(linea.data()))));
    lineas.push_back(Cadena(Utf8(linea)));
  }
  RECT area;
  GetClientRect(lista, &area);
  const auto alto_de_linea = SendMessageW(lista, LB_GETITEMHEIGHT, 0, 0);
  return ",\"lineas\":" + Lista(lineas) +
         ",\"seleccion\":" + std::to_string(static_cast<int>(SendMessageW(lista, LB_GETCURSEL, 0, 0))) +
         ",\"arriba\":" + std::to_string(static_cast<int>(SendMessageW(lista, LB_GETTOPINDEX, 0, 0))) +
         ",\"visibles\":" + std::to_string(alto_de_linea > 0 ? static_cast<int>(area.bottom / alto_de_linea) : 0) +
         ",\"alto\":" + std::to_string(static_cast<int>(alto_de_linea)) +
         ",\"extension\":" + std::to_string(static_cast<int>(SendMessageW(lista, LB_GETHORIZONTALEXTENT, 0, 0)));
}

// Position relative to the parent's client area, as the layout gives it.
std::string Control(HWND control, HWND padre) {
  RECT r;
  GetWindowRect(control, &r);
  MapWindowPoints(HWND_DESKTOP, padre, reinterpret_cast<POINT*>(&r), 2);
  const LONG estilo = GetWindowLongW(control, GWL_STYLE);
  const std::string clase = Clase(control);
  std::string json =
      "{\"id\":" + std::to_string(GetDlgCtrlID(control)) +
      ",\"padre\":" + std::to_string(padre == GetAncestor(control, GA_ROOT) ? 0 : GetDlgCtrlID(padre)) +
      ",\"clase\":" + Cadena(clase) + ",\"rect\":" + Rectangulo(r.left, r.top, r.right - r.left, r.bottom - r.top) +
      ",\"visible\":" + Booleano(IsWindowVisible(control)) + ",\"habilitado\":" + Booleano(IsWindowEnabled(control)) +
      ",\"tabstop\":" + Booleano(estilo & WS_TABSTOP) + ",\"texto\":" + Cadena(Texto(control));
  if (clase == "Button") json += ",\"marca\":" + std::to_string(SendMessageW(control, BM_GETCHECK, 0, 0));
  if (clase == "ListBox") json += Lineas(control);
  if (clase == WC_TABCONTROLA)
    json += ",\"pestana\":" + std::to_string(SendMessageW(control, TCM_GETCURSEL, 0, 0) + 1) +
            ",\"pestanas\":" + std::to_string(SendMessageW(control, TCM_GETITEMCOUNT, 0, 0));
  return json + "}";
}

void Descendientes(HWND padre, std::vector<std::string>& controles) {
  for (HWND hijo = GetWindow(padre, GW_CHILD); hijo != nullptr; hijo = GetWindow(hijo, GW_HWNDNEXT)) {
    controles.push_back(Control(hijo, padre));
    Descendientes(hijo, controles);
  }
}

struct Busqueda {
  DWORD proceso;
  HWND principal;
  std::vector<std::string> ventanas;
};

BOOL CALLBACK OtraVentana(HWND ventana, LPARAM datos) {
  auto& busqueda = *reinterpret_cast<Busqueda*>(datos);
  DWORD proceso = 0;
  GetWindowThreadProcessId(ventana, &proceso);
  if (proceso != busqueda.proceso || ventana == busqueda.principal || !IsWindowVisible(ventana)) return TRUE;
  std::vector<std::string> textos;
  for (HWND hijo = GetWindow(ventana, GW_CHILD); hijo != nullptr; hijo = GetWindow(hijo, GW_HWNDNEXT)) {
    if (!IsWindowVisible(hijo)) continue;
    const bool es_icono = Clase(hijo) == "Static" && (GetWindowLongW(hijo, GWL_STYLE) & SS_TYPEMASK) == SS_ICON;
    // An icon control shows something only once it holds an icon.
    if (!es_icono)
      textos.push_back(Cadena(Texto(hijo)));
    else if (SendMessageW(hijo, STM_GETICON, 0, 0) != 0)
      textos.push_back(Cadena("[icono]"));
  }
  busqueda.ventanas.push_back("{\"clase\":" + Cadena(Clase(ventana)) + ",\"titulo\":" + Cadena(Texto(ventana)) +
                              ",\"textos\":" + Lista(textos) + "}");
  return TRUE;
}

// One window "Pelorin 1.0" with its controls, its focus and its process's other windows, and the X
// window Wine shows it in (winex11 keeps it in a property), which tells two instances apart: the
// window manager places them on the same spot.
std::string Principal(HWND ventana) {
  RECT exterior;
  RECT cliente;
  GetWindowRect(ventana, &exterior);
  GetClientRect(ventana, &cliente);
  std::vector<std::string> controles;
  Descendientes(ventana, controles);

  Busqueda busqueda{0, ventana, {}};
  const DWORD hilo = GetWindowThreadProcessId(ventana, &busqueda.proceso);
  EnumWindows(&OtraVentana, reinterpret_cast<LPARAM>(&busqueda));
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  GetGUIThreadInfo(hilo, &info);
  const int foco = info.hwndFocus != nullptr && IsChild(ventana, info.hwndFocus) ? GetDlgCtrlID(info.hwndFocus) : 0;

  return "{\"titulo\":" + Cadena(Texto(ventana)) + ",\"exterior\":" +
         Rectangulo(exterior.left, exterior.top, exterior.right - exterior.left, exterior.bottom - exterior.top) +
         ",\"cliente\":" + Rectangulo(0, 0, cliente.right, cliente.bottom) +
         ",\"x11\":" + std::to_string(reinterpret_cast<ULONG_PTR>(GetPropW(ventana, L"__wine_x11_whole_window"))) +
         ",\"visible\":" + Booleano(IsWindowVisible(ventana)) + ",\"minimizada\":" + Booleano(IsIconic(ventana)) +
         ",\"foco\":" + std::to_string(foco) + ",\"controles\":" + Lista(controles) +
         ",\"ventanas\":" + Lista(busqueda.ventanas) + "}";
}

BOOL CALLBACK SiEsPrincipal(HWND ventana, LPARAM datos) {
  wchar_t titulo[32];
  GetWindowTextW(ventana, titulo, 32);
  if (std::wstring(titulo) == L"Pelorin 1.0")
    reinterpret_cast<std::vector<std::string>*>(datos)->push_back(Principal(ventana));
  return TRUE;
}

enum class Como { Rotulo, Edit, Lista };

// The text laid out as an edit control lays it out, through Uniscribe with its fallback fonts;
// nullptr for an empty text, or when Uniscribe cannot.
SCRIPT_STRING_ANALYSIS Analizar(HDC dc, const std::wstring& texto) {
  const int largo = static_cast<int>(texto.size());
  SCRIPT_STRING_ANALYSIS analisis = nullptr;
  if (largo == 0 ||
      ScriptStringAnalyse(dc, texto.data(), largo, 3 * largo / 2 + 16, -1, SSA_GLYPHS | SSA_FALLBACK | SSA_LINK, 0,
                          nullptr, nullptr, nullptr, nullptr, nullptr, &analisis) != S_OK)
    return nullptr;
  return analisis;
}

SIZE Medida(HDC dc, Como como, const std::wstring& texto) {
  SIZE medida{};
  GetTextExtentPoint32W(dc, texto.data(), static_cast<int>(texto.size()), &medida);
  if (como != Como::Edit) return medida;
  if (SCRIPT_STRING_ANALYSIS analisis = Analizar(dc, texto)) {
    if (const SIZE* tamano = ScriptString_pSize(analisis)) medida.cx = tamano->cx;
    ScriptStringFree(&analisis);
  }
  return medida;
}

void Escribir(HDC dc, Como como, const std::wstring& texto) {
  if (como != Como::Edit) {
    TextOutW(dc, 4, 2, texto.data(), static_cast<int>(texto.size()));
  } else if (SCRIPT_STRING_ANALYSIS analisis = Analizar(dc, texto)) {
    ScriptStringOut(analisis, 4, 2, 0, nullptr, 0, 0, FALSE);
    ScriptStringFree(&analisis);
  }
}

void Dibujar(Como como, COLORREF cara, const std::vector<std::wstring>& textos) {
  const auto escala = pelorin::win32ui::EscalaDelSistema();
  HFONT fuente =
      como == Como::Lista ? pelorin::win32ui::CrearFuenteFija(escala) : pelorin::win32ui::CrearFuenteDeDialogo(escala);
  HDC dc = CreateCompatibleDC(nullptr);
  const HGDIOBJ fuente_previa = SelectObject(dc, fuente);
  for (const std::wstring& texto : textos) {
    const SIZE medida = Medida(dc, como, texto);
    // A margin on every side, so no ink touches the edge; the fallback fonts may reach further.
    const int w = medida.cx + 8;
    const int h = medida.cy + (como == Como::Rotulo ? 4 : 8);
    BITMAPINFO formato{};
    formato.bmiHeader = {sizeof formato.bmiHeader, w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* pixeles = nullptr;
    HBITMAP mapa = CreateDIBSection(dc, &formato, DIB_RGB_COLORS, &pixeles, nullptr, 0);
    const HGDIOBJ mapa_previo = SelectObject(dc, mapa);
    RECT todo{0, 0, w, h};
    HBRUSH pincel = CreateSolidBrush(cara);
    FillRect(dc, &todo, pincel);
    DeleteObject(pincel);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(como == Como::Rotulo ? COLOR_BTNTEXT : COLOR_WINDOWTEXT));
    Escribir(dc, como, texto);
    GdiFlush();
    std::printf("%d %d ", w, h);
    const auto* bgra = static_cast<const unsigned char*>(pixeles);
    for (int i = 0; i < w * h; ++i) std::printf("%02x%02x%02x", bgra[4 * i + 2], bgra[4 * i + 1], bgra[4 * i]);
    std::printf("\n");
    SelectObject(dc, mapa_previo);
    DeleteObject(mapa);
  }
  SelectObject(dc, fuente_previa);
  DeleteObject(fuente);
  DeleteDC(dc);
}

COLORREF Cara(const wchar_t* rrggbb) {
  const unsigned long rgb = std::wcstoul(rrggbb, nullptr, 16);
  return RGB(rgb >> 16, (rgb >> 8) & 0xff, rgb & 0xff);
}

}  // namespace

int main() {
  int cantidad = 0;
  wchar_t** argumentos = CommandLineToArgvW(GetCommandLineW(), &cantidad);
  if (cantidad >= 3 && std::wstring(argumentos[1]) == L"--dibujar") {
    Dibujar(Como::Rotulo, Cara(argumentos[2]), std::vector<std::wstring>(argumentos + 3, argumentos + cantidad));
    return 0;
  }
  if (cantidad >= 4 && std::wstring(argumentos[1]) == L"--dibujar-en") {
    const Como como = std::wstring(argumentos[2]) == L"Text1" ? Como::Edit : Como::Lista;
    Dibujar(como, Cara(argumentos[3]), std::vector<std::wstring>(argumentos + 4, argumentos + cantidad));
    return 0;
  }
  std::vector<std::string> principales;
  EnumWindows(&SiEsPrincipal, reinterpret_cast<LPARAM>(&principales));
  const std::string json = Lista(principales) + "\n";
  std::fwrite(json.data(), 1, json.size(), stdout);
  return principales.empty() ? 1 : 0;
}
