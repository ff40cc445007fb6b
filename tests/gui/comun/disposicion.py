"""The window's layout as both drivers check it: the program's own table (window/disposicion.h)
written out again, so that a change to it nobody meant fails a case, and its places in pixels at
96 dpi, where a pixel is 15 twips, or at another scale."""

TITULO = "Pelorin 1.0"
TWIPS_POR_PIXEL = 15
# The window's client area in twips.
AREA = (5895, 4590)
CLIENTE = tuple(t // TWIPS_POR_PIXEL for t in AREA)

# Name: (tab index, parent, left, top, width, height in twips, caption). The panels' controls are
# placed relative to their panel.
DISPOSICION = {
    "Text1": (1, None, 90, 90, 4455, 285, None),
    "cmdExaminar": (2, None, 4650, 60, 1125, 345, "Examinar..."),
    "TabStrip1": (3, None, 90, 510, 5685, 3225, None),
    "ContSolapa0": (4, None, 150, 870, 5565, 2745, None),
    "List1": (7, "ContSolapa0", 60, 60, 5415, 1740, None),
    "chkExtAuto": (6, "ContSolapa0", 60, 1890, 4425, 315, "Ejecutar automáticamente con el programa seleccionado."),
    "cmdGuardarSelec": (5, "ContSolapa0", 2490, 2340, 1725, 345, "Guardar Selección"),
    "cmdExec": (12, "ContSolapa0", 4350, 2340, 1125, 345, "Ejecutar"),
    "ContSolapa1": (8, None, 150, 870, 5565, 2745, None),
    "List2": (9, "ContSolapa1", 60, 60, 5415, 2160, None),
    "cmdAsociar": (10, "ContSolapa1", 3120, 2340, 1125, 345, "Asociar"),
    "cmdDesasociar": (11, "ContSolapa1", 4350, 2340, 1125, 345, "Desasociar"),
    "chkNoMostrar": (0, None, 90, 3840, 4395, 255, "Al ejecutar, no mostrar el diálogo con ninguna extensión"),
    "chkDescargar": (14, None, 90, 4170, 4395, 255, "Descargar el programa al ejecutar una aplicación"),
    "cmdSalir": (13, None, 4650, 4110, 1125, 345, "Salir"),
}
PANELES = ("ContSolapa0", "ContSolapa1")


def en_pixeles(nombre):
    """The control's rectangle in pixels of its parent's client area."""
    return [t // TWIPS_POR_PIXEL for t in DISPOSICION[nombre][2:6]]


def en_la_ventana(nombre):
    """The control's rectangle in pixels of the window's client area."""
    x, y, w, h = en_pixeles(nombre)
    padre = DISPOSICION[nombre][1]
    if padre is None:
        return [x, y, w, h]
    px, py, _, _ = en_pixeles(padre)
    return [px + x, py + y, w, h]


def a_escala(twips, ppp):
    """Twips in pixels at ppp dots per inch, rounded as the program rounds (a half away from 0)."""
    return (2 * twips * ppp + 1440) // 2880


def cliente_a_escala(ppp):
    return tuple(a_escala(t, ppp) for t in AREA)


def en_la_ventana_a_escala(nombre, ppp):
    """The control's rectangle in the window's client area at ppp dots per inch: its edges are
    converted, as the program converts them."""
    x, y, w, h = DISPOSICION[nombre][2:6]
    padre = DISPOSICION[nombre][1]
    if padre is not None:
        x, y = x + DISPOSICION[padre][2], y + DISPOSICION[padre][3]
    izquierda, arriba = a_escala(x, ppp), a_escala(y, ppp)
    return [izquierda, arriba, a_escala(x + w, ppp) - izquierda, a_escala(y + h, ppp) - arriba]


def de_la_pagina(pagina):
    """The controls seen with page 1 or 2 in front: the window's own and that panel's."""
    panel = PANELES[pagina - 1]
    return [n for n, datos in DISPOSICION.items() if datos[1] == panel or (datos[1] is None and n not in PANELES)]


def rotulados(pagina):
    """The controls with a caption seen with page 1 or 2 in front."""
    return [n for n in de_la_pagina(pagina) if DISPOSICION[n][6] is not None]


def centro(nombre):
    x, y, w, h = en_la_ventana(nombre)
    return x + w // 2, y + h // 2


def primera_linea(nombre):
    """A point on the text of a list's first line."""
    x, y, _, _ = en_la_ventana(nombre)
    return x + 40, y + 8
