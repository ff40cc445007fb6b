#include "platform/win32ui/fuentes.h"

namespace pelorin::win32ui {

namespace {

constexpr double kPuntosDeLaFuente = 8.25;

HFONT Crear(const Escala& escala, BYTE paso_y_familia, const char* cara) {
  // Negative: the character's height, not the cell's, as the dialog font is sized.
  const int altura = -escala.PixelesDePuntos(kPuntosDeLaFuente);
  return CreateFontA(altura, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, paso_y_familia, cara);
}

}  // namespace

HFONT CrearFuenteDeDialogo(const Escala& escala) { return Crear(escala, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif"); }

HFONT CrearFuenteFija(const Escala& escala) { return Crear(escala, FIXED_PITCH | FF_MODERN, "Courier New"); }

}  // namespace pelorin::win32ui
