"""Ink, what a user reads on the screen: the pixels darker than a grey, in a screenshot's
rectangle or in a text as the window's own toolkit draws it alone (each driver has a program
for that). A text on the screen is judged against that drawing of it, never against another
renderer's, whose hinting may differ by a pixel or two."""

import collections
import subprocess

from comprobacion import Fallo, comprobar
from disposicion import DISPOSICION

# Darker than this grey (of 255) is ink: text, a check mark, a frame's dark line.
TINTA = 100
# A caption's ink may differ this much in width from its drawing alone, which is drawn on one
# colour: a face that shades from top to bottom softens the edges a little otherwise.
HOLGURA = 1


def hexadecimal(rgb):
    """A colour as the drawing programs take it: RRGGBB."""
    return "".join(f"{c:02x}" for c in rgb)


class Imagen:
    """w by h pixels, RGB, row by row."""

    def __init__(self, w, h, datos):
        self.w, self.h, self.datos = w, h, datos

    @classmethod
    def de_la_captura(cls, png, x, y, w, h):
        """A rectangle of a screenshot."""
        convertida = subprocess.run(["convert", png, "-crop", f"{w}x{h}+{x}+{y}", "+repage", "ppm:-"],
                                    capture_output=True)
        if convertida.returncode != 0:
            raise Fallo(f"convert could not read {png}: {convertida.stderr.decode(errors='replace').strip()}")
        ppm = convertida.stdout
        campos = ppm.split(maxsplit=4)
        if campos[0] != b"P6":
            raise Fallo("convert did not give a PPM")
        return cls(int(campos[1]), int(campos[2]), campos[4])

    @classmethod
    def dibujadas(cls, salida):
        """The texts a drawing program printed, one a line: width, height and the RGB in hex."""
        imagenes = []
        for linea in salida.splitlines():
            w, h, datos = linea.split()
            imagenes.append(cls(int(w), int(h), bytes.fromhex(datos)))
        return imagenes

    def pixel(self, x, y):
        i = 3 * (y * self.w + x)
        return tuple(self.datos[i:i + 3])

    def luz(self, x, y):
        return sum(self.pixel(x, y)) // 3

    def tinta(self, x=0, y=0, w=None, h=None):
        """The columns and rows of ink inside the rectangle (the whole image when not given), as
        (left, top, right, bottom), or None."""
        w = self.w - x if w is None else w
        h = self.h - y if h is None else h
        puntos = [(c, f) for f in range(y, y + h) for c in range(x, x + w) if self.luz(c, f) < TINTA]
        if not puntos:
            return None
        return (min(c for c, _ in puntos), min(f for _, f in puntos), max(c for c, _ in puntos),
                max(f for _, f in puntos))

    def cara(self, x, y, w, h):
        """The colour most of the rectangle has: the face a caption or a text is drawn on."""
        return collections.Counter(self.pixel(c, f) for f in range(y, y + h) for c in range(x, x + w)).most_common(1)[0][0]

    def ancho_de_tinta(self, *rectangulo):
        tinta = self.tinta(*rectangulo)
        return 0 if tinta is None else tinta[2] - tinta[0] + 1


def comprobar_rotulos(imagen, nombres, zona_del_rotulo, dibujar, paso):
    """Every caption of the controls nombres is drawn whole inside its control: its ink in
    zona_del_rotulo(name), the rectangle of imagen where the control draws its caption, is as
    wide as the caption drawn alone by dibujar (a face's colour and a list of captions to a list
    of Imagen) on the face it has there. A caption cut at the control's edge lost its last
    columns; one that runs past the edge lost what lies outside. A greyed caption is no ink, so
    the controls must be enabled."""
    zonas = {n: (DISPOSICION[n][6], zona_del_rotulo(n)) for n in nombres}
    caras = {nombre: imagen.cara(*zona) for nombre, (_, zona) in zonas.items()}
    anchos = {}
    for cara in set(caras.values()):
        rotulos = sorted({zonas[n][0] for n, c in caras.items() if c == cara})
        anchos.update({(cara, r): d.ancho_de_tinta() for r, d in zip(rotulos, dibujar(cara, rotulos))})
    errores = []
    for nombre, (rotulo, zona) in zonas.items():
        visto, esperado = imagen.ancho_de_tinta(*zona), anchos[caras[nombre], rotulo]
        if abs(visto - esperado) > HOLGURA:
            errores.append(f"{nombre}: {rotulo!r} is {esperado} px wide, {visto} px of it is drawn inside the control")
    comprobar(not errores, f"{paso}: captions not drawn whole:\n  " + "\n  ".join(errores))
