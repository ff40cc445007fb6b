#!/usr/bin/env python3
"""The real pelorin executable under Xvfb -dpi 96 with openbox, driven with xdotool.

Usage: ventana_gui.py CASE --pelorin EXE --reg PELORIN_REG --demo DEMO.reg --ayudante REGISTRAR_ARGV
                       --gestor-mudo GESTOR_MUDO --dibujar DIBUJAR_TEXTO --capturas DIR

The cases Pelorin.exe runs too are in ../comun/casos.py; here are this build's driver (how
pelorin starts, its hive through pelorin-reg, its window read from screenshots) and the cases
only this build has. Each case starts its own X server on a display number of its own, a window
manager, and a private XDG_CONFIG_HOME (so its own hive) and XDG_RUNTIME_DIR. Places are the
layout's twips over 15, one pixel at 96 dpi; a control counts as in place when each of its edges
is found within 2 px. Programs that Pelorin starts inherit PELORIN_ARGV_SALIDA, so registrar_argv
records its argv in the case's own folder.
"""

import argparse
import hashlib
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "comun"))
import casos  # noqa: E402
import comprobacion  # noqa: E402
import puntero_wayland  # noqa: E402
import servidor_x  # noqa: E402
import sesion  # noqa: E402
import tinta  # noqa: E402
import vista  # noqa: E402
from archivo_reg import AJUSTES, ajustes, cadena  # noqa: E402
from comprobacion import comprobar  # noqa: E402
from disposicion import (DISPOSICION, PANELES, TITULO, a_escala, centro, cliente_a_escala, de_la_pagina,  # noqa: E402
                         en_la_ventana, en_la_ventana_a_escala, primera_linea, rotulados)

# The source tree, for the desktop entries the package installs.
FUENTES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..")
TOLERANCIA = 2
ESPERA = 15.0
# A list line of the Courier-metric face at 8.25 pt, and the first line's top inside the frame.
LINEA = 14
BORDE_DE_LISTA = 1
# A list's scroll bar, as wide as the gtk+ scheme draws it at 96 dpi.
BARRA = 15
# The selection's colour in a list.
SELECCION = (0, 0, 128)
# A check box's caption starts this far right of its left edge, past the box.
CASILLA = 13
# Every control's rectangle in the window's client area, for reading it from a screenshot.
LUGAR = {nombre: en_la_ventana(nombre) for nombre in DISPOSICION}


def arranques_hechos(salida):
    """The argv of each start registrar_argv recorded with PELORIN_ARGV_CADA (salida.PID), in the
    order they were started: their process ids rise, but wrap at the kernel's pid_max, so ids of
    one case that lie more than half the range apart have wrapped between them."""
    carpeta, nombre = os.path.split(salida)
    with open("/proc/sys/kernel/pid_max", encoding="ascii") as archivo:
        tope = int(archivo.read())
    hechos = [(int(f.rsplit(".", 1)[1]), f) for f in os.listdir(carpeta)
              if f.startswith(nombre + ".") and f.rsplit(".", 1)[1].isdigit()]
    if hechos and max(hechos)[0] - min(hechos)[0] > tope // 2:
        hechos = [(pid + tope if pid < tope // 2 else pid, f) for pid, f in hechos]
    arranques = []
    for _, f in sorted(hechos):
        with open(os.path.join(carpeta, f), encoding="utf-8") as archivo:
            arranques.append(archivo.read().splitlines())
    return arranques


def esperar(condicion, mensaje, espera=ESPERA):
    return comprobacion.esperar(condicion, mensaje, espera, paso=0.1)


class Imagen(tinta.Imagen):
    """The window's client area, read from a screenshot of the root window; dibujar draws texts
    as the window does (Sesion.dibujados)."""

    def __init__(self, png, x, y, w, h, dibujar):
        captura = tinta.Imagen.de_la_captura(png, x, y, w, h)
        super().__init__(captura.w, captura.h, captura.datos)
        self.dibujar = dibujar
        # No control reaches the client area's bottom-left corner: the window's own face.
        self.fondo = self.pixel(2, self.h - 3)

    def es_fondo(self, x, y):
        if not (0 <= x < self.w and 0 <= y < self.h):
            return True
        return max(abs(a - b) for a, b in zip(self.pixel(x, y), self.fondo)) <= 8

    def primero(self, puntos):
        """The first of puntos that is not the window's face, or None."""
        for i, (x, y) in enumerate(puntos):
            if not self.es_fondo(x, y):
                return i
        return None

    def bordes(self, x, y, w, h, margen=5):
        """The edges found around the expected rectangle, scanning inwards from margen outside."""
        fila, columna = y + h // 2, x + w // 2
        def hacia_dentro(desde, paso, fijo, horizontal):
            puntos = [((desde + i * paso, fijo) if horizontal else (fijo, desde + i * paso)) for i in range(2 * margen)]
            i = self.primero(puntos)
            return None if i is None else desde + i * paso
        return (hacia_dentro(x - margen, 1, fila, True), hacia_dentro(y - margen, 1, columna, False),
                hacia_dentro(x + w - 1 + margen, -1, fila, True), hacia_dentro(y + h - 1 + margen, -1, columna, False))

    def en_su_sitio(self, nombre, lugar):
        x, y, w, h = lugar
        if nombre.startswith("chk"):
            # A check box has no frame: its mark starts at its left, its caption ends within it.
            fila = y + h // 2
            izquierda = self.primero([(x - 3 + i, fila) for i in range(8)])
            derecha = max((c for c in range(x, x + w + TOLERANCIA + 2) for f in range(y, y + h) if not self.es_fondo(c, f)),
                          default=None)
            ok = izquierda is not None and derecha is not None and derecha <= x + w + TOLERANCIA
            return ok, f"mark at {None if izquierda is None else x - 3 + izquierda}, caption ends at {derecha}"
        if nombre == "TabStrip1":
            # The tabs take its top 20 px; the page frame starts below them, right of the tabs.
            izquierda, _, derecha, abajo = self.bordes(x, y + 20, w, h - 20)
            arriba = self.primero([(x + w - 20, y + 20 - 5 + i) for i in range(10)])
            arriba = None if arriba is None else y + 15 + arriba
            esperado = (x, y + 20, x + w - 1, y + h - 1)
        else:
            izquierda, arriba, derecha, abajo = self.bordes(x, y, w, h)
            esperado = (x, y, x + w - 1, y + h - 1)
        hallado = (izquierda, arriba, derecha, abajo)
        ok = all(h is not None and abs(h - e) <= TOLERANCIA for h, e in zip(hallado, esperado))
        return ok, f"edges {hallado}, expected {esperado}"

    def marcada(self, lugar):
        """Whether a check box shows its mark: ink inside the square at its left."""
        x, y, w, h = lugar
        centro = y + h // 2 - 1
        return self.tinta(x + 5, centro - 3, 7, 7) is not None

    def habilitado(self, lugar):
        """Whether a button's caption is drawn in black rather than greyed."""
        x, y, w, h = lugar
        return min(self.luz(c, f) for f in range(y + h // 2 - 4, y + h // 2 + 5) for c in range(x + 8, x + w - 8)) < 60

    def linea_elegida(self, lugar):
        """The selected line of a list, counted from 0, or None when no line shows selected."""
        x, y, w, h = lugar
        filas = [f for f in range(y, y + h) if self.pixel(x + 4, f) == SELECCION]
        return None if not filas else (filas[0] + LINEA // 2 - y - BORDE_DE_LISTA) // LINEA

    def lineas_con_texto(self, lugar):
        """How many lines of a list, from the top, carry text."""
        x, y, w, h = lugar
        # The middle rows of each line only, so a selected line's band never spills into the next.
        n = 0
        while y + BORDE_DE_LISTA + (n + 1) * LINEA <= y + h and self.tinta(
                x + 4, y + BORDE_DE_LISTA + n * LINEA + 3, w - 24, LINEA - 6) is not None:
            n += 1
        return n

    def ancho_de_la_barra(self, lugar, marco=2):
        """The width of a list's vertical scroll bar: the run of its trough's colour, at the middle
        row, from inside the list's frame (2 px, unless scaled) leftwards."""
        x, y, w, h = lugar
        fila, derecha = y + h // 2, x + w - 1 - marco
        ancho = 0
        while ancho < w and self.pixel(derecha - ancho, fila) == self.pixel(derecha, fila):
            ancho += 1
        return ancho

    def alto_de_la_eleccion(self, lugar, marco=2):
        """The height of the selected line's band, from the top of a list whose first line is selected."""
        x, y, w, h = lugar
        filas = [f for f in range(y, y + h) if self.pixel(x + 1 + marco, f) == SELECCION]
        return len(filas)


def muestra_el_texto(imagen, lugar, texto):
    """Whether a text box shows texto: its ink there is as wide as the window's font draws it on
    the box's face. Both are drawn by one renderer, so they agree to the pixel."""
    dentro = (lugar[0] + 3, lugar[1] + 3, lugar[2] - 6, lugar[3] - 6)
    ancho = imagen.ancho_de_tinta(*dentro)
    esperado = imagen.dibujar(imagen.cara(*dentro), [texto])[0].ancho_de_tinta()
    return ancho == esperado, f"text {ancho} px wide, {texto!r} is {esperado} px"


class Vista(vista.Vista):
    """The window as a screenshot shows it: the page in front, Text1's text by its drawn width,
    the boxes' marks, the push buttons' captions black or greyed, a list's lines counted from
    the top and its selected line (counted from the first line shown, which a list at its top
    shows: a list scrolled is read by the row where its selection stands, measured by the
    driver's lineas_visibles), the controls' edges, and the program's other windows by their
    titles. Controls on the page behind, the focus, the lines' texts and the sizes the spy
    reads are not read (the cases read the sizes from the X server)."""

    def __init__(self, e, imagen):
        self.e = e
        self.imagen = imagen
        self.pagina = pagina_visible(imagen)

    def en_frente(self, control):
        padre = DISPOSICION[control][1]
        return padre is None or self.pagina == PANELES.index(padre) + 1

    def leer_pestana(self, pestana, _):
        return vista.distintos("page in front", self.pagina, pestana)

    def leer_text1(self, texto, _):
        ok, detalle = muestra_el_texto(self.imagen, LUGAR["Text1"], texto)
        return [] if ok else [f"Text1: {detalle}"]

    def leer_archivo(self, ruta, estado):
        return self.leer_text1(ruta, estado)

    def leer_lineas(self, listas, _):
        """As many lines carry text as the list holds, or as fit in it."""
        diferencias = []
        for lista, lineas in listas.items():
            if self.en_frente(lista):
                caben = (LUGAR[lista][3] - BORDE_DE_LISTA) // LINEA
                diferencias += vista.distintos(f"{lista}'s lines shown", self.imagen.lineas_con_texto(LUGAR[lista]),
                                               min(len(lineas), caben))
        return diferencias

    def leer_eleccion(self, listas, estado):
        diferencias = []
        for lista, linea in listas.items():
            if not self.en_frente(lista):
                continue
            arriba = estado.get("arriba", {}).get(lista)
            if arriba is None:
                diferencias += vista.distintos(f"{lista}'s selected line", self.imagen.linea_elegida(LUGAR[lista]), linea)
            else:
                diferencias += self.fila_elegida(lista, linea, arriba, estado.get("cuantas", {}).get(lista))
        return diferencias

    def fila_elegida(self, lista, linea, arriba, cantidad):
        """Whether the selection stands on the row of line linea with line arriba on top. An FLTK
        list cannot scroll past its last line, as a Windows list box can: scrolled to its end
        (as far as cantidad lines go), it shows its last line at its bottom edge, every line lower
        by what its inside holds beyond its whole lines."""
        paso, arriba_del_todo, abajo_del_todo, visibles = self.e.medidas[lista]
        banda = banda_elegida(self.imagen, LUGAR[lista])
        if banda is None:
            return [f"{lista}: no line shows selected"]
        fila = (banda[0] - arriba_del_todo - (paso - 1) / 2) / paso
        alfinal = cantidad is not None and arriba == cantidad - visibles
        sobra = (abajo_del_todo - arriba_del_todo + 1 - visibles * paso) / paso if alfinal else 0
        if abs(fila - (linea - arriba + sobra)) < 0.5 and banda[1] <= abajo_del_todo:
            return []
        return [f"{lista}: the selection stands at row {fila:.2f}, expected line {linea} under {arriba}"]

    def leer_marcas(self, casillas, _):
        vistas = {c: self.imagen.marcada(LUGAR[c]) for c in casillas if self.en_frente(c)}
        return vista.distintos("boxes", vistas, {c: m for c, m in casillas.items() if c in vistas})

    def leer_habilitados(self, controles, _):
        """A push button's caption, black or greyed."""
        vistos = {c: self.imagen.habilitado(LUGAR[c]) for c in controles if c.startswith("cmd") and self.en_frente(c)}
        return vista.distintos("buttons enabled", vistos, {c: h for c, h in controles.items() if c in vistos})

    def leer_sitios(self, pagina, _):
        return [f"{c} out of place: {detalle}" for c, detalle in fuera_de_sitio(self.imagen, pagina)]

    def leer_otras(self, titulos, _):
        vistas = [t for t in ("Pelorin", "Ejecutar archivo") for _ in self.e.visibles(t)]
        return vista.distintos("other windows", sorted(vistas), sorted(titulos))


class Sesion(sesion.Sesion):
    """An X server with a window manager and a private home for one case."""

    ESPERA = ESPERA
    PASO = 0.1
    # Further than FLTK's double-click time.
    PAUSA_TRAS_CLIC = 1.1
    PESTANA = {1: (6 + 40, 34 + 11), 2: (6 + 170, 34 + 11)}
    CLASES = "HKEY_CLASSES_ROOT"
    AVISO_SIN_PANTALLA = ("no se puede abrir la ventana", "DISPLAY")
    # The window's size is fixed in its hints.
    ACCIONES_NEGADAS = ("MAXIMIZE", "RESIZE")

    def __init__(self, opciones, nombre, gestor=True, pantalla=True, ppp=None, ppp_de_xft=None):
        super().__init__(opciones, nombre, gestor, pantalla)
        self.documentos = None
        self.dibujos = {}
        # What lineas_visibles measured of each list.
        self.medidas = {}
        # The X server's dots per inch (None: the suite's 96) and the desktop's Xft.dpi resource,
        # when the case sets one.
        self.ppp = ppp
        self.ppp_de_xft = ppp_de_xft

    def preparar(self):
        self.carpeta = tempfile.mkdtemp(prefix=f"pelorin-gui-{self.nombre}-")
        for sub in ("config", "run", "home", "docs"):
            os.makedirs(os.path.join(self.carpeta, sub), mode=0o700)
        self.entorno = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
        # PELORIN_ESCRITORIO=0: the machine's own file types must not join what a case seeded.
        self.entorno.update(HOME=self.dentro("home"), XDG_CONFIG_HOME=self.dentro("config"),
                            XDG_RUNTIME_DIR=self.dentro("run"), PELORIN_ESCRITORIO="0",
                            PELORIN_ARGV_SALIDA=self.dentro("argv.txt"))
        # GTK 3's chooser (FLTK 1.4) would store its settings through dconf, on a session bus a
        # case has none of.
        self.entorno.update(GSETTINGS_BACKEND="memory", NO_AT_BRIDGE="1")
        # Documents live in a short folder with a blank, so a whole path fits in Text1.
        self.documentos = tempfile.mkdtemp(prefix="pg ")
        if not self.con_pantalla:
            self.entorno.pop("DISPLAY", None)
        elif self.ppp is None:
            self.arrancar_x(self.con_gestor)
        else:
            # A screen a whole number of millimetres wide and high at 96, 144 and 192 dpi, so the
            # server reports exactly the figure it was given.
            self.arrancar_x(self.con_gestor, self.ppp, "1920x960")
        if self.ppp_de_xft is not None:
            subprocess.run(["xrdb", "-merge", "-nocpp"], input=f"Xft.dpi: {self.ppp_de_xft}\n", text=True,
                           env=self.entorno, check=True)

    def cerrar(self):
        super().cerrar()
        if self.documentos is not None:
            shutil.rmtree(self.documentos, ignore_errors=True)

    # The hive, through pelorin-reg.
    def registro(self, *orden):
        return self.x(self.o.reg, *orden)

    def importar(self, texto):
        ruta = self.dentro("sembrar.reg")
        with open(ruta, "w", encoding="utf-8") as archivo:
            archivo.write("Windows Registry Editor Version 5.00\n\n" + texto)
        self.registro("import", ruta)

    def sin_tipos_propios(self):
        """Nothing: PELORIN_ESCRITORIO=0 keeps the desktop's types out already."""
        return ""

    def ajustes(self, seccion):
        """The values of a settings section, as pelorin-reg query lists them."""
        salida = self.x(self.o.reg, "query", AJUSTES + "\\" + seccion, check=False)
        campos = (linea.strip().split("    ", 2) for linea in salida.splitlines() if linea.startswith("    "))
        return {c[0]: c[2] for c in campos if len(c) == 3}

    def valores(self, clave):
        if not self.x(self.o.reg, "export", "--utf8", clave, check=False):
            return None
        valores = exportado(self, clave).get(clave.split("\\", 1)[1], {})
        return {"" if nombre == "@" else nombre: valor for nombre, valor in valores.items()}

    def orden(self, verbo):
        return f'"{self.o.ayudante}" {verbo} "%1"'

    def orden_propia(self):
        return f'"{os.path.realpath(self.o.pelorin)}" "%1"'

    def documento(self, nombre, crear=True):
        ruta = os.path.join(self.documentos, nombre)
        if crear:
            with open(ruta, "w") as archivo:
                archivo.write("hola\n")
        return ruta

    # Pelorin.
    def pelorin(self, *argumentos, entorno=None, delante=()):
        """Pelorin started with argumentos, through the command delante when there is one. With
        no display, the dynamic loader lists what it loads (cargo_la_ventana)."""
        self.salida = open(self.dentro("salida.txt"), "w+")
        entorno = dict(entorno or self.entorno)
        if not self.con_pantalla:
            entorno["LD_DEBUG"] = "files"
        proceso = subprocess.Popen([*delante, self.o.pelorin, *argumentos], env=entorno,
                                   stdout=self.salida, stderr=subprocess.STDOUT)
        self.procesos.append(proceso)
        return proceso

    def texto_de_salida(self):
        self.salida.flush()
        self.salida.seek(0)
        return self.salida.read()

    def cargo_la_ventana(self):
        """Whether the last run, with no display, loaded the window module, FLTK, Xlib or Wayland's
        client library."""
        salida = self.texto_de_salida()
        return any(n in salida for n in ("pelorin-ventana", "libfltk", "libX11", "libwayland"))

    # Its window.
    def ventana(self, salvo=(), pintada=True):
        try:
            wid = esperar(lambda: self.mapeada(salvo), "the window never appeared")
        except comprobacion.Fallo as fallo:
            raise comprobacion.Fallo(f"{fallo}; {self.informe_del_arranque()}") from None
        # Let the first paint land before anything is read from the screen.
        if pintada:
            time.sleep(0.5)
        return wid

    def hay_ventana_visible(self):
        return bool(self.visibles(TITULO))

    def informe_del_arranque(self):
        """What the last pelorin and the window manager were doing, for a window that did not show."""
        pelorin = self.procesos[-1].poll() if self.procesos else None
        estado = "still running" if pelorin is None else f"exited with {pelorin}"
        ventanas = self.x("xdotool", "search", "--name", ".", check=False).split()
        estados = {}
        for w in ventanas:
            nombre = self.x("xdotool", "getwindowname", w, check=False).strip()
            mapa = re.search(r"Map State: (\S+)", self.x("xwininfo", "-id", w, check=False))
            estados[nombre] = f"{mapa.group(1) if mapa else '?'}, {self.estado(w)}"
        partes = [f"pelorin {estado}, output {self.texto_de_salida()[-1000:]!r}", f"windows: {estados}"]
        if self.con_gestor:
            with open(self.dentro("openbox.txt"), errors="replace") as registro:
                partes.append(f"openbox {'running' if self.procesos[0].poll() is None else 'gone'}, "
                              f"log {registro.read()[-1000:]!r}")
        return "; ".join(partes)

    def captura(self, wid, nombre, espera=0.3):
        return Imagen(self.capturar(nombre, espera), *self.geometria(wid), self.dibujados)

    def vista(self, wid, paso):
        return Vista(self, self.captura(wid, f"{self.nombre}-{paso}"))

    def dibujados(self, cara, textos):
        """The texts as the window draws them on the face cara (an RGB colour), each drawn on this
        case's display once."""
        nuevos = [t for t in textos if (cara, t) not in self.dibujos]
        if nuevos:
            dibujos = tinta.Imagen.dibujadas(self.x(self.o.dibujar, tinta.hexadecimal(cara), *nuevos))
            self.dibujos.update(((cara, t), d) for t, d in zip(nuevos, dibujos))
        return [self.dibujos[cara, t] for t in textos]

    def comprobar_rotulos(self, wid, pagina, paso):
        """Every caption of the page's controls is drawn whole inside its control (tinta.py). The
        focus goes to Text1 first, since the dotted frame around a focused control would count as
        ink."""
        self.pulsar(wid, *centro("Text1"))
        imagen = self.captura(wid, f"{self.nombre}-rotulos-{pagina}")
        tinta.comprobar_rotulos(imagen, rotulados(pagina), zona_del_rotulo, self.dibujados, paso)

    def lineas_visibles(self, wid, lista):
        """The whole lines a full list shows, measured, with its lines' height and its inside's
        first and last rows, which Vista reads a scrolled list by."""
        lugar = LUGAR[lista]
        imagen = self.captura(wid, f"{self.nombre}-medida-{lista}")
        paso = paso_de_linea(imagen, lugar)
        arriba_del_todo, abajo_del_todo = interior(imagen, lugar)
        visibles = (abajo_del_todo - arriba_del_todo + 1) // paso
        self.medidas[lista] = (paso, arriba_del_todo, abajo_del_todo, visibles)
        return visibles

    def elegir_linea(self, wid, lista, linea):
        self.pulsar(wid, *en_la_linea(lista, linea))

    # Its message box and its open-file dialog.
    def caja_de_mensaje(self, texto, paso):
        caja = esperar(lambda: self.visibles("Pelorin"), f"{paso}: no message box")[0]
        time.sleep(0.5)
        comprobar_mensaje(self.captura(caja, paso), texto)
        return caja

    def dialogo_de_archivo(self, paso):
        dialogo = esperar(lambda: self.visibles("Ejecutar archivo"), f"{paso}: the chooser did not open")[0]
        time.sleep(0.5)
        return dialogo

    def textos_del_dialogo(self):
        """Not read: GTK's chooser has no reader from outside."""
        return None

    def elegir_en_el_dialogo(self, dialogo, ruta):
        """The path typed into the chooser's location entry. A "/" opens the entry, but on
        "Recently Used" (where configuration mode, with no folder, starts it) the first one only
        takes the chooser back to browsing; so two, and what they left there typed over."""
        for _ in range(2):
            self.escribir(dialogo, "/")
            time.sleep(0.5)
        self.teclas(dialogo, "ctrl+a")
        self.escribir(dialogo, ruta)
        self.teclas(dialogo, "Return")
        esperar(lambda: not self.visibles("Ejecutar archivo"), "the chooser did not close")

    def cancelar_el_dialogo(self, dialogo, nombre):
        """Escape on the open-file dialog until it has gone, sent again only while it is still
        there, so none reaches the window behind it. A dialog that stays is kept on a screenshot,
        with the focused and the named shown windows: one that had returned but whose window GDK
        had not yet unmapped looked just like that."""
        for _ in range(4):
            self.teclas(dialogo, "Escape")
            try:
                esperar(lambda: not self.visibles("Ejecutar archivo"), "the chooser did not close", espera=ESPERA / 2)
                return
            except comprobacion.Fallo:
                continue
        captura = self.capturar(f"{nombre}-sin-cerrar", 0)
        foco = self.x("xdotool", "getwindowfocus", "getwindowname", check=False).strip()
        nombres = (self.x("xdotool", "getwindowname", w, check=False).strip() for w in self.visibles(".*"))
        raise comprobacion.Fallo(f"the chooser did not close: focus on {foco!r}, shown {[n for n in nombres if n]}, "
                                 f"screen {captura}")


def fuera_de_sitio(imagen, pagina):
    """(control, what was found) for each control of the page not at its place."""
    return [(c, detalle) for c in de_la_pagina(pagina) for ok, detalle in [imagen.en_su_sitio(c, LUGAR[c])] if not ok]


def pagina_visible(imagen):
    """1 or 2 by the buttons that only each page has; 0 when neither is whole."""
    una = imagen.en_su_sitio("cmdGuardarSelec", LUGAR["cmdGuardarSelec"])[0]
    dos = imagen.en_su_sitio("cmdAsociar", LUGAR["cmdAsociar"])[0]
    return 1 if una and not dos else 2 if dos and not una else 0


def zona_del_rotulo(nombre):
    """Where a control draws its caption, in the client area: a check box right of its box, a
    button inside its frame and, for "Ejecutar", left of the return arrow FLTK draws in a square
    at its right; a pixel in from the edges at least, where a focus frame lies."""
    x, y, w, h = LUGAR[nombre]
    if nombre.startswith("chk"):
        return (x + CASILLA, y + 1, w - CASILLA - 1, h - 2)
    flecha = min(h, w // 3) + 4 if nombre == "cmdExec" else 0
    return (x + 3, y + 3, w - 6 - flecha, h - 6)


# The headless output's pixels.
SALIDA = (1280, 800)


class SesionWayland(Sesion):
    """The same case under a Wayland compositor, the window a Wayland client (FLTK 1.4): sway on
    its headless backend with no Xwayland, grim for screenshots, wtype for keys, sway's own seat
    commands for the pointer and its tree for the window's place and size. An Xvfb beside it
    serves dibujar_texto alone, which draws with the same Cairo as the Wayland window does; the
    window never sees it. escala: the output's scale."""

    # sway gives the window a title bar of its own, with no close box: the close is its kill, which
    # asks the window to close as the box would.
    ACCIONES_NEGADAS = ()
    AVISO_SIN_PANTALLA = ()

    def __init__(self, opciones, nombre, gestor=True, pantalla=True, escala=1):
        super().__init__(opciones, nombre, gestor, pantalla)
        self.escala = escala
        self.pantalla_x = None
        self.puntero = None

    def cerrar(self):
        if self.puntero is not None:
            self.puntero.cerrar()
        super().cerrar()

    def arrancar_x(self, gestor=True, ppp=96, pantalla="1024x768"):
        self.xvfb, self.pantalla_x = servidor_x.arrancar_xvfb(self.ESPERA, ppp, pantalla)
        self.entorno.pop("DISPLAY", None)
        with open(self.dentro("sway.conf"), "w") as conf:
            conf.write(f"xwayland disable\noutput HEADLESS-1 resolution {SALIDA[0]}x{SALIDA[1]} scale {self.escala}\n"
                       "default_border normal 2\nfocus_follows_mouse no\n")
        entorno = dict(self.entorno, WLR_BACKENDS="headless", WLR_RENDERER="pixman", WLR_LIBINPUT_NO_DEVICES="1")
        sway = subprocess.Popen(["sway", "-c", self.dentro("sway.conf")], env=entorno,
                                stdout=open(self.dentro("sway.txt"), "w"), stderr=subprocess.STDOUT)
        self.procesos.append(sway)
        run = self.dentro("run")
        sockets = lambda: ([n for n in os.listdir(run) if re.fullmatch(r"wayland-\d+", n)],  # noqa: E731
                           [n for n in os.listdir(run) if n.startswith("sway-ipc.")])
        esperar(lambda: all(sockets()) and sway.poll() is None, "sway did not start")
        wayland, ipc = sockets()
        self.entorno.update(WAYLAND_DISPLAY=wayland[0], SWAYSOCK=os.path.join(run, ipc[0]))
        esperar(lambda: subprocess.run(["swaymsg", "-t", "get_outputs"], env=self.entorno, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL).returncode == 0, "sway does not answer")
        self.gestor = True

    def sway(self, *orden):
        return self.x("swaymsg", *orden)

    def ventanas(self):
        """sway's windows: {con_id: node}."""
        hallados = {}

        def recorrer(nodo):
            if nodo.get("pid"):
                hallados[str(nodo["id"])] = nodo
            for hijo in nodo.get("nodes", []) + nodo.get("floating_nodes", []):
                recorrer(hijo)
        recorrer(json.loads(self.x("swaymsg", "-t", "get_tree", "-r")))
        return hallados

    def visibles(self, titulo):
        return [c for c, n in self.ventanas().items() if n.get("name") == titulo and n.get("visible")]

    def mapeada(self, salvo=()):
        for con, nodo in self.ventanas().items():
            if con not in salvo and nodo.get("name") == TITULO and nodo.get("visible"):
                return con
        return None

    def geometria(self, wid):
        """The client area in the layout's logical pixels."""
        nodo = self.ventanas().get(wid)
        if nodo is None:
            raise comprobacion.Fallo(f"window {wid} is gone")
        marco, dentro = nodo["rect"], nodo["window_rect"]
        return marco["x"] + dentro["x"], marco["y"] + dentro["y"], dentro["width"], dentro["height"]

    def titulo(self, wid):
        return self.ventanas()[wid]["name"]

    def acciones_permitidas(self, wid):
        return ""

    def informe_del_arranque(self):
        pelorin = self.procesos[-1].poll() if len(self.procesos) > 1 else None
        estado = "still running" if pelorin is None else f"exited with {pelorin}"
        nombres = [n.get("name") for n in self.ventanas().values()]
        return f"pelorin {estado}, output {self.texto_de_salida()[-1000:]!r}; windows {nombres}"

    def capturar(self, nombre, espera=0.3):
        """The output as grim takes it, in its own pixels: at scale 2, twice the layout's. Named
        apart from the X11 run's of the same case."""
        os.makedirs(self.o.capturas, exist_ok=True)
        ruta = os.path.join(self.o.capturas, nombre if nombre.startswith("wayland-") else f"wayland-{nombre}") + ".png"
        time.sleep(espera)
        self.x("grim", "-t", "png", ruta)
        return ruta

    def activar(self, wid):
        # sway answers an error when the window has the focus already.
        self.x("swaymsg", f"[con_id={wid}]", "focus", check=False)

    def wtype(self, *argumentos):
        # A key sent at once is lost while FLTK binds the keyboard it was just given.
        self.x("wtype", "-s", "20", *argumentos)

    def teclas(self, wid, *teclas):
        self.activar(self.vigente(wid))
        for tecla in teclas:
            *modificadores, nombre = tecla.split("+")
            modificadores = ["ctrl" if m == "ctrl" else "shift" if m == "shift" else m for m in modificadores]
            self.wtype(*[a for m in modificadores for a in ("-M", m)], "-k", nombre,
                       *[a for m in reversed(modificadores) for a in ("-m", m)])
            time.sleep(0.3)

    def escribir(self, wid, texto, demora=30):
        self.activar(self.vigente(wid))
        self.wtype("-d", str(demora), texto)

    def pulsar(self, wid, x, y, veces=1):
        wid = self.vigente(wid)
        self.activar(wid)
        if self.puntero is None:
            self.puntero = puntero_wayland.PunteroVirtual(self.entorno)
        izquierda, arriba, _, _ = self.geometria(wid)
        ancho, alto = (lado // self.escala for lado in SALIDA)
        # The pointer enters the window first, in a move of its own, as a hand's would.
        self.puntero.mover(izquierda + x - 1, arriba + y, ancho, alto)
        time.sleep(0.05)
        self.puntero.mover(izquierda + x, arriba + y, ancho, alto)
        time.sleep(0.05)
        for _ in range(veces):
            self.puntero.pulsar()
        time.sleep(self.PAUSA_TRAS_CLIC)

    def pulsar_la_caja_de_cierre(self, wid):
        self.sway(f"[con_id={wid}]", "kill")

    def elegir_en_el_dialogo(self, dialogo, ruta):
        """The chooser put on Home (its sidebar's second place), the path typed into the location
        entry that a "/" opens there, and its Open button clicked; both places are where GTK 3's
        default theme has them. Without a folder the chooser starts on Recent, where a "/" may only
        take it back to browsing, as it got there in time or not; and Return, BackSpace, Ctrl+A or
        Ctrl+L from wtype's keyboard never reach a GTK 3 chooser under the headless sway, a bare
        GTK program's as well as this one. A chooser that stays is kept on a screenshot."""
        self.pulsar(dialogo, 57, 59)
        self.escribir(dialogo, "/")
        time.sleep(0.5)
        self.escribir(dialogo, ruta[1:])
        _, _, ancho, alto = self.geometria(dialogo)
        self.pulsar(dialogo, ancho - 52, alto - 27)
        try:
            esperar(lambda: not self.visibles("Ejecutar archivo"), "the chooser did not close")
        except comprobacion.Fallo as fallo:
            raise comprobacion.Fallo(f"{fallo}: screen {self.capturar(f'{self.nombre}-sin-cerrar', 0)}") from None

    def cancelar_el_dialogo(self, dialogo, nombre):
        """GTK's chooser closed as the compositor closes a window, which GTK answers as a cancel."""
        self.pulsar_la_caja_de_cierre(dialogo)
        esperar(lambda: not self.visibles("Ejecutar archivo"), "the chooser did not close")

    def captura(self, wid, nombre, espera=0.3):
        """The client area at scale 1, where the layout's pixels are the output's."""
        x, y, w, h = self.geometria(wid)
        return Imagen(self.capturar(nombre, espera), x * self.escala, y * self.escala, w * self.escala,
                      h * self.escala, self.dibujados)

    def dibujados(self, cara, textos):
        entorno = self.entorno
        self.entorno = dict(entorno, DISPLAY=f":{self.pantalla_x}")
        try:
            return super().dibujados(cara, textos)
        finally:
            self.entorno = entorno


def caso_wayland_tamano(o):
    """Under Wayland the window is laid out at 96 dpi and the output's scale is FLTK's: its
    logical size is the layout's at scale 1 and 2, and at 2 its buffer has twice the pixels, the
    same controls in the same places (nothing scaled twice). Ctrl++ does not zoom it."""
    vistas = {}
    for escala in (1, 2):
        with SesionWayland(o, f"wayland-tamano-{escala}", escala=escala) as e:
            e.importar(casos.tipos(e))
            proceso = e.pelorin(e.documento("informe.zzz"))
            wid = e.ventana()
            comprobar(e.titulo(wid) == TITULO, f"scale {escala}: caption {e.titulo(wid)!r}")
            cliente = tuple(e.geometria(wid)[2:])
            comprobar(cliente == cliente_a_escala(96), f"scale {escala}: logical size {cliente}, "
                      f"expected {cliente_a_escala(96)}")
            imagen = e.captura(wid, f"wayland-tamano-{escala}")
            comprobar((imagen.w, imagen.h) == tuple(escala * lado for lado in cliente),
                      f"scale {escala}: {imagen.w}x{imagen.h} pixels")
            vistas[escala] = imagen
            # FLTK 1.4's own zoom keys would rescale a window whose size is fixed.
            e.teclas(wid, "ctrl+plus", "ctrl+equal")
            time.sleep(0.5)
            cliente = tuple(e.geometria(wid)[2:])
            comprobar(cliente == cliente_a_escala(96), f"scale {escala}: {cliente} after Ctrl++")
            e.teclas(wid, "Escape")
            comprobar(e.fin(proceso) == 0, f"scale {escala}: exit status")
    # Every control's inside at scale 2 is as at scale 1 where the face is flat: List1's white,
    # the page's face, Salir's button.
    for nombre in ("List1", "ContSolapa0", "cmdSalir"):
        x, y, w, h = en_la_ventana(nombre)
        uno = vistas[1].pixel(x + 4, y + h - 4)
        dos = vistas[2].pixel(2 * (x + 4), 2 * (y + h - 4))
        comprobar(uno == dos, f"{nombre}: {dos} at scale 2, {uno} at scale 1")


def caso_wayland_eleccion(o):
    """Which display the window goes to, with a compositor listening on Wayland's default socket
    and an X server both there: WAYLAND_DISPLAY set, Wayland; only DISPLAY set, X11 (FLTK alone
    would take the socket), and GTK's chooser with it; FLTK_BACKEND=x11 beside WAYLAND_DISPLAY,
    X11."""
    filas = [("wayland", True, {}, "wayland"), ("solo-display", False, {}, "x11"),
             ("fltk-backend-x11", True, {"FLTK_BACKEND": "x11"}, "x11")]
    for nombre, con_wayland, extra, esperado in filas:
        with SesionWayland(o, f"wayland-eleccion-{nombre}") as e:
            # An X server with its manager beside the compositor, and the default socket's name
            # on the compositor's.
            xvfb, numero = servidor_x.arrancar_xvfb(e.ESPERA)
            e.procesos.append(xvfb)
            e.procesos.append(servidor_x.arrancar_openbox(numero, e.dentro("openbox"), e.dentro("openbox.txt"), e.ESPERA))
            os.symlink(e.entorno["WAYLAND_DISPLAY"], e.dentro("run", "wayland-0"))
            entorno = dict(e.entorno, DISPLAY=f":{numero}", **extra)
            if not con_wayland:
                del entorno["WAYLAND_DISPLAY"]
            proceso = e.pelorin(e.documento("a.zzz"), entorno=entorno)
            en_x11 = lambda: subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{TITULO}$"],  # noqa: E731
                                            env=entorno, capture_output=True, text=True).stdout.split()
            visto = esperar(lambda: "wayland" if e.mapeada() else "x11" if en_x11() else None,
                            f"{nombre}: the window never appeared; {e.informe_del_arranque()}")
            comprobar(visto == esperado, f"{nombre}: a {visto} window, expected {esperado}")
            # GTK's chooser goes where the window went.
            if esperado == "x11":
                wid = en_x11()[0]
                x, y = centro("cmdExaminar")
                subprocess.run(["xdotool", "mousemove", "--window", wid, str(x), str(y), "click", "1"], env=entorno,
                               check=True)
                en_x11 = lambda: subprocess.run(["xdotool", "search", "--onlyvisible", "--name",  # noqa: E731
                                                 "^Ejecutar archivo$"], env=entorno, capture_output=True,
                                                text=True).stdout.split()
                visto = esperar(lambda: "wayland" if e.visibles("Ejecutar archivo") else "x11" if en_x11() else None,
                                f"{nombre}: the chooser never appeared")
                comprobar(visto == "x11", f"{nombre}: the chooser is a {visto} window")
            proceso.kill()
            proceso.wait()


def caso_wayland_minimizar(o):
    """With "Descargar..." cleared a start minimizes the window, which under Wayland is a request
    the compositor may ignore (sway does) and the window cannot see granted: it stays shown and
    answers, a second Enter starts the program again and Esc runs the closing steps."""
    with SesionWayland(o, "wayland-minimizar") as e:
        e.importar(casos.tipos(e))
        documento = e.documento("a.pelx")
        proceso = e.pelorin(documento)
        wid = e.ventana()
        e.pulsar(wid, *centro("chkDescargar"))
        e.teclas(wid, "Return")
        comprobar(e.argumentos() == ["open", documento], f"started with {e.argumentos()}")
        os.remove(e.dentro("argv.txt"))
        comprobar(e.mapeada() == wid, "the window is no longer shown")
        e.captura(wid, "wayland-minimizar")
        e.teclas(wid, "Return")
        comprobar(e.argumentos() == ["open", documento], f"started again with {e.argumentos()}")
        e.teclas(wid, "Escape")
        comprobar(e.fin(proceso) == 0, "exit status")
        comprobar(e.opciones_guardadas() == {"CargarAuto": "0", "Descargar": "0"}, f"stored {e.opciones_guardadas()}")


def caso_wayland_enter(o):
    """Enter in the window starts the type's default program with the file."""
    with SesionWayland(o, "wayland-enter") as e:
        e.importar(casos.tipos(e))
        documento = e.documento("a.pelx")
        proceso = e.pelorin(documento)
        wid = e.ventana()
        e.teclas(wid, "Return")
        comprobar(e.argumentos() == ["open", documento], f"started with {e.argumentos()}")
        e.teclas(wid, "Escape")
        e.fin(proceso)


def escala_de_fltk14(ppp_de_xft):
    """The factor FLTK 1.4 scales every window by on X11: Xft.dpi over 96, near 1 and 2 rounded to
    them; the server's own figure plays no part."""
    factor = (ppp_de_xft or 96) / 96
    return 1 if factor < 1.1 else 2 if 1.8 < factor < 2.2 else factor


def caso_escala(o):
    """The window takes the desktop's scale. On FLTK 1.3 the window scales itself, by the X
    server's dots per inch, or Xft.dpi where the desktop sets it (the server then says 96), which
    wins over the server's: at Xft.dpi N it is drawn pixel for pixel as on a server of N dpi. On
    FLTK 1.4 it is laid out at 96 dpi and FLTK scales it by Xft.dpi alone, once. The window, its
    controls' places, the scroll bars and the lists' lines grow with it."""
    # (name, the server's dpi, Xft.dpi, the scale the window must take); a row is drawn as the
    # first row of its scale.
    filas = [("servidor-96", 96, None, 96), ("servidor-144", 144, None, 144), ("servidor-192", 192, None, 192),
             ("xft-96", 96, 96, 96), ("xft-144", 96, 144, 144), ("xft-192", 96, 192, 192),
             ("xft-96-con-servidor-192", 192, 96, 96)]
    fltk14 = o.fltk == "1.4"
    if fltk14:
        filas = [(n, s, x, round(96 * escala_de_fltk14(x))) for n, s, x, _ in filas]
    tipo = r"HKEY_CLASSES_ROOT\PelorinEscala"
    semilla = (r'[HKEY_CLASSES_ROOT\.zzesc]' '\n@="PelorinEscala"\n\n' f'[{tipo}\\shell\\open\\command]\n@="abrir %1"\n\n'
               + "".join(f'[{tipo}\\shell\\verbo{i:02}\\command]\n@="v{i} %1"\n\n' for i in range(30)))
    vistas, linea_a_96 = {}, None
    for nombre, servidor, xft, ppp in filas:
        with Sesion(o, f"escala-{nombre}", ppp=servidor, ppp_de_xft=xft) as e:
            e.importar(semilla)
            # The same path in every row, so Text1 draws the same.
            proceso = e.pelorin("/datos/informe.zzesc")
            wid = e.ventana()
            imagen = e.captura(wid, f"escala-{nombre}")
            cliente = tuple(e.geometria(wid)[2:])
            if fltk14:
                # FLTK sizes the X window at its logical size times the factor, cut to whole pixels.
                factor = escala_de_fltk14(xft)
                esperado = tuple(int(lado * factor) for lado in cliente_a_escala(96))
                lista = tuple(round(lado * factor) for lado in en_la_ventana_a_escala("List1", 96))
                barra_esperada, holgura = a_escala(BARRA * 15, 96) * factor, 1
            else:
                factor = ppp / 96
                esperado = cliente_a_escala(ppp)
                lista = en_la_ventana_a_escala("List1", ppp)
                barra_esperada, holgura = a_escala(BARRA * 15, ppp), 0
            comprobar(cliente == esperado, f"{nombre}: client area {cliente}, expected {esperado}")
            if factor != int(factor) and fltk14:
                # Cairo's edges at 1.5 fall between pixels, where the measures below read nothing
                # exact: the area is what FLTK promises there.
                e.teclas(wid, "Escape")
                comprobar(e.fin(proceso) == 0, f"{nombre}: exit status")
                continue
            # FLTK 1.4 scales the list's frame too.
            marco = round(2 * factor) if fltk14 else 2
            barra = imagen.ancho_de_la_barra(lista, marco)
            comprobar(abs(barra - barra_esperada) <= holgura, f"{nombre}: scroll bar {barra} px, expected {barra_esperada}")
            linea = imagen.alto_de_la_eleccion(lista, marco)
            if linea_a_96 is None:
                linea_a_96 = linea
            # The face's height grows with its size within a pixel; FLTK's browser adds 2 px at any scale.
            comprobar(abs(linea - 2 - (linea_a_96 - 2) * factor) <= 1 + holgura,
                      f"{nombre}: a line is {linea} px, {linea_a_96} at 96 dpi")
            if ppp not in vistas:
                vistas[ppp] = (nombre, imagen.datos)
            else:
                comprobar(imagen.datos == vistas[ppp][1], f"{nombre}: drawn otherwise than {vistas[ppp][0]}")
            e.teclas(wid, "Escape")
            comprobar(e.fin(proceso) == 0, f"{nombre}: exit status")


def caso_pestanas(o, Sesion=Sesion):
    """Tabs switch by mouse, by Ctrl+Tab anywhere, and by the arrows on the focused strip."""
    with Sesion(o, "pestanas") as e:
        e.registro("import", o.demo)
        proceso = e.pelorin(e.dentro("docs", "a.txt"))
        wid = e.ventana()
        def en_frente(esperada, paso):
            esperar(lambda: pagina_visible(e.captura(wid, f"pestanas-{paso}")) == esperada,
                    f"{paso}: page {esperada} is not in front")
        en_frente(1, "inicio")
        e.pulsar_pestana(wid, 2)
        en_frente(2, "clic-2")
        e.pulsar_pestana(wid, 1)
        en_frente(1, "clic-1")
        e.teclas(wid, "Left")
        en_frente(1, "izquierda-en-la-primera")
        e.teclas(wid, "Right")
        en_frente(2, "derecha")
        e.teclas(wid, "Left")
        en_frente(1, "izquierda")
        e.pulsar(wid, *centro("chkDescargar"))
        e.teclas(wid, "ctrl+Tab")
        en_frente(2, "ctrl-tab")
        e.teclas(wid, "ctrl+shift+Tab")
        en_frente(1, "ctrl-shift-tab")
        e.teclas(wid, "Escape")
        comprobar(e.fin(proceso) == 0, "exit status")


def caso_sin_mapa(o):
    """A window manager that never maps the window does not hold the program up: it goes on
    past the showing, so Escape sent to its unmapped window still closes it."""
    with Sesion(o, "sin-mapa", gestor=False) as e:
        mudo = subprocess.Popen([o.gestor_mudo], env=e.entorno, stdout=subprocess.PIPE, text=True)
        e.procesos.append(mudo)
        comprobar(mudo.stdout.readline().strip() == "listo", "the mute window manager did not take the screen")
        proceso = e.pelorin("/C")
        wid = esperar(lambda: (e.x("xdotool", "search", "--name", f"^{TITULO}$", check=False).split() or [None])[0],
                      "the window was never made")
        # Longer than the showing waits for the map.
        time.sleep(3)
        e.x("xdotool", "key", "--window", wid, "Escape", check=False)
        comprobar(e.fin(proceso) == 0, f"exit status; output: {e.texto_de_salida()[-2000:]!r}")


def comando(o, verbo):
    """The command of a verb of txt(): registrar_argv with the verb's name before the file."""
    return f'"{o.ayudante}" open "%1"' if verbo == "open" else f'"{o.ayudante}" {verbo} %1'


def txt(o, por_defecto="open"):
    """.txt of type PelorinPrueba.txt with the verbs open ("%1" quoted) and print (%1 bare)."""
    tipo = r"HKEY_CLASSES_ROOT\PelorinPrueba.txt"
    return (f'[HKEY_CLASSES_ROOT\\.txt]\n@="PelorinPrueba.txt"\n\n[{tipo}\\shell]\n@="{por_defecto}"\n\n'
            f'[{tipo}\\shell\\open\\command]\n@={cadena(comando(o, "open"))}\n\n'
            f'[{tipo}\\shell\\print\\command]\n@={cadena(comando(o, "print"))}\n\n')


def exportado(e, clave):
    """A key with its subkeys as pelorin-reg export writes them: {key without its root: {value name:
    text}}, @ for the default value."""
    claves, actual = {}, None
    for linea in e.registro("export", "--utf8", clave).splitlines():
        if linea.startswith("[") and linea.endswith("]"):
            actual = claves.setdefault(linea[1:-1].split("\\", 1)[1], {})
        elif actual is not None and "=" in linea:
            nombre, _, valor = linea.partition("=")
            leer = lambda t: re.sub(r"\\(.)", r"\1", t[1:-1])
            actual["@" if nombre == "@" else leer(nombre)] = leer(valor)
    return claves


def en_la_linea(lista, linea):
    """A point on the text of a list line, counted from 0."""
    x, y = primera_linea(lista)
    return x, y + linea * LINEA


def comprobar_texto(imagen, lugar, texto, nombre):
    ok, detalle = muestra_el_texto(imagen, lugar, texto)
    comprobar(ok, f"{nombre}: {detalle}")


def caso_archivo(o):
    """File mode shows what the start-up left: the path in Text1, the type's verbs in List1 with the
    remembered one selected, the stored general boxes, the first page. Enter starts that verb with
    the file (blanks and all) as one argument, and with chkDescargar clear the window ends minimized."""
    with Sesion(o, "archivo") as e:
        e.importar(txt(o) + ajustes("General", CargarAuto="1", Descargar="0")
                   + ajustes("txt", CargarAuto="0", Programa=comando(o, "print")))
        documento = e.documento("informe de prueba.txt")
        proceso = e.pelorin(documento)
        wid = e.ventana()
        imagen = e.captura(wid, "archivo")
        comprobar(pagina_visible(imagen) == 1, "page 1 is not in front")
        comprobar_texto(imagen, LUGAR["Text1"], documento, "Text1")
        comprobar(imagen.lineas_con_texto(LUGAR["List1"]) == 2, f"List1 shows {imagen.lineas_con_texto(LUGAR['List1'])} lines")
        comprobar(imagen.linea_elegida(LUGAR["List1"]) == 1, f"List1 selects line {imagen.linea_elegida(LUGAR['List1'])}")
        marcas = {c: imagen.marcada(LUGAR[c]) for c in ("chkNoMostrar", "chkDescargar", "chkExtAuto")}
        comprobar(marcas == {"chkNoMostrar": True, "chkDescargar": False, "chkExtAuto": False}, f"boxes {marcas}")
        e.teclas(wid, "Return")
        comprobar(e.argumentos() == ["print", documento], f"started with {e.argumentos()}")
        esperar(lambda: e.estado(wid) == "Iconic", f"the window is {e.estado(wid)}, not minimized")
        comprobar(proceso.poll() is None, "pelorin ended with chkDescargar clear")


def caso_gio_launch(o):
    """The packaged desktop entry takes every file the file manager opens: gio launch with two
    files starts one Pelorin, whose one window holds the first file and says there is one more;
    Enter starts the selected verb once per file, each file one argument."""
    with Sesion(o, "gio-launch") as e:
        e.importar(txt(o))
        # The entry runs "pelorin" from PATH, as the installed one does.
        programas = e.dentro("bin")
        os.makedirs(programas)
        os.symlink(os.path.realpath(o.pelorin), os.path.join(programas, "pelorin"))
        entorno = dict(e.entorno, PATH=programas + os.pathsep + e.entorno.get("PATH", ""), PELORIN_ARGV_CADA="1",
                       DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent")
        entrada = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "app", "linux",
                               "pelorin.desktop")
        documentos = [e.documento("informe de prueba.txt"), e.documento("otro.txt")]
        subprocess.run(["gio", "launch", entrada, *documentos], env=entorno, check=True, timeout=30)
        wid = e.ventana()
        # A second Pelorin, had gio started one per file, has had the time to show.
        time.sleep(1.5)
        comprobar(len(e.visibles(TITULO)) == 1, f"{len(e.visibles(TITULO))} Pelorin windows")
        imagen = e.captura(wid, "gio-launch")
        comprobar_texto(imagen, LUGAR["Text1"], f"{documentos[0]} (y 1 archivo más)", "Text1")
        comprobar(imagen.linea_elegida(LUGAR["List1"]) == 0, f"List1 selects line {imagen.linea_elegida(LUGAR['List1'])}")
        e.teclas(wid, "Return")
        esperar(lambda: not e.visibles(TITULO), "the window stayed after the starts")
        salida = e.dentro("argv.txt")
        esperar(lambda: len(arranques_hechos(salida)) == 2, f"{len(arranques_hechos(salida))} starts, not 2")
        arranques = arranques_hechos(salida)
        comprobar(arranques == [["open", d] for d in documentos], f"started {arranques}")


def caso_enter_en_boton(o, Sesion=Sesion):
    """Enter presses the push button that has the focus, as on Windows: with "Salir" focused it
    runs the closing steps and starts nothing, though a line is selected for "Ejecutar"."""
    with Sesion(o, "enter-en-boton") as e:
        e.importar(txt(o))
        proceso = e.pelorin(e.documento("informe.txt"))
        wid = e.ventana()
        # Back from the first control: chkDescargar, then "Salir".
        e.teclas(wid, "shift+Tab", "shift+Tab", "Return")
        comprobar(e.fin(proceso) == 0, "exit status")
        if os.path.exists(e.dentro("argv.txt")):
            comprobar(False, f"started {e.argumentos()}")
        comprobar(e.opciones_guardadas() == {"CargarAuto": "0", "Descargar": "1"},
                  f"stored options {e.opciones_guardadas()}")


def caso_doble_clic(o):
    """A double-click on a List1 line starts that line; with chkDescargar ticked (the default) the
    program ends and stores its options."""
    with Sesion(o, "doble-clic") as e:
        e.importar(txt(o))
        documento = e.documento("informe de prueba.txt")
        proceso = e.pelorin(documento)
        wid = e.ventana()
        e.captura(wid, "doble-clic")
        e.pulsar(wid, *en_la_linea("List1", 1), veces=2)
        comprobar(e.argumentos() == ["print", documento], f"started with {e.argumentos()}")
        comprobar(e.fin(proceso) == 0, "exit status")
        comprobar(e.opciones_guardadas() == {"CargarAuto": "0", "Descargar": "1"},
                  f"stored options {e.opciones_guardadas()}")


class Vigia:
    """Every window created on the screen while it watches, as xev reports them on the root."""

    def __init__(self, e):
        self.e = e
        self.ruta = e.dentro("xev.txt")

    def __enter__(self):
        self.salida = open(self.ruta, "w")
        self.xev = subprocess.Popen(["xev", "-root", "-event", "substructure", "-event", "property"],
                                    env=self.e.entorno, stdout=self.salida, stderr=subprocess.DEVNULL)
        # Watching once a root property change it makes itself shows up.
        def atento():
            self.e.x("xprop", "-root", "-f", "PELORIN_VIGIA", "8s", "-set", "PELORIN_VIGIA", "1")
            return "PropertyNotify" in self.texto()
        esperar(atento, "xev is not watching")
        return self

    def __exit__(self, *error):
        self.xev.kill()
        self.xev.wait()
        self.salida.close()

    def texto(self):
        with open(self.ruta) as archivo:
            return archivo.read()

    def ventanas_creadas(self):
        return self.texto().count("CreateNotify")


def listado(*carpetas, salvo=()):
    """{path: (mtime, checksum)} of every file under carpetas, but those under a path of salvo."""
    archivos = {}
    for carpeta in carpetas:
        for raiz, _, nombres in os.walk(carpeta):
            for nombre in nombres:
                ruta = os.path.join(raiz, nombre)
                if any(ruta.startswith(s + os.sep) for s in salvo):
                    continue
                with open(ruta, "rb") as archivo:
                    archivos[ruta] = (os.stat(ruta).st_mtime_ns, hashlib.sha256(archivo.read()).hexdigest())
    return archivos


# The calls that write a path, and the flags that make an open one of them.
ESCRITURAS = ("open", "openat", "creat", "mkdir", "mkdirat", "rename", "renameat", "renameat2", "unlink",
              "unlinkat", "rmdir", "truncate", "link", "linkat", "symlink", "symlinkat")
ABRIR_PARA_ESCRIBIR = ("O_WRONLY", "O_RDWR", "O_CREAT", "O_TRUNC")


def escritos(traza):
    """The paths a strace -f log shows written, created, renamed or removed, refused ones too."""
    rutas = set()
    with open(traza, errors="replace") as archivo:
        for linea in archivo:
            llamada = re.match(r"\d+\s+(\w+)\((.*)", linea)
            if not llamada or llamada.group(1) not in ESCRITURAS:
                continue
            if llamada.group(1).startswith("open") and not any(f in linea for f in ABRIR_PARA_ESCRIBIR):
                continue
            rutas.update(re.findall(r'"((?:[^"\\]|\\.)*)"', llamada.group(2)))
    return rutas


def caso_sin_escrituras(o):
    """The window, shown and with Examinar's dialog opened and cancelled, writes nothing but
    Pelorin's own files (the hive, its lock) and the GTK file chooser's settings, which that
    dialog keeps as it does for every GTK program: FLTK rewrote /etc/fltk/fltk.org/fltk.prefs
    (as root) and made ~/.fltk at every start. The case's home and configuration folder are
    compared file by file (mtime and checksum) before and after; anywhere else, what the
    program opened for writing, created, renamed or removed is read from strace, since other
    FLTK programs on the machine may rewrite /etc/fltk at any moment, and a run that is not
    root is only refused there."""
    with Sesion(o, "sin-escrituras") as e:
        e.importar(txt(o))
        documento = e.documento("informe.txt")
        # The user's own FLTK options are read, and their file left as it is.
        preferencias = e.dentro("home", ".fltk", "fltk.org", "fltk.prefs")
        os.makedirs(os.path.dirname(preferencias))
        with open(preferencias, "w") as archivo:
            archivo.write("; FLTK preferences file format 1.0\n; vendor: fltk.org\n; application: fltk\n\n[.]\n\n"
                          "[./options]\n\nShowTooltips:0\n")
        carpetas = (e.dentro("home"), e.dentro("config"))
        propias = (e.dentro("config", "pelorin"),)
        antes = listado(*carpetas, salvo=propias)
        traza = e.dentro("traza.txt")
        # LeakSanitizer cannot run under ptrace.
        entorno = dict(e.entorno, ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0")
        proceso = e.pelorin(documento, entorno=entorno,
                            delante=("strace", "-f", "-qq", "-s", "4096", "-o", traza, "-e", "trace=" + ",".join(ESCRITURAS)))
        wid = e.ventana()
        e.pulsar(wid, *centro("cmdExaminar"))
        dialogo = esperar(lambda: e.visibles("Ejecutar archivo"), "the chooser did not open")[0]
        time.sleep(0.5)
        e.cancelar_el_dialogo(dialogo, "sin-escrituras")
        e.teclas(wid, "Escape")
        comprobar(e.fin(proceso) == 0, "exit status")

        despues = listado(*carpetas, salvo=propias)
        despues.pop(e.dentro("config", "gtk-2.0", "gtkfilechooser.ini"), None)
        cambiados = sorted(r for r in set(antes) | set(despues) if antes.get(r) != despues.get(r))
        comprobar(not cambiados, f"files changed in the case's folders: {cambiados}")
        fuera = sorted(r for r in escritos(traza) if not r.startswith((e.carpeta + os.sep, "/dev/")))
        comprobar(not fuera, f"written outside the case's folders: {fuera}")


def caso_guardar(o):
    """A choice stored through the window ("Guardar Selección" with chkExtAuto ticked) starts at the
    next run with that run's file, before any window exists: none is ever created."""
    with Sesion(o, "guardar") as e:
        e.importar(txt(o))
        proceso = e.pelorin(e.documento("primero.txt"))
        wid = e.ventana()
        e.pulsar(wid, *en_la_linea("List1", 1))
        e.pulsar(wid, *centro("chkExtAuto"))
        e.pulsar(wid, *centro("cmdGuardarSelec"))
        e.captura(wid, "guardar")
        guardado = e.ajustes("txt")
        comprobar(guardado == {"CargarAuto": "1", "Programa": comando(o, "print")}, f"stored {guardado}")
        e.teclas(wid, "Escape")
        comprobar(e.fin(proceso) == 0, "exit status")

        segundo = e.documento("segundo de prueba.txt")
        with Vigia(e) as vigia:
            proceso = e.pelorin(segundo)
            comprobar(e.fin(proceso) == 0, f"auto-run exit status; output: {e.texto_de_salida()!r}")
            comprobar(e.argumentos() == ["print", segundo], f"started with {e.argumentos()}")
            comprobar(vigia.ventanas_creadas() == 0, f"{vigia.ventanas_creadas()} windows were created")


def caso_elegir(o):
    """The package's second entry, "Pelorin: elegir programa", installed beside pelorin.desktop
    as the package installs them: gio offers it for a file of no other type, and gio launch of it
    shows the chooser over an auto-run choice, the remembered program selected (not the type's
    default) and its box ticked, starting and storing nothing; Enter starts the remembered
    program. gio launch of pelorin.desktop still auto-runs it, the choice as it was."""
    with Sesion(o, "elegir") as e:
        aplicaciones = e.dentro("home", ".local", "share", "applications")
        os.makedirs(aplicaciones)
        for entrada in ("pelorin.desktop", "pelorin.elegir.desktop"):
            shutil.copy(os.path.join(FUENTES, "app", "linux", entrada), aplicaciones)
        e.x("update-desktop-database", aplicaciones)
        # The entries name the programs by name: the build's, link included, come first.
        e.entorno["PATH"] = os.path.dirname(o.pelorin) + os.pathsep + e.entorno["PATH"]
        mime = e.x("gio", "mime", "application/octet-stream")
        registradas = mime.split("Registered applications:")[-1].split("Recommended")[0].split()
        comprobar("pelorin.elegir.desktop" in registradas, f"gio does not offer the entry: {mime!r}")

        recordado = {"CargarAuto": "1", "Programa": e.orden("print")}
        e.importar(casos.tipos(e) + ajustes("pelx", **recordado))
        documento = e.documento("elegir uno.pelx")
        e.x("gio", "launch", os.path.join(aplicaciones, "pelorin.elegir.desktop"), documento)
        wid = e.ventana()
        e.ver(wid, "elegir", pestana=1, text1=documento, lineas={"List1": casos.programas(e)},
              eleccion={"List1": 1}, marcas={"chkExtAuto": True})
        e.capturar("elegir")
        comprobar(not e.iniciado(), "the auto-run started its program")
        comprobar(e.ajustes("pelx") == recordado, f"the choice changed: {e.ajustes('pelx')}")
        e.teclas(wid, "Return")
        comprobar(e.argumentos() == ["print", documento], f"Enter started {e.argumentos()}")
        esperar(lambda: not e.hay_ventana_visible(), "the window stayed")
        comprobar(e.ajustes("pelx") == recordado, f"the choice changed: {e.ajustes('pelx')}")

        os.remove(e.dentro("argv.txt"))
        otro = e.documento("otro.pelx")
        e.x("gio", "launch", os.path.join(aplicaciones, "pelorin.desktop"), otro)
        comprobar(e.argumentos() == ["print", otro], f"the auto-run started {e.argumentos()}")
        comprobar(not e.hay_ventana_visible(), "the auto-run showed the window")


def comprobar_mensaje(imagen, texto):
    """A message box holds one line of text, nothing left of it (no icon), and one button under it."""
    filas = [f for f in range(imagen.h) if imagen.tinta(0, f, imagen.w, 1) is not None]
    bandas = []
    for f in filas:
        if bandas and f <= bandas[-1][1] + 3:
            bandas[-1][1] = f
        else:
            bandas.append([f, f])
    comprobar(len(bandas) == 2, f"{len(bandas)} bands of ink, expected the text and the button")
    arriba, abajo = bandas
    izquierda, _, derecha, _ = imagen.tinta(0, arriba[0], imagen.w, arriba[1] - arriba[0] + 1)
    esperado = imagen.dibujar(imagen.fondo, [texto])[0].ancho_de_tinta()
    comprobar(derecha - izquierda + 1 == esperado, f"the text is {derecha - izquierda + 1} px wide, {texto!r} is {esperado} px")
    comprobar(imagen.tinta(0, 0, izquierda, imagen.h) is None, "something is drawn left of the text")
    columnas = [c for c in range(imagen.w) if imagen.tinta(c, abajo[0], 1, abajo[1] - abajo[0] + 1) is not None]
    botones = 1 + sum(1 for a, b in zip(columnas, columnas[1:]) if b - a > 8)
    comprobar(botones == 1, f"{botones} buttons")


def caso_programa_abierto(o):
    """A program started by an earlier run and still open does not make the next run a second
    instance: its boxes come from the store and it stores them when it closes."""
    with Sesion(o, "programa-abierto") as e:
        pid = e.dentro("sigue.pid")
        sigue = f"/bin/sh -c 'echo $$ > {pid}; exec sleep 30'"
        e.importar(txt(o, por_defecto="sigue") +
                   f"[HKEY_CLASSES_ROOT\\PelorinPrueba.txt\\shell\\sigue\\command]\n@={cadena(sigue)}\n\n")
        primera = e.pelorin(e.documento("primero.txt"))
        e.teclas(e.ventana(), "Return")
        comprobar(e.fin(primera) == 0, "exit status of the first run")
        abierto = int(esperar(lambda: os.path.exists(pid) and open(pid).read().strip(), "the program did not start"))
        try:
            segunda = e.pelorin(e.documento("segundo.txt"))
            wid = e.ventana()
            imagen = e.captura(wid, "programa-abierto")
            marcas = {c: imagen.marcada(LUGAR[c]) for c in ("chkNoMostrar", "chkDescargar")}
            comprobar(marcas == {"chkNoMostrar": False, "chkDescargar": True}, f"boxes {marcas}")
            e.pulsar(wid, *centro("chkDescargar"))
            e.teclas(wid, "Escape")
            comprobar(e.fin(segunda) == 0, "exit status of the second run")
            os.kill(abierto, 0)
            comprobar(e.opciones_guardadas() == {"CargarAuto": "0", "Descargar": "0"},
                      f"stored options {e.opciones_guardadas()}")
        finally:
            try:
                os.kill(abierto, signal.SIGKILL)
            except ProcessLookupError:
                pass


def catalogo_cargado(e, wid, nombre, lineas):
    """The capture of tab 2 once the catalog has loaded: Text1 back from the status text, the lines shown."""
    def cargado():
        imagen = e.captura(wid, nombre)
        listo = (pagina_visible(imagen) == 2 and muestra_el_texto(imagen, LUGAR["Text1"], "Modo de Configuración")[0]
                 and imagen.lineas_con_texto(LUGAR["List2"]) == lineas)
        return imagen if listo else None
    return esperar(cargado, "the catalog did not load")


def botones(imagen):
    return {b: imagen.habilitado(LUGAR[b]) for b in ("cmdAsociar", "cmdDesasociar")}


def caso_asociar(o):
    """Asociar writes the own verb, quoted, and makes it the type's default; Desasociar removes it
    and leaves "open" as the default, whatever it was before."""
    with Sesion(o, "asociar") as e:
        e.importar(casos.ASOCIADO + txt(o, por_defecto="print"))
        proceso = e.pelorin("/C")
        wid = e.ventana()
        catalogo_cargado(e, wid, "asociar", 2)
        shell = r"PelorinPrueba.txt\shell"
        propio = shell + r"\Ejecutar_con_Pelorin"
        e.pulsar(wid, *en_la_linea("List2", 1))
        e.pulsar(wid, *centro("cmdAsociar"))
        claves = exportado(e, "HKEY_CLASSES_ROOT\\" + shell)
        esperado = {"@": f'"{os.path.realpath(o.pelorin)}" "%1"'}
        comprobar(claves[shell].get("@") == "Ejecutar_con_Pelorin",
                  f"default verb after Asociar: {claves}")
        comprobar(claves.get(propio) == {"@": "Ejecutar con Pelorin"}, f"own verb {claves.get(propio)}")
        orden = claves.get(propio + r"\command")
        comprobar(orden == esperado, f"own command {orden}")
        # The buttons follow the next choice of a line.
        e.pulsar(wid, *en_la_linea("List2", 0))
        e.pulsar(wid, *en_la_linea("List2", 1))
        imagen = e.captura(wid, "asociar-asociado")
        comprobar(botones(imagen) == {"cmdAsociar": False, "cmdDesasociar": True}, f"associated: {botones(imagen)}")
        e.pulsar(wid, *centro("cmdDesasociar"))
        claves = exportado(e, "HKEY_CLASSES_ROOT\\" + shell)
        comprobar(claves[shell].get("@") == "open",
                  f"default verb after Desasociar: {claves}")
        comprobar(propio not in claves and propio + r"\command" not in claves, f"own verb left: {claves}")
        e.teclas(wid, "Escape")
        comprobar(e.fin(proceso) == 0, "exit status")


def paso_de_linea(imagen, lugar):
    """The height of a list's lines: the period of its rows' ink, the selected line's band left
    out, which the lines' text repeats from line to line whatever each line says."""
    x, y, w, h = lugar
    perfil = [0 if imagen.pixel(x + 3, f) == SELECCION else
              sum(1 for c in range(x + 3, x + w - 20) if imagen.tinta(c, f, 1, 1)) for f in range(y + 2, y + h - 2)]
    parecido = {p: sum(a * b for a, b in zip(perfil, perfil[p:])) for p in range(8, 25)}
    return max(parecido, key=parecido.get)


def interior(imagen, lugar):
    """The first and last rows of a list's inside, in its own rows: white or the selection at the
    left edge of the lines, beside the text, above a horizontal scroll bar."""
    x, y, w, h = lugar
    dentro = [f - y for f in range(y, y + h) if imagen.pixel(x + 3, f) in ((255, 255, 255), SELECCION)]
    return dentro[0], next((a for a, b in zip(dentro, dentro[1:]) if b != a + 1), dentro[-1])


def banda_elegida(imagen, lugar):
    """The middle and the last row of the selected line's band, in the list's own rows, or None.
    The middle, since the focus box covers a row of the band at its top and at its bottom."""
    x, y, w, h = lugar
    filas = [f - y for f in range(y, y + h) if imagen.pixel(x + 4, f) == SELECCION]
    return ((filas[0] + filas[-1]) / 2, filas[-1]) if filas else None


def caso_cargando(o):
    """A big catalog loads in a window already painted: every capture until the load ends shows
    tab 2 drawn, with the status text in Text1 over an empty List2; then the lines are there and
    both association buttons are enabled. (The controls are disabled only after the last paint
    before the load, so no capture shows them greyed.)"""
    with Sesion(o, "cargando") as e:
        e.importar("".join(f"[HKEY_CLASSES_ROOT\\.e{i}]\n" + (f'@="tipo{i}"\n' if i % 2 == 0 else "") + "\n"
                           for i in range(40000)))
        proceso = e.pelorin("/C")
        wid = e.ventana(pintada=False)
        def cargado():
            imagen = e.captura(wid, "cargando-ahora")
            comprobar(pagina_visible(imagen) == 2, "the window is not painted while the catalog loads")
            if muestra_el_texto(imagen, LUGAR["Text1"], "Modo de Configuración")[0]:
                return True
            comprobar_texto(imagen, LUGAR["Text1"], "Cargando las extensiones, un momento...", "while loading")
            comprobar(imagen.lineas_con_texto(LUGAR["List2"]) == 0, "List2 shows lines while loading")
            os.replace(os.path.join(o.capturas, "cargando-ahora.png"), os.path.join(o.capturas, "cargando.png"))
            return False
        esperar(cargado, "the catalog did not load")
        imagen = catalogo_cargado(e, wid, "cargando-cargado", 10)
        comprobar(botones(imagen) == {"cmdAsociar": True, "cmdDesasociar": True}, f"after the load {botones(imagen)}")
        e.teclas(wid, "Escape")
        comprobar(e.fin(proceso) == 0, "exit status")

def caso_nombres(o):
    """The desktop's programs are listed by their names in the user's language, two of one name
    both shown, and type-ahead reaches one by its name: "vis" selects Visor de notas, whose id
    (zz-visor) no letter of it starts, and Enter starts it. The type's default stays selected."""
    with Sesion(o, "nombres") as e:
        datos, config = e.dentro("datos"), e.dentro("config-sistema")
        os.makedirs(os.path.join(datos, "mime"))
        os.makedirs(os.path.join(datos, "applications"))
        os.makedirs(config)
        with open(os.path.join(datos, "mime", "globs2"), "w") as archivo:
            archivo.write("50:text/x-pelnom:*.pelnom\n")
        entradas = {"a.editor": "Name=Editor", "b.editor": "Name=Editor", "sin-nombre": "",
                    "zz-visor": "Name=Visor\nName[es]=Visor de notas"}
        for id_, nombre in entradas.items():
            with open(os.path.join(datos, "applications", id_ + ".desktop"), "w", encoding="utf-8") as archivo:
                archivo.write(f"[Desktop Entry]\nType=Application\n{nombre}\n"
                              f'Exec="{o.ayudante}" {id_} %f\nMimeType=text/x-pelnom;\n')
        with open(e.dentro("config", "mimeapps.list"), "w") as archivo:
            archivo.write("[Default Applications]\ntext/x-pelnom=b.editor.desktop;\n")
        entorno = {k: v for k, v in e.entorno.items() if k not in ("PELORIN_ESCRITORIO", "LC_ALL", "LC_MESSAGES")}
        entorno.update(XDG_DATA_DIRS=datos, XDG_CONFIG_DIRS=config, LANG="es_ES.UTF-8")
        documento = e.documento("notas de hoy.pelnom")
        proceso = e.pelorin(documento, entorno=entorno)
        wid = e.ventana()
        imagen = e.captura(wid, "nombres")
        comprobar(imagen.lineas_con_texto(LUGAR["List1"]) == 4, f"List1 shows {imagen.lineas_con_texto(LUGAR['List1'])} lines")
        comprobar(imagen.linea_elegida(LUGAR["List1"]) == 1, f"List1 selects line {imagen.linea_elegida(LUGAR['List1'])}")
        e.pulsar(wid, *en_la_linea("List1", 0))
        e.teclas_de_lista(wid, "vis")
        esperar(lambda: e.captura(wid, "nombres-visor").linea_elegida(LUGAR["List1"]) == 3,
                "type-ahead did not reach Visor de notas")
        e.teclas(wid, "Return")
        comprobar(e.argumentos() == ["zz-visor", documento], f"started with {e.argumentos()}")
        comprobar(e.fin(proceso) == 0, "exit status")


# The cases both builds run (casos.py), then this build's own.
CASOS = {
    **casos.comunes(Sesion),
    # Under Wayland (FLTK 1.4), what can differ from X11.
    "wayland_tamano": caso_wayland_tamano,
    "wayland_enter": caso_wayland_enter,
    "wayland_eleccion": caso_wayland_eleccion,
    "wayland_minimizar": caso_wayland_minimizar,
    "wayland_cierre": lambda o: casos.cierre(SesionWayland, o),
    "wayland_enter_en_boton": lambda o: caso_enter_en_boton(o, SesionWayland),
    "wayland_distribucion": lambda o: casos.distribucion(SesionWayland, o),
    "wayland_teclado": lambda o: casos.teclado(SesionWayland, o),
    "wayland_pestanas": lambda o: caso_pestanas(o, SesionWayland),
    "wayland_examinar_cancelar": lambda o: casos.examinar(SesionWayland, o, accion="cancelar"),
    "wayland_examinar_elegir": lambda o: casos.examinar(SesionWayland, o, accion="elegir"),
    "examinar_cancelar": lambda o: casos.examinar(Sesion, o, accion="cancelar"),
    "examinar_elegir": lambda o: casos.examinar(Sesion, o, accion="elegir"),
    "archivo": caso_archivo,
    "gio_launch": caso_gio_launch,
    "asociar": caso_asociar,
    "cargando": caso_cargando,
    "doble_clic": caso_doble_clic,
    "elegir": caso_elegir,
    "enter_en_boton": caso_enter_en_boton,
    "escala": caso_escala,
    "guardar": caso_guardar,
    "nombres": caso_nombres,
    "pestanas": caso_pestanas,
    "programa_abierto": caso_programa_abierto,
    "sin_escrituras": caso_sin_escrituras,
    "sin_mapa": caso_sin_mapa,
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("caso", choices=sorted(CASOS))
    parser.add_argument("--pelorin", required=True)
    parser.add_argument("--reg", required=True)
    parser.add_argument("--demo", required=True)
    parser.add_argument("--ayudante", required=True)
    parser.add_argument("--capturas", required=True)
    parser.add_argument("--gestor-mudo", required=True)
    parser.add_argument("--dibujar", required=True)
    parser.add_argument("--fltk", default="1.3", choices=("1.3", "1.4"))
    opciones = parser.parse_args()
    return comprobacion.informar(opciones.caso, lambda: CASOS[opciones.caso](opciones))


if __name__ == "__main__":
    sys.exit(main())
