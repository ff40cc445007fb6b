#!/usr/bin/env python3
"""Pelorin.exe under Wine, on Xvfb -dpi 96 with openbox, driven with xdotool.

Usage: ventana_gui.py prefijo --base DIR
       ventana_gui.py CASE --base DIR --pelorin EXE --espia EXE --argv EXE --capturas DIR
       ventana_gui.py paquete --base DIR --zip ZIP --espia EXE --argv EXE --capturas DIR

"prefijo" makes the Wine prefix every case starts from (once per run; kept while it is whole).
Each case then gets its own X server, window manager and copy of that prefix, so the cases run in
parallel. The window is read from outside by espiar_ventana.exe (places, texts, states, focus,
other windows of the process); the screen by screenshots. At 96 dpi a pixel is 15 twips.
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
import comprobacion  # noqa: E402
import sesion  # noqa: E402
import teclado  # noqa: E402
from archivo_reg import AJUSTES, ajustes, cadena  # noqa: E402
from comprobacion import Fallo, comprobar  # noqa: E402
import tinta  # noqa: E402
from tinta import Imagen, hexadecimal  # noqa: E402
from disposicion import CLIENTE, DISPOSICION, TITULO, centro, en_la_ventana, en_pixeles, primera_linea, rotulados  # noqa: E402
from prefijo_wine import copiar_prefijo, hacer_prefijo, parar  # noqa: E402

ESPERA = 30.0
CLASES = {"Text1": "Edit", "TabStrip1": "SysTabControl32", "List1": "ListBox", "List2": "ListBox"}
# The window names each control 100 + its tab index.
ID = {nombre: 100 + datos[0] for nombre, datos in DISPOSICION.items()}
NOMBRE = {i: nombre for nombre, i in ID.items()}

# Where fonts-wine puts Wine's own faces.
# Where to click, in client pixels: the tabs' captions.
PESTANA = {1: (6 + 60, 34 + 10), 2: (6 + 190, 34 + 10)}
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


class Sesion(sesion.Sesion):
    """An X server with openbox and a private copy of the Wine prefix, for one case."""

    ESPERA = ESPERA
    PASO = 0.3
    # Past Wine's double-click time.
    PAUSA_TRAS_CLIC = 0.7
    CODIFICACION_DE_ARGV = "cp1252"

    def __init__(self, opciones, nombre, pantalla=True):
        super().__init__(opciones, nombre)
        self.con_pantalla = pantalla
        self.entorno = None

    def preparar(self):
        # Beside the base prefix: hard links need the same file system.
        self.carpeta = tempfile.mkdtemp(prefix=f"caso-{self.nombre}-", dir=os.path.dirname(os.path.abspath(self.o.base)))
        self.prefijo = self.dentro("wine")
        self.entorno = copiar_prefijo(self.o.base, self.prefijo)
        os.makedirs(self.dentro("docs"))
        self.entorno["PELORIN_ARGV_SALIDA"] = ruta_windows(self.dentro("argv.txt"))
        if self.con_pantalla:
            self.arrancar_x()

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

    def consultar(self, clave):
        """The REG_SZ values of a key; {} when it is missing."""
        salida = self.x("wine", "reg", "query", clave, check=False)
        valores = {}
        for linea in salida.splitlines():
            nombre, tipo, valor = (linea.strip().split("    ") + ["", "", ""])[:3]
            if tipo == "REG_SZ":
                valores[nombre] = valor
        return valores

    def ajustes(self, seccion):
        return self.consultar(AJUSTES + "\\" + seccion)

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

    def wid(self):
        """The X window of the client area, once it stays the same for a moment: while Wine's
        desktop starts, Wine may still replace it."""
        anterior = None
        def estable():
            nonlocal anterior
            actual = self.mapeada()
            if actual is None or actual != anterior:
                anterior = actual
                time.sleep(0.3)
                return None
            return actual
        return esperar(estable, "the window was never mapped")

    def vigente(self, wid):
        """wid while it is shown; else the main window found again by its title."""
        return wid if "IsViewable" in self.x("xwininfo", "-id", wid, check=False) else self.wid()

    def captura(self, nombre):
        return self.capturar(nombre, 0.4)

    def dibujados(self, cara, textos):
        """The texts as the window draws a caption, on the face cara (an RGB colour)."""
        return Imagen.dibujadas(self.x("wine", self.o.espia, "--dibujar", hexadecimal(cara), *textos))


def zona_del_rotulo(nombre):
    """Where a control draws its caption, in the client area: a check box right of its box, a
    button inside its border."""
    x, y, w, h = en_la_ventana(nombre)
    return (x + CASILLA, y, w - CASILLA, h) if nombre.startswith("chk") else (x + 2, y + 2, w - 4, h - 4)


def comprobar_rotulos(e, wid, pagina, paso):
    """Every caption of the page's controls is drawn whole inside its control (tinta.py). The
    focus goes to Text1 first, since the dotted frame around a focused caption would count as
    its ink."""
    e.pulsar(wid, *centro("Text1"))
    imagen = Imagen.de_la_captura(e.captura(f"{e.nombre}-rotulos-{pagina}"), *e.geometria(wid))
    tinta.comprobar_rotulos(imagen, rotulados(pagina), zona_del_rotulo, e.dibujados, paso)


def comando_del_ayudante(o):
    return f'"{ruta_windows(o.argv)}" "%1"'


def semilla_de_tipos(o):
    """A file type whose verb starts the argv helper, one whose only verb has no command, and an
    extension without a type."""
    return ("[HKEY_CLASSES_ROOT\\.pelx]\n@=\"Pelorin.Prueba\"\n\n"
            "[HKEY_CLASSES_ROOT\\Pelorin.Prueba\\shell]\n@=\"\"\n\n"
            f"[HKEY_CLASSES_ROOT\\Pelorin.Prueba\\shell\\open\\command]\n@={cadena(comando_del_ayudante(o))}\n\n"
            "[HKEY_CLASSES_ROOT\\.pelvacio]\n@=\"Pelorin.Vacio\"\n\n"
            "[HKEY_CLASSES_ROOT\\Pelorin.Vacio\\shell\\open]\n\n"
            "[HKEY_CLASSES_ROOT\\.pelsintipo]\n\n")


def caso_distribucion(o):
    """File mode: the caption, the client size, every control's kind, place, caption and state,
    the accents shown through the ANSI calls, the pages painted over the tab control, and every
    caption of tab 1 drawn whole."""
    with Sesion(o, "distribucion") as e:
        proceso = e.pelorin(r"C:\datos\informe.zzz")
        v = e.mostrada()
        comprobar(v.titulo == TITULO, f"caption {v.titulo!r}")
        comprobar(tuple(v.cliente[2:]) == CLIENTE, f"client area {v.cliente[2:]}, expected {CLIENTE}")
        errores = []
        for nombre, (_, padre, *_, texto) in DISPOSICION.items():
            c = v[nombre]
            if c["rect"] != en_pixeles(nombre):
                errores.append(f"{nombre} at {c['rect']}, expected {en_pixeles(nombre)}")
            if c["padre"] != (ID[padre] if padre else 0):
                errores.append(f"{nombre} in {c['padre']}, expected {padre}")
            if texto is not None and c["texto"] != texto:
                errores.append(f"{nombre} reads {c['texto']!r}")
            clase = CLASES.get(nombre, "Button" if nombre.startswith(("cmd", "chk")) else None)
            if clase and c["clase"] != clase:
                errores.append(f"{nombre} is a {c['clase']}")
        comprobar(not errores, "layout:\n  " + "\n  ".join(errores))
        estados = {n: (v[n]["visible"], v[n]["habilitado"]) for n in ("ContSolapa0", "ContSolapa1", "cmdAsociar",
                                                                       "cmdDesasociar", "cmdExec")}
        comprobar(estados == {"ContSolapa0": (True, True), "ContSolapa1": (False, True), "cmdAsociar": (False, False),
                              "cmdDesasociar": (False, False), "cmdExec": (True, True)}, f"states {estados}")
        comprobar(v["Text1"]["texto"] == r"C:\datos\informe.zzz", f"Text1 {v['Text1']['texto']!r}")
        comprobar(v["List1"]["lineas"] == ["No hay programas asociados a la extensión: zzz"],
                  f"List1 {v['List1']['lineas']}")
        comprobar(v["TabStrip1"]["pestana"] == 1 and v["TabStrip1"]["pestanas"] == 2, "tabs")
        marcas = {n: v[n]["marca"] for n in ("chkNoMostrar", "chkDescargar", "chkExtAuto")}
        comprobar(marcas == {"chkNoMostrar": 0, "chkDescargar": 1, "chkExtAuto": 0}, f"boxes {marcas}")
        comprobar(v.foco_nombre() == "chkNoMostrar", f"first focus on {v.foco_nombre()}")

        wid = e.wid()
        x, y, w, h = e.geometria(wid)
        comprobar((w, h) == CLIENTE, f"X window {w}x{h}")
        png = e.captura("distribucion")
        # Inside List1, below its line, the list's own white; the tab page's face beside the panel.
        lx, ly, lw, lh = en_la_ventana("List1")
        comprobar(Imagen.de_la_captura(png, x + lx + lw // 2, y + ly + lh - 10, 1, 1).pixel(0, 0) == (255, 255, 255),
                  "List1 is painted over")
        comprobar_rotulos(e, wid, 1, "distribucion")
        e.teclas(wid, "Escape")
        comprobar(e.fin(proceso) == 0, "exit status")


def caso_tabulador(o):
    """Tab and Shift+Tab follow the tab order over the visible page; Ctrl+Tab changes the page."""
    pagina_1 = ["chkNoMostrar", "Text1", "cmdExaminar", "TabStrip1", "cmdGuardarSelec", "chkExtAuto", "List1",
                "cmdExec", "cmdSalir", "chkDescargar", "chkNoMostrar"]
    pagina_2 = ["TabStrip1", "List2", "cmdAsociar", "cmdDesasociar", "cmdSalir", "chkDescargar", "chkNoMostrar",
                "Text1", "cmdExaminar", "TabStrip1"]
    with Sesion(o, "tabulador") as e:
        e.importar(semilla_de_tipos(o))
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
        e.pulsar(wid, *PESTANA[2])
        pagina = recorrido("Tab", len(pagina_2) - 1)
        comprobar(pagina == pagina_2, f"Tab on page 2: {pagina}")
        e.teclas(wid, "ctrl+shift+Tab")
        v = e.mostrada(lambda v: v["ContSolapa0"]["visible"], "Ctrl+Shift+Tab did not open page 1")
        comprobar(not v["ContSolapa1"]["visible"] and v["TabStrip1"]["pestana"] == 1, "two pages in front")
        e.teclas(wid, "Escape")
        comprobar(e.fin(proceso) == 0, "exit status")


def caso_configuracion(o):
    """No tail, "/C" or a path holding "/c": tab 2 with the catalog, sorted, only typed extensions;
    every caption of tab 2 is whole."""
    colas = [("sin-cola", []), ("barra-c", ["/C"]), ("ruta-con-barra-c", ["D:/Cosas/a.pelx"])]
    with Sesion(o, "configuracion") as e:
        e.importar(semilla_de_tipos(o))
        for nombre, cola in colas:
            proceso = e.pelorin(*cola)
            v = e.mostrada(lambda v: v["List2"]["lineas"] and v["Text1"]["texto"] == "Modo de Configuración",
                           f"{nombre}: the catalog never loaded")
            lineas = v["List2"]["lineas"]
            comprobar(v["TabStrip1"]["pestana"] == 2 and v["ContSolapa1"]["visible"] and not v["ContSolapa0"]["visible"],
                      f"{nombre}: not on tab 2")
            comprobar(v["Text1"]["texto"] == "Modo de Configuración", f"{nombre}: Text1 {v['Text1']['texto']!r}")
            comprobar(".pelx (Pelorin.Prueba)" in lineas and ".pelvacio (Pelorin.Vacio)" in lineas,
                      f"{nombre}: seeded extensions missing")
            comprobar(not any(l.startswith(".pelsintipo") for l in lineas), f"{nombre}: an extension without type")
            comprobar(all(l.startswith(".") for l in lineas), f"{nombre}: a line that is no extension")
            comprobar(lineas == sorted(lineas, key=str.upper), f"{nombre}: List2 is not sorted")
            comprobar(v["cmdDesasociar"]["habilitado"], f"{nombre}: Desasociar disabled after the load")
            if nombre == "sin-cola":
                e.captura("configuracion")
                comprobar(v["cmdAsociar"]["habilitado"], "Asociar disabled after the load")
                comprobar_rotulos(e, e.wid(), 2, "configuracion")
            e.teclas(e.wid(), "Escape")
            comprobar(e.fin(proceso) == 0, f"{nombre}: exit status")


def caso_cierre(o):
    """Esc, the close box, "Salir" and the end of the session all run the closing steps, which store
    both boxes."""
    def clic(nombre):
        return lambda e, wid: e.pulsar(wid, *centro(nombre))

    filas = [
        ("esc", [clic("chkDescargar")], lambda e, wid: e.teclas(wid, "Escape"), {"CargarAuto": "0", "Descargar": "0"}),
        ("caja-de-cierre", [lambda e, wid: e.teclas(wid, "space")], Sesion.pulsar_la_caja_de_cierre,
         {"CargarAuto": "1", "Descargar": "1"}),
        ("salir", [clic("chkNoMostrar"), clic("chkDescargar")], clic("cmdSalir"), {"CargarAuto": "1", "Descargar": "0"}),
        ("fin-de-sesion", [clic("chkDescargar")],
         lambda e, wid: subprocess.run(["wineboot", "--end-session"], env=e.entorno, check=True),
         {"CargarAuto": "0", "Descargar": "0"}),
    ]
    for nombre, cambios, cerrar, esperado in filas:
        with Sesion(o, f"cierre-{nombre}") as e:
            proceso = e.pelorin(r"C:\datos\a.zzz")
            e.mostrada()
            wid = e.wid()
            for cambio in cambios:
                cambio(e, wid)
            comprobar(e.opciones_guardadas() == {}, f"{nombre}: options stored before closing")
            cerrar(e, wid)
            comprobar(e.fin(proceso) == 0, f"{nombre}: exit status")
            comprobar(e.opciones_guardadas() == esperado, f"{nombre}: stored {e.opciones_guardadas()}")


def caso_segunda_instancia(o):
    """A second instance checks both boxes and leaves the first one's stored options alone."""
    with Sesion(o, "segunda-instancia") as e:
        e.importar(ajustes("General", CargarAuto="0", Descargar="0"))
        primera = e.pelorin(r"C:\datos\a.zzz")
        e.mostrada()
        segunda = e.pelorin(r"C:\datos\b.zzz")
        ventanas = esperar(lambda: (lambda l: l if len(l) == 2 and all(v.visible for v in l) else None)(e.espiar()),
                           "the second window never showed")
        marcas = sorted((v["Text1"]["texto"], v["chkNoMostrar"]["marca"], v["chkDescargar"]["marca"]) for v in ventanas)
        comprobar(marcas == [(r"C:\datos\a.zzz", 0, 0), (r"C:\datos\b.zzz", 1, 1)], f"boxes {marcas}")
        e.captura("segunda-instancia")
        for wid in e.visibles(TITULO):
            e.teclas(wid, "Escape")
        comprobar(e.fin(primera) == 0 and e.fin(segunda) == 0, "exit status")
        comprobar(e.opciones_guardadas() == {"CargarAuto": "0", "Descargar": "0"}, f"stored {e.opciones_guardadas()}")


def caso_mensaje(o):
    """The message box: one OK button, no icon, the text with its accent; the window stays."""
    with Sesion(o, "mensaje") as e:
        e.importar(semilla_de_tipos(o) + ajustes("pelx", CargarAuto="1"))
        texto = "No hay programa asociado para ejecutar con la extensión "

        # An auto-run choice without a stored program: the message comes before the window.
        proceso = e.pelorin(r"C:\datos\a.pelx")
        v = e.una(lambda v: v.ventanas, "no message box at start-up")
        e.captura("mensaje-al-arrancar")
        comprobar(not v.visible, "the window was shown before the message")
        comprobar(v.textos_de_otras() == [("#32770", "Pelorin", ["OK", texto + "pelx"])], f"{v.textos_de_otras()}")
        caja = e.visible("Pelorin")
        e.teclas(caja, "Return")
        wid = e.wid()
        e.mostrada(lambda v: not v.ventanas, "the message box stayed")

        e.teclas(wid, "Escape")
        comprobar(e.fin(proceso) == 0, "exit status")

    with Sesion(o, "mensaje-sin-comando") as e:
        e.importar(semilla_de_tipos(o))
        proceso = e.pelorin(r"C:\datos\a.pelvacio")
        v = e.mostrada()
        comprobar(v["List1"]["lineas"] == ["open ()"] and v["List1"]["seleccion"] == 0, f"List1 {v['List1']}")
        wid = e.wid()
        e.teclas(wid, "Return")
        v = e.una(lambda v: v.ventanas, "Enter showed no message")
        e.captura("mensaje")
        comprobar(v.textos_de_otras() == [("#32770", "Pelorin", ["OK", texto + "pelvacio"])], f"{v.textos_de_otras()}")
        caja = e.visible("Pelorin")
        e.teclas(caja, "Return")
        e.mostrada(lambda v: not v.ventanas, "the message box stayed or the window went")
        e.teclas(wid, "Escape")
        comprobar(e.fin(proceso) == 0, "exit status")


def caso_tamano(o):
    """The window manager may resize the window; the size lock puts it back. Minimizing holds."""
    with Sesion(o, "tamano") as e:
        proceso = e.pelorin(r"C:\datos\a.zzz")
        exterior = e.mostrada().exterior[2:]
        wid = e.wid()
        for ancho, alto in ((520, 420), (300, 200), (393, 420)):
            e.x("xdotool", "windowsize", wid, str(ancho), str(alto))
            esperar(lambda: e.geometria(wid)[2:] == CLIENTE, f"{ancho}x{alto} did not snap back")
            v = e.mostrada()
            comprobar(v.exterior[2:] == exterior and tuple(v.cliente[2:]) == CLIENTE, f"after {ancho}x{alto}: {v.exterior}")
        e.captura("tamano")
        e.x("xdotool", "windowminimize", "--sync", wid)
        e.una(lambda v: v.minimizada, "not minimized")
        comprobar(e.estado(wid) == "Iconic", f"WM_STATE is {e.estado(wid)}")
        e.x("xdotool", "windowactivate", "--sync", wid)
        v = e.mostrada()
        comprobar(v.exterior[2:] == exterior, f"size after restoring {v.exterior}")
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
            e.importar(semilla_de_tipos(o) + ajustes("General", Descargar=descargar))
            proceso = e.pelorin(*cola)
            v = e.mostrada()
            comprobar(v["List1"]["lineas"] == [f"open ({comando_del_ayudante(o)})"], f"{nombre}: List1 {v['List1']}")
            wid = e.wid()
            ejecutar(e, wid)
            comprobar(e.argumentos() == [archivo], f"{nombre}: argv")
            if despues == "fin":
                comprobar(e.fin(proceso) == 0, f"{nombre}: exit status")
            else:
                e.una(lambda v: v.minimizada, f"{nombre}: not minimized")
                comprobar(e.estado(wid) == "Iconic", f"{nombre}: WM_STATE is {e.estado(wid)}")
                comprobar(proceso.poll() is None, f"{nombre}: Pelorin ended")


def caso_sin_pantalla(o):
    """An auto-run launch that ends the program needs no display; a window that must be shown
    without one is a failure, not a success."""
    with Sesion(o, "sin-pantalla", pantalla=False) as e:
        e.importar(semilla_de_tipos(o) + ajustes("pelx", CargarAuto="1", Programa=comando_del_ayudante(o)))
        comprobar(e.ajustes("pelx").get("Programa") == comando_del_ayudante(o), "seeding")
        archivo = r"C:\datos\a.pelx"
        comprobar(e.fin(e.pelorin(archivo)) == 0, "auto-run exit status")
        comprobar(e.argumentos() == [archivo], "argv")
        comprobar(e.fin(e.pelorin(r"C:\datos\a.zzz")) != 0, "a window it could not show counted as success")


def caso_catalogo(o):
    """Tab 2 by mouse; a click and the arrow keys in the catalog load each extension's programs;
    "Asociar" and "Desasociar" write the own verb and the next click sets the buttons from it."""
    verbo = r"HKEY_LOCAL_MACHINE\Software\Classes\Pelorin.Prueba\shell"
    with Sesion(o, "catalogo") as e:
        e.importar(semilla_de_tipos(o))
        proceso = e.pelorin(r"C:\datos\a.zzz")
        e.mostrada()
        wid = e.wid()
        e.pulsar(wid, *PESTANA[2])
        lineas = e.mostrada(lambda v: v["List2"]["lineas"] and v["ContSolapa1"]["visible"],
                            "tab 2 did not open with the catalog")["List2"]["lineas"]
        extension = [l[1:l.index(" (")] for l in lineas]
        destino = extension.index("pelx")
        comprobar(destino >= 2, f"the seeded extension comes too early: {lineas}")

        def elegida(indice, paso):
            v = e.mostrada(lambda v: v["Text1"]["texto"] == extension[indice], f"{paso}: Text1 is not {extension[indice]}")
            comprobar(v["List2"]["seleccion"] == indice and v["TabStrip1"]["pestana"] == 2, f"{paso}: selection")
            return v

        e.pulsar(wid, *primera_linea("List2"))
        elegida(0, "click")
        e.teclas(wid, "Down")
        elegida(1, "Down")
        e.x("xdotool", "key", "--clearmodifiers", "--delay", "150", "--repeat", str(destino - 1), "Down")
        v = elegida(destino, "Down to pelx")
        comprobar(v["List1"]["lineas"] == [f"open ({comando_del_ayudante(o)})"], f"List1 {v['List1']['lineas']}")
        botones = (v["cmdAsociar"]["habilitado"], v["cmdDesasociar"]["habilitado"])
        comprobar(botones == (True, False), f"buttons before associating {botones}")

        e.pulsar(wid, *centro("cmdAsociar"))
        propio = f'"{ruta_windows(o.pelorin)}" "%1"'
        comando = e.consultar(verbo + r"\Ejecutar_con_Pelorin\command")
        comprobar(comando == {"(Default)": propio}, f"own verb {comando}")
        # The click left the focus on "Asociar"; List2 comes just before it.
        e.teclas(wid, "shift+Tab", "Up")
        elegida(destino - 1, "Up")
        e.teclas(wid, "Down")
        v = elegida(destino, "again")
        botones = (v["cmdAsociar"]["habilitado"], v["cmdDesasociar"]["habilitado"])
        comprobar(botones == (False, True), f"buttons once associated {botones}")
        comprobar(f"Ejecutar_con_Pelorin ({propio})" in v["List1"]["lineas"], f"List1 {v['List1']['lineas']}")

        e.pulsar(wid, *centro("cmdDesasociar"))
        comprobar(e.consultar(verbo) == {"(Default)": "open"}, f"shell key {e.consultar(verbo)}")
        e.pulsar(wid, *PESTANA[1])
        e.mostrada(lambda v: v["ContSolapa0"]["visible"] and not v["ContSolapa1"]["visible"], "tab 1 did not open")
        e.captura("catalogo")
        e.teclas(wid, "Escape")
        comprobar(e.fin(proceso) == 0, "exit status")


def sin_extensiones_del_prefijo(e):
    """The .reg text that deletes every extension Wine's prefix registers, so the catalog holds
    only a case's own."""
    claves = e.x("wine", "reg", "query", "HKEY_CLASSES_ROOT").splitlines()
    return "".join(f"[-{c.strip()}]\n\n" for c in claves if c.strip().upper().startswith("HKEY_CLASSES_ROOT\\."))


def caso_teclado(o):
    """The keys of both lists (tests/gui/comun/teclado.py), each row checked by what the window
    shows (the selected line, the first line shown) and by what the logic made of it: in the
    catalog, the extension made current and its programs loaded; in List1 nothing, until Enter
    starts the line the keys reached."""
    with Sesion(o, "teclado") as e:
        e.importar(sin_extensiones_del_prefijo(e) +
                   teclado.semilla(lambda verbo: f'"{ruta_windows(o.argv)}" {verbo} "%1"'))
        lineas = teclado.catalogo()
        proceso = e.pelorin()
        try:
            v = e.mostrada(lambda v: v["List2"]["lineas"] == lineas and v["Text1"]["texto"] == "Modo de Configuración",
                           "the catalog never loaded")
        except Fallo:
            otras = sorted(set(e.una()["List2"]["lineas"]) ^ set(lineas))
            raise Fallo(f"the catalog is not the seeded one: {otras[:12]}") from None
        wid = e.wid()
        e.teclas(wid, "Tab", "Tab", "Tab", "Tab")
        comprobar(e.una().foco_nombre() == "List2", f"the focus is on {e.una().foco_nombre()}")
        for nombre, teclas, linea, arriba in teclado.tabla_del_catalogo(v["List2"]["visibles"]):
            e.teclas_de_lista(wid, teclas)
            extension = teclado.extension_de(lineas[linea])
            v = e.mostrada(lambda v: v["Text1"]["texto"] == extension, f"{nombre}: Text1 never showed {extension}")
            lista = v["List2"]
            comprobar((lista["seleccion"], lista["arriba"]) == (linea, arriba),
                      f"{nombre}: line {lista['seleccion']} selected, {lista['arriba']} on top; expected {linea}, {arriba}")
            comprobar(v["List1"]["lineas"] == teclado.programas(extension), f"{nombre}: List1 {v['List1']['lineas']}")
            if nombre == "txt":
                e.captura("teclado-catalogo")
        e.teclas(wid, "Escape")
        comprobar(e.fin(proceso) == 0, "exit status")

        archivo = r"C:\datos\informe." + teclado.EXTENSION_LARGA
        proceso = e.pelorin(archivo)
        v = e.mostrada(lambda v: len(v["List1"]["lineas"]) == len(teclado.VERBOS), "the verbs never loaded")
        wid = e.wid()
        e.teclas(wid, *["Tab"] * 6)
        comprobar(e.una().foco_nombre() == "List1", f"the focus is on {e.una().foco_nombre()}")
        for nombre, teclas, linea, arriba in teclado.tabla_de_programas(v["List1"]["visibles"]):
            e.teclas_de_lista(wid, teclas)
            lista = e.mostrada()["List1"]
            comprobar((lista["seleccion"], lista["arriba"]) == (linea, arriba),
                      f"{nombre}: line {lista['seleccion']} selected, {lista['arriba']} on top; expected {linea}, {arriba}")
            comprobar(not os.path.exists(e.dentro("argv.txt")), f"{nombre}: a key started a program")
            if nombre == "conv":
                e.captura("teclado-programas")
        e.teclas(wid, "Return")
        comprobar(e.argumentos() == ["ver", archivo], f"started with {e.argumentos()}")
        comprobar(e.fin(proceso) == 0, "exit status")


def caso_examinar(o):
    """"Examinar..." opens the dialog on the first filter; a chosen file becomes current and its
    programs load; a cancel keeps the file and reloads them."""
    with Sesion(o, "examinar") as e:
        e.importar(semilla_de_tipos(o))
        elegido = e.dentro("docs", "b.pelx")
        open(elegido, "w").close()
        proceso = e.pelorin()
        e.mostrada(lambda v: v["List2"]["lineas"] and v["Text1"]["texto"] == "Modo de Configuración",
                   "the catalog never loaded")
        wid = e.wid()

        def dialogo(paso):
            v = e.una(lambda v: any(t == "Ejecutar archivo" for _, t, _ in v.textos_de_otras()), f"{paso}: no dialog")
            return [textos for _, t, textos in v.textos_de_otras() if t == "Ejecutar archivo"][0]

        e.pulsar(wid, *centro("cmdExaminar"))
        comprobar("Todos los archivos (*.*)" in dialogo("cancel"), "the first filter is not selected")
        e.captura("examinar")
        caja = e.visible("Ejecutar archivo")
        e.teclas(caja, "Escape")
        v = e.mostrada(lambda v: not v.ventanas, "the dialog stayed")
        comprobar(v["Text1"]["texto"] == "Modo de Configuración", f"Text1 after a cancel {v['Text1']['texto']!r}")
        comprobar(v["List1"]["lineas"] == ["No hay programas asociados a la extensión: "], f"List1 {v['List1']['lineas']}")

        def elegir(paso, ruta, antes):
            """The window once the dialog has chosen ruta, typed into it, and Text1 left antes."""
            e.pulsar(wid, *centro("cmdExaminar"))
            dialogo(paso)
            caja = e.visible("Ejecutar archivo")
            e.x("xdotool", "windowactivate", "--sync", caja)
            e.x("xdotool", "type", "--delay", "30", ruta_windows(ruta))
            e.x("xdotool", "key", "--clearmodifiers", "Return")
            return e.mostrada(lambda v: not v.ventanas and v["Text1"]["texto"].lower() != antes.lower(), f"{paso}: nothing chosen")

        v = elegir("choice", elegido, "Modo de Configuración")
        comprobar(v["Text1"]["texto"].lower() == ruta_windows(elegido).lower(), f"Text1 {v['Text1']['texto']!r}")
        comprobar(v["List1"]["lineas"] == [f"open ({comando_del_ayudante(o)})"], f"List1 {v['List1']['lineas']}")
        comprobar(v["TabStrip1"]["pestana"] == 2, "the dialog changed the tab")

        # A name outside the ANSI code page comes back whole, not as the look-alike file beside it.
        extrano = e.dentro("docs", "Łazienki.pelx")
        parecido = e.dentro("docs", "Lazienki.pelx")
        for ruta in (extrano, parecido):
            open(ruta, "w").close()
        v = elegir("a name outside the code page", extrano, ruta_windows(elegido))
        comprobar(v["Text1"]["texto"].lower() != ruta_windows(parecido).lower(), f"Text1 {v['Text1']['texto']!r}")
        comprobar(v["Text1"]["texto"].lower().endswith("\\?azienki.pelx"), f"Text1 {v['Text1']['texto']!r}")
        e.teclas(wid, "Escape")
        comprobar(e.fin(proceso) == 0, "exit status")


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
        e.importar(semilla_de_tipos(o))
        o.pelorin = os.path.join(carpeta, "Pelorin.exe")
        proceso = e.pelorin()
        e.mostrada(lambda v: ".pelx (Pelorin.Prueba)" in v["List2"]["lineas"] and v["TabStrip1"]["pestana"] == 2
                   and v["Text1"]["texto"] == "Modo de Configuración", "no catalog in configuration mode")
        e.captura("paquete")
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
        e.importar(semilla_de_tipos(o))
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
                lambda v: v["TabStrip1"]["pestana"] == 1 and v["List1"]["lineas"] == [f"open ({comando_del_ayudante(o)})"])
            e.mostrada(lambda v: v["Text1"]["texto"] == texto and modo(v),
                       f"{nombre}: never showed {texto[:60]!r} in {'file' if archivo else 'configuration'} mode")
            if not archivo:
                e.teclas(e.wid(), "Escape")
            else:
                e.teclas(e.wid(), "Return")
                if inicia:
                    comprobar(e.argumentos() == [texto], f"{nombre}: argv")
                    os.remove(salida)
                else:
                    time.sleep(1)
                    e.mostrada(mensaje=f"{nombre}: the window went after a launch that cannot start")
                    if os.path.exists(salida):
                        raise Fallo(f"{nombre}: started with {e.argumentos()[0][:60]!r}")
                    e.teclas(e.wid(), "Escape")
            comprobar(e.fin(proceso) == 0, f"{nombre}: exit status")


CASOS = {
    "catalogo": caso_catalogo,
    "examinar": caso_examinar,
    "distribucion": caso_distribucion,
    "tabulador": caso_tabulador,
    "configuracion": caso_configuracion,
    "cierre": caso_cierre,
    "segunda_instancia": caso_segunda_instancia,
    "mensaje": caso_mensaje,
    "tamano": caso_tamano,
    "lanzar": caso_lanzar,
    "sin_pantalla": caso_sin_pantalla,
    "paquete": caso_paquete,
    "entrada_mala": caso_entrada_mala,
    "teclado": caso_teclado,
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
