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
from archivo_reg import AJUSTES, ajustes  # noqa: E402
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
    CODIFICACION_DE_ARGV = "cp1252"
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
        ruta = self.dentro("sembrar.reg")
        with open(ruta, "w", encoding="cp1252", newline="\r\n") as archivo:
            archivo.write("REGEDIT4\n\n" + texto + "\n")
        self.x("wine", "reg", "import", ruta_windows(ruta))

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
    def pelorin(self, *argumentos, entorno=None):
        errores = open(self.dentro("errores.txt"), "ab")
        proceso = subprocess.Popen(["wine", self.o.pelorin, *argumentos], env=dict(entorno or self.entorno, WINEDEBUG="err+all"),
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
        self.x("xdotool", "windowactivate", "--sync", dialogo)
        self.x("xdotool", "type", "--delay", "30", ruta)
        self.x("xdotool", "key", "--clearmodifiers", "Return")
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
    file and a launch that would not fit fails silently; a path outside the ANSI code page shows
    as "?" and is never started approximated."""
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
        ("cirilico", cirilico, "C:\\?????????\\?????.pelx", True, False),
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


# The cases both builds run (casos.py), with this build's own rows, then this build's own cases.
CASOS = {
    **casos.comunes(
        Sesion,
        # Windows takes "/C" anywhere in the tail.
        configuracion={"colas": [("ruta-con-barra-c", ["D:/Cosas/a.pelx"])]},
        cierre={"filas": [("fin-de-sesion", None, [casos.clic("chkDescargar")], lambda e, wid: e.terminar_la_sesion(),
                           {"CargarAuto": "0", "Descargar": "0"})]}),
    # A name outside the ANSI code page comes back whole, with "?" for what the code page lacks,
    # not as the look-alike file beside it.
    "examinar": lambda o: casos.examinar(Sesion, o, filas=[
        ("fuera-de-la-pagina-de-codigos", False, "Łazienki.pelx", "?azienki.pelx", ["Lazienki.pelx"])]),
    "tabulador": caso_tabulador,
    "lanzar": caso_lanzar,
    "paquete": caso_paquete,
    "entrada_mala": caso_entrada_mala,
    "saltar": caso_saltar,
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
    o = parser.parse_args()
    return comprobacion.informar(o.caso, lambda: hacer_prefijo(o.base) if o.caso == "prefijo" else CASOS[o.caso](o))


if __name__ == "__main__":
    sys.exit(main())
