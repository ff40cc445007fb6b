#!/usr/bin/env python3
"""Pelorin.exe under Wine, on Xvfb -dpi 96 with openbox, driven with xdotool.

Usage: ventana_gui.py prefijo --base DIR
       ventana_gui.py CASE --base DIR --pelorin EXE --espia EXE --argv EXE --capturas DIR
       ventana_gui.py paquete --base DIR --zip ZIP --espia EXE --argv EXE --capturas DIR

The cases the Linux build runs too are in ../comun/casos.py; here are this build's driver (how
Pelorin.exe starts, its registry through Wine's reg, its window read by the spy) and the cases
only this build has. "prefijo" makes the Wine prefix every case starts from (once per run; kept
while it is whole). Each case then gets its own X server, window manager and copy of that prefix,
so the cases run in parallel. The window is read from outside by espiar_ventana.exe (places,
texts, states, focus, other windows of the process); the screen by screenshots. At 96 dpi a pixel
is 15 twips.
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "comun"))
import casos  # noqa: E402
import comprobacion  # noqa: E402
import sesion  # noqa: E402
import tinta  # noqa: E402
import vista  # noqa: E402
from archivo_reg import AJUSTES, ajustes, cadena  # noqa: E402
from comprobacion import Fallo, comprobar  # noqa: E402
from disposicion import (DISPOSICION, PANELES, centro, de_la_pagina, en_la_ventana, en_pixeles,  # noqa: E402
                         primera_linea, rotulados)
from prefijo_wine import copiar_prefijo, hacer_prefijo, parar  # noqa: E402
from tinta import Imagen, hexadecimal  # noqa: E402

ESPERA = 30.0
TIPOS = {"Text1": "Edit", "TabStrip1": "SysTabControl32", "List1": "ListBox", "List2": "ListBox"}
# The window names each control 100 + its tab index.
ID = {nombre: 100 + datos[0] for nombre, datos in DISPOSICION.items()}
NOMBRE = {i: nombre for nombre, i in ID.items()}
# A check box's caption starts this far right of its left edge, past the box.
CASILLA = 15


def ruta_windows(ruta):
    """Wine shows the Unix root as drive Z:."""
    return "Z:" + ruta.replace("/", "\\")


def esperar(condicion, mensaje, espera=ESPERA):
    return comprobacion.esperar(condicion, mensaje, espera, paso=0.3)


class Ventana:
    """One window "Pelorin 1.0" as espiar_ventana.exe read it."""

    def __init__(self, datos):
        self.datos = datos
        self.controles = {NOMBRE.get(c["id"], c["id"]): c for c in datos["controles"]}

    def __getitem__(self, nombre):
        return self.controles[nombre]

    def __getattr__(self, clave):
        try:
            return self.datos[clave]
        except KeyError:
            raise AttributeError(clave) from None

    def foco_nombre(self):
        return NOMBRE.get(self.foco)

    def textos_de_otras(self):
        return [(v["clase"], v["titulo"], v["textos"]) for v in self.ventanas]


class Vista(vista.Vista):
    """The window as espiar_ventana.exe reads it from the window itself: every state there is,
    on both pages."""

    def __init__(self, ventana):
        self.v = ventana

    def control(self, que, controles, campo, convertir=lambda x: x):
        vistos = {c: convertir(self.v[c][campo]) for c in controles}
        return vista.distintos(que, vistos, dict(controles))

    def leer_titulo(self, titulo, _):
        return vista.distintos("caption", self.v.titulo, titulo)

    def leer_cliente(self, tamano, _):
        return vista.distintos("client area", tuple(self.v.cliente[2:]), tuple(tamano))

    def leer_exterior(self, tamano, _):
        return vista.distintos("window", tuple(self.v.exterior[2:]), tamano)

    def leer_minimizada(self, minimizada, _):
        return vista.distintos("minimized", self.v.minimizada, minimizada)

    def leer_pestana(self, pestana, _):
        visto = (self.v["TabStrip1"]["pestana"], self.v["ContSolapa0"]["visible"], self.v["ContSolapa1"]["visible"])
        return vista.distintos("tab, page 1 and 2 shown", visto, (pestana, pestana == 1, pestana == 2))

    def leer_pestanas(self, cuantas, _):
        return vista.distintos("tabs", self.v["TabStrip1"]["pestanas"], cuantas)

    def leer_text1(self, texto, _):
        return vista.distintos("Text1", self.v["Text1"]["texto"], texto)

    def leer_archivo(self, ruta, _):
        """Windows' file names ignore case, and the dialog may give a path in its own."""
        return vista.distintos("Text1", self.v["Text1"]["texto"].lower(), ruta.lower())

    def leer_lineas(self, listas, _):
        return self.control("lines", listas, "lineas")

    def leer_cuantas(self, listas, _):
        return self.control("lines held", listas, "lineas", len)

    def leer_eleccion(self, listas, _):
        return self.control("selected line", listas, "seleccion", lambda i: None if i < 0 else i)

    def leer_arriba(self, listas, _):
        return self.control("first line shown", listas, "arriba")

    def leer_marcas(self, casillas, _):
        return self.control("boxes", casillas, "marca", bool)

    def leer_habilitados(self, controles, _):
        return self.control("enabled", controles, "habilitado")

    def leer_visibles(self, controles, _):
        return self.control("shown", controles, "visible")

    def leer_foco(self, control, _):
        return vista.distintos("focus on", self.v.foco_nombre(), control)

    def leer_sitios(self, pagina, _):
        """The place, the parent, the caption and the kind of each of the page's controls, and of
        the panels."""
        diferencias = []
        for nombre in [*de_la_pagina(pagina), *PANELES]:
            _, padre, *_, texto = DISPOSICION[nombre]
            c = self.v[nombre]
            if c["rect"] != en_pixeles(nombre):
                diferencias.append(f"{nombre} at {c['rect']}, expected {en_pixeles(nombre)}")
            if c["padre"] != (ID[padre] if padre else 0):
                diferencias.append(f"{nombre} in {c['padre']}, expected {padre}")
            if texto is not None and c["texto"] != texto:
                diferencias.append(f"{nombre} reads {c['texto']!r}")
            clase = TIPOS.get(nombre, "Button" if nombre.startswith(("cmd", "chk")) else None)
            if clase and c["clase"] != clase:
                diferencias.append(f"{nombre} is a {c['clase']}")
        return diferencias

    def leer_otras(self, titulos, _):
        return vista.distintos("other windows", sorted(t for _, t, _ in self.v.textos_de_otras()), sorted(titulos))

    def lineas_de(self, lista):
        return self.v[lista]["lineas"]

    def tamano_exterior(self):
        return tuple(self.v.exterior[2:])


class Sesion(sesion.Sesion):
    """An X server with openbox and a private copy of the Wine prefix, for one case."""

    ESPERA = ESPERA
    PASO = 0.3
    # Past Wine's double-click time.
    PAUSA_TRAS_CLIC = 0.7
    PESTANA = {1: (6 + 60, 34 + 10), 2: (6 + 190, 34 + 10)}
    CLASES = r"HKEY_LOCAL_MACHINE\Software\Classes"
    # Wine says why it cannot show a window, in its own words.
    AVISO_SIN_PANTALLA = ()
    # Sizable, so that a border drag reaches the size lock (platform/win32ui/vista_win32.cpp).
    ACCIONES_NEGADAS = ()

    def __init__(self, opciones, nombre, gestor=True, pantalla=True):
        super().__init__(opciones, nombre, gestor, pantalla)
        self.entorno = None
        self.dialogo = None

    def preparar(self):
        # Beside the base prefix: hard links need the same file system.
        self.carpeta = tempfile.mkdtemp(prefix=f"caso-{self.nombre}-", dir=os.path.dirname(os.path.abspath(self.o.base)))
        self.prefijo = self.dentro("wine")
        self.entorno = copiar_prefijo(self.o.base, self.prefijo)
        os.makedirs(self.dentro("docs"))
        self.entorno["PELORIN_ARGV_SALIDA"] = ruta_windows(self.dentro("argv.txt"))
        if self.con_pantalla:
            self.arrancar_x(self.con_gestor)

    def cerrar(self):
        if self.entorno is not None:
            parar(self.entorno)
        super().cerrar()

    # The registry of the case's prefix.
    def importar(self, texto):
        """A text the ANSI code page holds as a REGEDIT4 file, any other as a Unicode one."""
        ruta = self.dentro("sembrar.reg")
        try:
            datos = ("REGEDIT4\r\n\r\n" + texto.replace("\n", "\r\n") + "\r\n").encode("cp1252")
        except UnicodeEncodeError:
            datos = ("\ufeffWindows Registry Editor Version 5.00\r\n\r\n" + texto.replace("\n", "\r\n")
                     + "\r\n").encode("utf-16-le")
        with open(ruta, "wb") as archivo:
            archivo.write(datos)
        self.x("wine", "reg", "import", ruta_windows(ruta))

    def exportar(self, clave, nombre):
        """The key and its subkeys as Wine's regedit exports them (a Unicode .reg file): its path
        and its text. Wine's reg query prints in the console's code page, which loses names."""
        ruta = self.dentro(nombre)
        self.x("wine", "regedit", "/e", ruta_windows(ruta), clave)
        with open(ruta, "rb") as archivo:
            return ruta, archivo.read().decode("utf-16")

    def importar_con_regedit(self, ruta):
        self.x("wine", "regedit", "/s", ruta_windows(ruta))

    def sin_tipos_propios(self):
        """The .reg text that deletes every extension Wine's prefix registers."""
        claves = self.x("wine", "reg", "query", "HKEY_CLASSES_ROOT").splitlines()
        return "".join(f"[-{c.strip()}]\n\n" for c in claves if c.strip().upper().startswith("HKEY_CLASSES_ROOT\\."))

    def consultar(self, clave):
        """The REG_SZ values of a key; {} when it is missing."""
        salida = self.x("wine", "reg", "query", clave, check=False)
        valores = {}
        for linea in salida.splitlines():
            nombre, tipo, valor = (linea.strip().split("    ") + ["", "", ""])[:3]
            if tipo == "REG_SZ":
                valores[nombre] = valor
        return valores

    def valores(self, clave):
        if subprocess.run(["wine", "reg", "query", clave], env=self.entorno, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode != 0:
            return None
        return {"" if nombre == "(Default)" else nombre: valor for nombre, valor in self.consultar(clave).items()}

    def ajustes(self, seccion):
        return self.consultar(AJUSTES + "\\" + seccion)

    def orden(self, verbo):
        return f'"{ruta_windows(self.o.argv)}" {verbo} "%1"'

    def orden_propia(self):
        return f'"{ruta_windows(self.o.pelorin)}" "%1"'

    def documento(self, nombre, crear=True):
        ruta = self.dentro("docs", nombre)
        if crear:
            open(ruta, "w").close()
        return ruta_windows(ruta)

    # Pelorin and its window.
    def pelorin(self, *argumentos, entorno=None, programa=None):
        errores = open(self.dentro("errores.txt"), "ab")
        proceso = subprocess.Popen(["wine", programa or self.o.pelorin, *argumentos],
                                   env=dict(entorno or self.entorno, WINEDEBUG="err+all"),
                                   stdout=subprocess.DEVNULL, stderr=errores)
        errores.close()
        self.procesos.append(proceso)
        return proceso

    def texto_de_salida(self):
        with open(self.dentro("errores.txt"), errors="replace") as archivo:
            return archivo.read()

    def cargo_la_ventana(self):
        """None: the window is part of Pelorin.exe."""
        return None

    def terminar_la_sesion(self):
        subprocess.run(["wineboot", "--end-session"], env=self.entorno, check=True)

    def espiar(self):
        """Every window "Pelorin 1.0" there is now."""
        return [Ventana(v) for v in json.loads(self.x("wine", self.o.espia, check=False) or "[]")]

    def una(self, condicion=lambda v: True, mensaje="no such window"):
        """The one window there is once condicion holds for it."""
        def lista():
            ventanas = self.espiar()
            return ventanas[0] if len(ventanas) == 1 and condicion(ventanas[0]) else None
        return esperar(lista, mensaje)

    def mostrada(self, condicion=lambda v: True, mensaje="the window was never shown"):
        """The window once it is shown and active, with a control that takes the keys."""
        return self.una(lambda v: v.visible and not v.minimizada and v.foco and condicion(v), mensaje)

    def leida(self, wid):
        """The spy's reading of the window in X window wid: the one window there is, or the one
        Wine shows in wid."""
        ventanas = self.espiar()
        if len(ventanas) != 1:
            ventanas = [v for v in ventanas if v.x11 == int(wid)]
        if len(ventanas) != 1:
            raise Fallo(f"no window of Pelorin's in {wid}")
        return ventanas[0]

    def vista(self, wid, paso):
        return Vista(self.leida(wid))

    def wid(self, salvo=()):
        """The X window of the client area, but those of salvo, once it stays the same for a
        moment: while Wine's desktop starts, Wine may still replace it."""
        anterior = None
        def estable():
            nonlocal anterior
            actual = self.mapeada(salvo)
            if actual is None or actual != anterior:
                anterior = actual
                time.sleep(0.3)
                return None
            return actual
        return esperar(estable, "the window was never mapped")

    def ventana(self, salvo=()):
        """The window once it is shown and active, with a control that takes the keys."""
        wid = self.wid(salvo)
        def lista():
            try:
                v = self.leida(wid)
            except Fallo:
                return False
            return v.visible and not v.minimizada and v.foco
        esperar(lista, "the window was never shown")
        return wid

    def hay_ventana_visible(self):
        return any(v.visible for v in self.espiar())

    def vigente(self, wid):
        """wid while it is shown; else the main window found again by its title."""
        return wid if "IsViewable" in self.x("xwininfo", "-id", wid, check=False) else self.wid()

    def captura(self, wid, nombre):
        return Imagen.de_la_captura(self.capturar(nombre, 0.4), *self.geometria(wid))

    def dibujados(self, cara, textos):
        """The texts as the window draws a caption, on the face cara (an RGB colour)."""
        return Imagen.dibujadas(self.x("wine", self.o.espia, "--dibujar", hexadecimal(cara), *textos))

    def comprobar_rotulos(self, wid, pagina, paso):
        """Every caption of the page's controls is drawn whole inside its control (tinta.py). The
        focus goes to Text1 first, since the dotted frame around a focused caption would count as
        its ink."""
        self.pulsar(wid, *centro("Text1"))
        imagen = self.captura(wid, f"{self.nombre}-rotulos-{pagina}")
        tinta.comprobar_rotulos(imagen, rotulados(pagina), zona_del_rotulo, self.dibujados, paso)

    def lineas_visibles(self, wid, lista):
        return self.leida(wid)[lista]["visibles"]

    def elegir_linea(self, wid, lista, linea):
        """A click on the first line, then Down: the list box's lines are as high as its font."""
        self.pulsar(wid, *primera_linea(lista))
        self.teclas(wid, *["Down"] * linea)

    # Its message box and its open-file dialog, read by the spy as its process's other windows.
    def caja_de_mensaje(self, texto, paso):
        v = self.una(lambda v: v.ventanas, f"{paso}: no message box")
        self.capturar(paso, 0.4)
        comprobar(v.textos_de_otras() == [("#32770", "Pelorin", ["OK", texto])], f"{paso}: {v.textos_de_otras()}")
        return self.visible("Pelorin")

    def dialogo_de_archivo(self, paso):
        v = self.una(lambda v: any(t == "Ejecutar archivo" for _, t, _ in v.textos_de_otras()), f"{paso}: no dialog")
        self.dialogo = [textos for _, t, textos in v.textos_de_otras() if t == "Ejecutar archivo"][0]
        return self.visible("Ejecutar archivo")

    def textos_del_dialogo(self):
        return self.dialogo

    def elegir_en_el_dialogo(self, dialogo, ruta):
        self.escribir(dialogo, ruta)
        self.teclas(dialogo, "Return")
        self.una(lambda v: not v.ventanas, "the dialog stayed")

    def cancelar_el_dialogo(self, dialogo, paso):
        self.teclas(dialogo, "Escape")
        self.una(lambda v: not v.ventanas, f"{paso}: the dialog stayed")


def zona_del_rotulo(nombre):
    """Where a control draws its caption, in the client area: a check box right of its box, a
    button inside its border."""
    x, y, w, h = en_la_ventana(nombre)
    return (x + CASILLA, y, w - CASILLA, h) if nombre.startswith("chk") else (x + 2, y + 2, w - 4, h - 4)


def caso_tabulador(o):
    """Tab and Shift+Tab follow the tab order over the visible page; Ctrl+Tab changes the page."""
    pagina_1 = ["chkNoMostrar", "Text1", "cmdExaminar", "TabStrip1", "cmdGuardarSelec", "chkExtAuto", "List1",
                "cmdExec", "cmdSalir", "chkDescargar", "chkNoMostrar"]
    pagina_2 = ["TabStrip1", "List2", "cmdAsociar", "cmdDesasociar", "cmdSalir", "chkDescargar", "chkNoMostrar",
                "Text1", "cmdExaminar", "TabStrip1"]
    with Sesion(o, "tabulador") as e:
        e.importar(casos.tipos(e))
        proceso = e.pelorin(r"C:\datos\a.pelx")
        v = e.mostrada()
        comprobar(v["List1"]["seleccion"] == 0, "the default verb is not selected")
        wid = e.wid()

        def recorrido(tecla, pasos):
            focos = [e.una().foco_nombre()]
            for _ in range(pasos):
                e.teclas(wid, tecla)
                focos.append(e.una().foco_nombre())
            return focos

        hacia_delante = recorrido("Tab", len(pagina_1) - 1)
        comprobar(hacia_delante == pagina_1, f"Tab on page 1: {hacia_delante}")
        hacia_atras = recorrido("shift+Tab", 2)
        comprobar(hacia_atras == ["chkNoMostrar", "chkDescargar", "cmdSalir"], f"Shift+Tab: {hacia_atras}")
        e.teclas(wid, "ctrl+Tab")
        e.mostrada(lambda v: v["ContSolapa1"]["visible"] and v["List2"]["lineas"], "Ctrl+Tab did not open page 2")
        e.pulsar_pestana(wid, 2)
        pagina = recorrido("Tab", len(pagina_2) - 1)
        comprobar(pagina == pagina_2, f"Tab on page 2: {pagina}")
        e.teclas(wid, "ctrl+shift+Tab")
        v = e.mostrada(lambda v: v["ContSolapa0"]["visible"], "Ctrl+Shift+Tab did not open page 1")
        comprobar(not v["ContSolapa1"]["visible"] and v["TabStrip1"]["pestana"] == 1, "two pages in front")
        e.teclas(wid, "Escape")
        comprobar(e.fin(proceso) == 0, "exit status")


def caso_lanzar(o):
    """Enter and a double-click start the selected verb with the file as its one argument; then
    Pelorin ends, or minimizes itself when "Descargar" is clear."""
    archivo = r"C:\Mis Datos\un informe.pelx"
    filas = [
        ("enter-y-fin", [archivo], "1", lambda e, wid: e.teclas(wid, "Return"), "fin"),
        # The form the program's own shell verb gives: the path with blanks, unquoted.
        ("sin-comillas", archivo.split(" "), "1", lambda e, wid: e.teclas(wid, "Return"), "fin"),
        ("doble-clic-y-minimizar", [archivo], "0", lambda e, wid: e.pulsar(wid, *primera_linea("List1"), veces=2),
         "minimizada"),
    ]
    for nombre, cola, descargar, ejecutar, despues in filas:
        with Sesion(o, f"lanzar-{nombre}") as e:
            e.importar(casos.tipos(e) + ajustes("General", Descargar=descargar))
            proceso = e.pelorin(*cola)
            v = e.mostrada()
            comprobar(v["List1"]["lineas"] == casos.programas(e), f"{nombre}: List1 {v['List1']}")
            wid = e.wid()
            ejecutar(e, wid)
            comprobar(e.argumentos() == ["open", archivo], f"{nombre}: argv")
            if despues == "fin":
                comprobar(e.fin(proceso) == 0, f"{nombre}: exit status")
            else:
                e.una(lambda v: v.minimizada, f"{nombre}: not minimized")
                comprobar(e.estado(wid) == "Iconic", f"{nombre}: WM_STATE is {e.estado(wid)}")
                comprobar(proceso.poll() is None, f"{nombre}: Pelorin ended")


def caso_paquete(o):
    """The shipped zip holds Pelorin.exe, README.txt, the tree's LICENSE as LICENSE.txt and the
    notices of what the exe links (AVISOS.txt), the texts in CR LF; unzipped anywhere, the exe
    starts in configuration mode and shows the catalog."""
    with Sesion(o, "paquete") as e:
        carpeta = e.dentro("Pelorin 1.0")
        with zipfile.ZipFile(o.zip) as paquete:
            textos = ["AVISOS.txt", "LICENSE.txt", "README.txt"]
            comprobar(sorted(paquete.namelist()) == sorted(textos + ["Pelorin.exe"]), f"zip holds {paquete.namelist()}")
            for nombre in textos:
                texto = paquete.read(nombre)
                comprobar(texto.count(b"\n") == texto.count(b"\r\n") > 0 and b"@" not in texto, f"{nombre} is not CR LF text with its @ markers filled in")
            with open(os.path.join(os.path.dirname(__file__), "..", "..", "..", "LICENSE"), "rb") as licencia:
                comprobar(paquete.read("LICENSE.txt") == licencia.read().replace(b"\n", b"\r\n"), "LICENSE.txt is not LICENSE")
            paquete.extractall(carpeta)
        e.importar(casos.tipos(e))
        o.pelorin = os.path.join(carpeta, "Pelorin.exe")
        proceso = e.pelorin()
        e.mostrada(lambda v: ".pelx (Pelorin.Prueba)" in v["List2"]["lineas"] and v["TabStrip1"]["pestana"] == 2
                   and v["Text1"]["texto"] == "Modo de Configuración", "no catalog in configuration mode")
        e.capturar("paquete", 0.4)
        e.teclas(e.wid(), "Escape")
        comprobar(e.fin(proceso) == 0, "exit status")


def caso_entrada_mala(o):
    """Tails a shell or a script can hand over badly, each exactly as written (lanzar_linea.exe):
    unbalanced quotes are stripped as any quotes are; the longest line Windows takes opens its
    file and a launch that would not fit fails silently; a path outside the ANSI code page is
    shown and started whole (nombres_ansi: where the code page is ANSI)."""
    # The longest command line Windows takes is 32767 characters with its NUL: the tail fills it,
    # so the helper's longer path makes the launch one that cannot fit.
    programa = f'"{ruta_windows(o.pelorin)}" '
    largo = "C:\\" + "a" * (32766 - len(programa) - len("C:\\.pelx")) + ".pelx"
    comprobar(len(ruta_windows(o.argv)) > len(ruta_windows(o.pelorin)), "the helper's path is not the longer")
    cirilico = "C:\\Документы\\отчёт.pelx"
    filas = [
        ("comilla-sin-cerrar", '"C:\\Mis Datos\\a.pelx', "C:\\Mis Datos\\a.pelx", True, True),
        ("comilla-final-sola", 'C:\\Mis Datos\\a.pelx"', "C:\\Mis Datos\\a.pelx", True, True),
        ("comillas-dobles", '""C:\\a.pelx""', "C:\\a.pelx", True, True),
        ("una-comilla", '"', "Modo de Configuración", False, False),
        ("comillas-vacias", '""', "Modo de Configuración", False, False),
        ("linea-de-32-kib", largo, largo, True, False),
        ("cirilico", cirilico, cirilico, True, True),
    ]
    with Sesion(o, "entrada-mala") as e:
        e.importar(casos.tipos(e))
        salida = e.dentro("argv.txt")
        # Row: name, tail, Text1, file mode (else configuration), whether Enter starts the helper.
        for nombre, cola, texto, archivo, inicia in filas:
            linea = programa + cola
            comprobar(len(linea) < 32767, f"{nombre}: {len(linea)} characters do not fit a command line")
            proceso = subprocess.Popen(["wine", o.lanzar], env=dict(e.entorno, PELORIN_LINEA=linea),
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            e.procesos.append(proceso)
            # Configuration mode selects tab 2 only after the window is shown.
            modo = (lambda v: v["TabStrip1"]["pestana"] == 2) if not archivo else (
                lambda v: v["TabStrip1"]["pestana"] == 1 and v["List1"]["lineas"] == casos.programas(e))
            e.mostrada(lambda v: v["Text1"]["texto"] == texto and modo(v),
                       f"{nombre}: never showed {texto[:60]!r} in {'file' if archivo else 'configuration'} mode")
            if not archivo:
                e.teclas(e.wid(), "Escape")
            else:
                e.teclas(e.wid(), "Return")
                if inicia:
                    comprobar(e.argumentos() == ["open", texto], f"{nombre}: argv")
                    os.remove(salida)
                else:
                    time.sleep(1)
                    e.mostrada(mensaje=f"{nombre}: the window went after a launch that cannot start")
                    if os.path.exists(salida):
                        raise Fallo(f"{nombre}: started with {e.argumentos()[-1][:60]!r}")
                    e.teclas(e.wid(), "Escape")
            comprobar(e.fin(proceso) == 0, f"{nombre}: exit status")


def caso_saltar(o):
    """Shift held as Pelorin.exe starts shows the chooser over an auto-run choice, the remembered
    program selected (not the type's default) and its box ticked, starts nothing and stores
    nothing; Enter starts the remembered program. Without Shift the next file auto-runs it, the
    choice as it was. Wine sees a key held on the X server only while one of its windows has the
    focus, so the case's programs run in a virtual desktop (the prefix's default), whose window
    is focused before Shift goes down."""
    with Sesion(o, "saltar") as e:
        recordado = {"CargarAuto": "1", "Programa": e.orden("print")}
        e.importar(casos.tipos(e) + ajustes("pelx", **recordado) +
                   "[HKEY_CURRENT_USER\\Software\\Wine\\Explorer]\n\"Desktop\"=\"pelorin\"\n\n"
                   "[HKEY_CURRENT_USER\\Software\\Wine\\Explorer\\Desktops]\n\"pelorin\"=\"800x600\"\n\n")
        # The spy's first run brings the desktop up.
        comprobar(e.espiar() == [], "a window before Pelorin started")
        escritorio = e.visible("pelorin - Wine desktop")
        documento = e.documento("con mayúsculas.pelx")
        e.activar(escritorio)
        e.x("xdotool", "keydown", "shift")
        try:
            proceso = e.pelorin(documento)
            v = e.mostrada()
        finally:
            e.x("xdotool", "keyup", "shift")
        e.capturar("saltar")
        comprobar(v["Text1"]["texto"] == documento, f"Text1 {v['Text1']['texto']!r}")
        comprobar(v["List1"]["lineas"] == casos.programas(e), f"List1 {v['List1']['lineas']}")
        comprobar(v["List1"]["seleccion"] == 1, f"selected line {v['List1']['seleccion']}, not the remembered print")
        comprobar(bool(v["chkExtAuto"]["marca"]), "chkExtAuto is not ticked")
        comprobar(not e.iniciado(), "the auto-run started its program")
        comprobar(e.ajustes("pelx") == recordado, f"the choice changed: {e.ajustes('pelx')}")
        e.teclas(escritorio, "Return")
        comprobar(e.argumentos() == ["print", documento], f"Enter started {e.argumentos()}")
        comprobar(e.fin(proceso) == 0, "exit status")
        comprobar(e.ajustes("pelx") == recordado, f"the choice changed: {e.ajustes('pelx')}")

        os.remove(e.dentro("argv.txt"))
        otro = e.documento("sin mayúsculas.pelx")
        e.activar(escritorio)
        proceso = e.pelorin(otro)
        comprobar(e.fin(proceso) == 0, "exit status of the auto-run")
        comprobar(e.argumentos() == ["print", otro], f"the auto-run started {e.argumentos()}")
        comprobar(not e.hay_ventana_visible(), "the auto-run showed the window")


# Names in three scripts and a symbol, none of them in the ANSI code page a Western Windows has;
# an emoji outside the Basic Multilingual Plane, which Wine 8 draws as two boxes in any control,
# goes where nothing is drawn.
AJENO = "informe 日本 отчёт ☕"
ASTRAL = "😀"
# A character no font here has: what a letter the fonts lack is drawn as.
NINGUNA = "\ufffe"


def ruta_en_c(e, *partes):
    """A path in the case's drive C: its Unix form and its Windows one."""
    return os.path.join(e.prefijo, "drive_c", *partes), "C:\\" + "\\".join(partes)


def programa_ajeno(e, carpeta):
    """The argv helper copied into that folder of drive C, and the command of a verb of it."""
    unix, windows = ruta_en_c(e, carpeta, "a.exe")
    os.makedirs(os.path.dirname(unix), exist_ok=True)
    shutil.copy(e.o.argv, unix)
    return lambda verbo: f'"{windows}" {verbo} "%1"'


def tipos_ajenos(orden, verbos=("abrir", "отчёт")):
    """The type of .pelx with verbs named and run as orden gives, the first the default."""
    clave = "HKEY_CLASSES_ROOT\\Pelorin.Prueba\\shell"
    texto = f"[HKEY_CLASSES_ROOT\\.pelx]\n@=\"Pelorin.Prueba\"\n\n[{clave}]\n@={cadena(verbos[0])}\n\n"
    return texto + "".join(f"[{clave}\\{v}\\command]\n@={cadena(orden(v))}\n\n" for v in verbos)


def valor_exportado(texto, clave, nombre="@"):
    """A text value of an exported key; None when the key or the value is missing."""
    dentro = False
    for linea in texto.splitlines():
        if linea.startswith("["):
            dentro = linea == f"[{clave}]"
        elif dentro and linea.startswith(f"{nombre}="):
            valor = linea[len(nombre) + 1:]
            return valor[1:-1].replace('\\"', '"').replace("\\\\", "\\") if valor.startswith('"') else None
    return None


def comprobar_letras(e, imagen, control, zona, texto, paso):
    """texto, as control shows it in zona of a screenshot, is drawn whole and in real letters: its
    ink is as wide as the spy draws it, as that control draws, and each of its letters outside
    ASCII draws unlike every other and unlike a character no font has. A face without those
    letters draws boxes, all alike, on the screen and in the spy's drawing."""
    cara = imagen.cara(*zona)
    ajenas = sorted({c for c in texto if ord(c) > 0x7F})
    entero, *letras, ninguna = Imagen.dibujadas(e.x("wine", e.o.espia, "--dibujar-en", control, hexadecimal(cara),
                                                     texto, *ajenas, NINGUNA))
    visto, esperado = imagen.ancho_de_tinta(*zona), entero.ancho_de_tinta()
    comprobar(abs(visto - esperado) <= tinta.HOLGURA,
              f"{paso}: {control} {texto!r} is {esperado} px wide drawn alone, {visto} px on the screen")
    dibujos = [(l.w, l.h, l.datos) for l in letras]
    caja = (ninguna.w, ninguna.h, ninguna.datos)
    cajas = [c for c, d in zip(ajenas, dibujos) if d == caja or dibujos.count(d) > 1]
    comprobar(not cajas, f"{paso}: {control} draws {''.join(cajas)!r} as boxes")


def caso_nombres(o):
    """Names outside the ANSI code page, whole, under the UTF-8 code page of Pelorin.exe's
    manifest: a file and its programs shown in letters (Text1, List1, how far List1 scrolls) and
    started; Asociar from a folder so named writes Pelorin's own verb whole; a file opened through
    it, its choice remembered with auto-run; what Pelorin wrote exported and imported again with
    regedit, and the auto-run then starts the program with the file, with no window."""
    with Sesion(o, "nombres-ver") as e:
        orden = programa_ajeno(e, "日本 отчёт ☕")
        e.importar(tipos_ajenos(orden))
        archivo = f"C:\\docs\\{AJENO}.pelx"
        proceso = e.pelorin(archivo)
        lineas = [f"{v} ({orden(v)})" for v in ("abrir", "отчёт")]
        v = e.mostrada(lambda v: sorted(v["List1"]["lineas"]) == sorted(lineas), "the programs never loaded")
        comprobar(v["Text1"]["texto"] == archivo, f"Text1 {v['Text1']['texto']!r}")
        comprobar(v["List1"]["lineas"][v["List1"]["seleccion"]] == lineas[0], f"selected {v['List1']}")
        wid = e.wid()
        # List1 keeps the focus: a caret or a selection in Text1 would count as ink.
        imagen = e.captura(wid, "nombres")
        x, y, w, h = en_la_ventana("Text1")
        comprobar_letras(e, imagen, "Text1", (x + 3, y + 3, w - 6, h - 6), archivo, "Text1")
        x, y, w, _ = en_la_ventana("List1")
        alto = v["List1"]["alto"]
        otra = 1 - v["List1"]["seleccion"]
        otra_linea = v["List1"]["lineas"][otra]
        comprobar_letras(e, imagen, "List1", (x + 2, y + 2 + otra * alto, w - 4, alto), otra_linea, "List1")
        ancho = max(d.ancho_de_tinta() for d in Imagen.dibujadas(
            e.x("wine", o.espia, "--dibujar-en", "List1", "ffffff", *lineas)))
        extension = v["List1"]["extension"]
        comprobar(ancho <= extension <= ancho + 12, f"List1 scrolls {extension} px for lines {ancho} px wide")
        e.teclas(wid, "Return")
        comprobar(e.argumentos() == ["abrir", archivo], f"started with {e.argumentos()}")
        comprobar(e.fin(proceso) == 0, "exit status")

    with Sesion(o, "nombres-asociar") as e:
        carpeta = f"Programas 日本 отчёт ☕ {ASTRAL}"
        unix, propio = ruta_en_c(e, carpeta, "Pelorin.exe")
        os.makedirs(os.path.dirname(unix))
        shutil.copy(o.pelorin, unix)
        orden = programa_ajeno(e, "日本 отчёт ☕")
        e.importar(e.sin_tipos_propios() + tipos_ajenos(orden))
        proceso = e.pelorin("/C", programa=unix)
        wid = e.ventana()
        e.esperar_vista(wid, "cargado", pestana=2, text1=casos.MODO, lineas={"List2": [".pelx (Pelorin.Prueba)"]})
        e.elegir_linea(wid, "List2", 0)
        e.esperar_vista(wid, "elegida", text1="pelx", habilitados={"cmdAsociar": True, "cmdDesasociar": False})
        e.pulsar(wid, *centro("cmdAsociar"))
        e.teclas(wid, "Escape")
        comprobar(e.fin(proceso) == 0, "configuration: exit status")
        clave = r"HKEY_CLASSES_ROOT\Pelorin.Prueba"
        verbo = f'"{propio}" "%1"'
        _, texto = e.exportar(clave, "tipo.reg")
        visto = (valor_exportado(texto, clave + "\\shell"),
                 valor_exportado(texto, clave + f"\\shell\\{casos.PROPIO}\\command"))
        comprobar(visto == (casos.PROPIO, verbo), f"default and own verb {visto}, expected {verbo!r}")

        # Opened through the verb, as Explorer starts it: the program chosen and remembered.
        archivo = f"C:\\docs\\{AJENO} {ASTRAL}.pelx"
        linea = verbo.replace("%1", archivo)
        abrir = lambda: subprocess.Popen(["wine", o.lanzar], env=dict(e.entorno, PELORIN_LINEA=linea),
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        proceso = abrir()
        e.procesos.append(proceso)
        v = e.mostrada(lambda v: v["Text1"]["texto"] == archivo and len(v["List1"]["lineas"]) == 3,
                       "the file opened through the verb never showed")
        comprobar(v["List1"]["lineas"][v["List1"]["seleccion"]] == f"abrir ({orden('abrir')})", f"List1 {v['List1']}")
        wid = e.wid()
        e.pulsar(wid, *centro("chkExtAuto"))
        e.pulsar(wid, *centro("cmdGuardarSelec"))
        e.teclas(wid, "Escape")
        comprobar(proceso.wait(timeout=ESPERA) == 0, "file: exit status")
        seccion = AJUSTES + "\\pelx"
        ruta_ajustes, texto = e.exportar(seccion, "ajustes.reg")
        visto = (valor_exportado(texto, seccion, '"Programa"'), valor_exportado(texto, seccion, '"CargarAuto"'))
        comprobar(visto == (orden("abrir"), "1"), f"remembered {visto}")

        # What Pelorin wrote, deleted and brought back from regedit's files.
        ruta_tipo, _ = e.exportar(clave, "tipo.reg")
        for borrada in (clave, seccion):
            e.x("wine", "reg", "delete", borrada, "/f")
        comprobar(e.valores(seccion) is None and e.valores(clave) is None, "the keys are still there")
        e.importar_con_regedit(ruta_tipo)
        e.importar_con_regedit(ruta_ajustes)
        for ruta, clave_ in ((ruta_tipo, clave), (ruta_ajustes, seccion)):
            with open(ruta, "rb") as archivo_reg:
                antes = archivo_reg.read().decode("utf-16")
            _, despues = e.exportar(clave_, "otra-vez.reg")
            comprobar(despues == antes, f"{clave_} came back as\n{despues}")
        proceso = abrir()
        e.procesos.append(proceso)
        comprobar(e.argumentos() == ["abrir", archivo], f"auto-run started {e.argumentos()}")
        comprobar(proceso.wait(timeout=ESPERA) == 0, "auto-run: exit status")
        comprobar(not e.espiar(), "the auto-run showed a window")


def caso_nombres_ansi(o):
    """Where the system ignores the manifest's code page (the same program built without it):
    a file named outside the ANSI code page shows with "?" and starts nothing, even with an
    auto-run choice; Asociar from a folder so named writes nothing."""
    o = argparse.Namespace(**{**vars(o), "pelorin": o.ansi})
    with Sesion(o, "nombres-ansi-auto") as e:
        e.importar(casos.tipos(e) + ajustes("pelx", CargarAuto="1", Programa=e.orden("open")))
        proceso = e.pelorin(f"C:\\docs\\{AJENO}.pelx")
        v = e.mostrada(mensaje="the refused auto-run showed no window")
        comprobar(v["Text1"]["texto"] == "C:\\docs\\informe ?? ????? ?.pelx", f"Text1 {v['Text1']['texto']!r}")
        comprobar(v["List1"]["lineas"][v["List1"]["seleccion"]] == f"open ({e.orden('open')})", f"List1 {v['List1']}")
        wid = e.wid()
        e.teclas(wid, "Return")
        time.sleep(1)
        e.mostrada(mensaje="the window went after a launch that cannot start")
        comprobar(not e.iniciado(), f"started with {e.argumentos() if e.iniciado() else None}")
        e.teclas(wid, "Escape")
        comprobar(e.fin(proceso) == 0, "exit status")

    with Sesion(o, "nombres-ansi-asociar") as e:
        unix, _ = ruta_en_c(e, "Programas 日本", "Pelorin.exe")
        os.makedirs(os.path.dirname(unix))
        shutil.copy(o.pelorin, unix)
        e.importar(e.sin_tipos_propios() + casos.tipos(e))
        proceso = e.pelorin("/C", programa=unix)
        wid = e.ventana()
        e.esperar_vista(wid, "cargado", pestana=2,
                        lineas={"List2": [".pelvacio (Pelorin.Vacio)", ".pelx (Pelorin.Prueba)"]})
        e.elegir_linea(wid, "List2", 1)
        e.esperar_vista(wid, "elegida", text1="pelx", habilitados={"cmdAsociar": True, "cmdDesasociar": False})
        e.pulsar(wid, *centro("cmdAsociar"))
        time.sleep(1)
        e.teclas(wid, "Escape")
        comprobar(e.fin(proceso) == 0, "exit status")
        clave = e.CLASES + r"\Pelorin.Prueba\shell"
        propio = e.valores(clave + "\\" + casos.PROPIO)
        comprobar(propio is None and e.valores(clave).get("") != casos.PROPIO,
                  f"Asociar wrote {e.valores(clave)}, {propio}")


# The cases both builds run (casos.py), with this build's own rows, then this build's own cases.
CASOS = {
    **casos.comunes(
        Sesion,
        # Windows takes "/C" anywhere in the tail.
        configuracion={"colas": [("ruta-con-barra-c", ["D:/Cosas/a.pelx"])]},
        cierre={"filas": [("fin-de-sesion", None, [casos.clic("chkDescargar")], lambda e, wid: e.terminar_la_sesion(),
                           {"CargarAuto": "0", "Descargar": "0"})]}),
    # A name outside the ANSI code page comes back whole, not as the look-alike file beside it;
    # where the code page is ANSI, with "?" for what it lacks.
    "examinar": lambda o: casos.examinar(Sesion, o, filas=[
        ("fuera-de-la-pagina-de-codigos", False, f"Łazienki {AJENO}.pelx", f"Łazienki {AJENO}.pelx",
         ["Lazienki.pelx"])]),
    "examinar_ansi": lambda o: casos.examinar(Sesion, argparse.Namespace(**{**vars(o), "pelorin": o.ansi}), filas=[
        ("ansi-fuera-de-la-pagina-de-codigos", False, "Łazienki.pelx", "?azienki.pelx", ["Lazienki.pelx"])],
        accion="elegir"),
    "tabulador": caso_tabulador,
    "lanzar": caso_lanzar,
    "paquete": caso_paquete,
    "entrada_mala": caso_entrada_mala,
    "saltar": caso_saltar,
    "nombres": caso_nombres,
    "nombres_ansi": caso_nombres_ansi,
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("caso", choices=["prefijo", *CASOS])
    parser.add_argument("--base", required=True)
    parser.add_argument("--pelorin")
    parser.add_argument("--espia")
    parser.add_argument("--argv")
    parser.add_argument("--capturas")
    parser.add_argument("--zip")
    parser.add_argument("--lanzar")
    parser.add_argument("--ansi")
    o = parser.parse_args()
    return comprobacion.informar(o.caso, lambda: hacer_prefijo(o.base) if o.caso == "prefijo" else CASOS[o.caso](o))


if __name__ == "__main__":
    sys.exit(main())
