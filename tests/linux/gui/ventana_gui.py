#!/usr/bin/env python3
"""The real pelorin executable under Xvfb -dpi 96 with openbox, driven with xdotool.

Usage: ventana_gui.py CASE --pelorin EXE --reg PELORIN_REG --demo DEMO.reg --capturas DIR

Each case starts its own X server on a free display, a window manager, and a private
XDG_CONFIG_HOME (so its own hive) and XDG_RUNTIME_DIR. Places are the layout's twips over 15,
one pixel at 96 dpi; a control counts as in place when each of its edges is found within 2 px.
"""

import argparse
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time

TITULO = "Pelorin 1.0"
ANCHO, ALTO = 5895 // 15, 4590 // 15
PANEL = (150, 870)

# Left, top, width, height in twips, relative to the parent; the panel's controls to the panel.
VENTANA = {
    "Text1": (90, 90, 4455, 285),
    "cmdExaminar": (4650, 60, 1125, 345),
    "TabStrip1": (90, 510, 5685, 3225),
    "chkNoMostrar": (90, 3840, 4395, 255),
    "chkDescargar": (90, 4170, 4395, 255),
    "cmdSalir": (4650, 4110, 1125, 345),
}
PAGINA_1 = {
    "List1": (60, 60, 5415, 1740),
    "chkExtAuto": (60, 1890, 4425, 315),
    "cmdGuardarSelec": (2490, 2340, 1725, 345),
    "cmdExec": (4350, 2340, 1125, 345),
}
PAGINA_2 = {
    "List2": (60, 60, 5415, 2160),
    "cmdAsociar": (3120, 2340, 1125, 345),
    "cmdDesasociar": (4350, 2340, 1125, 345),
}
TOLERANCIA = 2
ESPERA = 15.0


def en_pixeles(lugar, padre=(0, 0)):
    x, y, w, h = lugar
    return ((padre[0] + x) // 15, (padre[1] + y) // 15, w // 15, h // 15)


def lugares(pagina):
    todos = {nombre: en_pixeles(lugar) for nombre, lugar in VENTANA.items()}
    todos.update({nombre: en_pixeles(lugar, PANEL) for nombre, lugar in pagina.items()})
    return todos


class Fallo(Exception):
    pass


def comprobar(condicion, mensaje):
    if not condicion:
        raise Fallo(mensaje)


def esperar(condicion, mensaje, espera=ESPERA):
    limite = time.monotonic() + espera
    while time.monotonic() < limite:
        valor = condicion()
        if valor:
            return valor
        time.sleep(0.1)
    raise Fallo(mensaje)


class Imagen:
    """The window's client area, read from a screenshot of the root window."""

    def __init__(self, png, x, y, w, h):
        ppm = subprocess.run(["convert", png, "-crop", f"{w}x{h}+{x}+{y}", "+repage", "ppm:-"],
                             check=True, capture_output=True).stdout
        campos = ppm.split(maxsplit=4)
        comprobar(campos[0] == b"P6", "convert did not give a PPM")
        self.w, self.h = int(campos[1]), int(campos[2])
        self.datos = campos[4]
        # No control reaches the client area's bottom-left corner: the window's own face.
        self.fondo = self.pixel(2, self.h - 3)

    def pixel(self, x, y):
        i = 3 * (y * self.w + x)
        return tuple(self.datos[i:i + 3])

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


class Escritorio:
    """An X server with a window manager and a private home for one case."""

    def __init__(self, opciones, nombre, gestor=True):
        self.o = opciones
        self.nombre = nombre
        self.gestor = gestor
        self.procesos = []

    def __enter__(self):
        self.carpeta = tempfile.mkdtemp(prefix=f"pelorin-gui-{self.nombre}-")
        for sub in ("config", "run", "home", "docs"):
            os.makedirs(os.path.join(self.carpeta, sub), mode=0o700)
        leer, escribir = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(escribir), "-dpi", "96", "-screen", "0",
                                      "1024x768x24", "-nolisten", "tcp"], pass_fds=(escribir,),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(escribir)
        comprobar(select.select([leer], [], [], ESPERA)[0], "Xvfb did not start")
        pantalla = os.read(leer, 32).decode().strip()
        os.close(leer)
        entorno = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
        entorno.update(DISPLAY=f":{pantalla}", HOME=self.dentro("home"), XDG_CONFIG_HOME=self.dentro("config"),
                       XDG_RUNTIME_DIR=self.dentro("run"))
        self.entorno = entorno
        if self.gestor:
            self.procesos.append(subprocess.Popen(["openbox"], env=entorno, stdout=subprocess.DEVNULL,
                                                  stderr=subprocess.DEVNULL))
            esperar(lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in self.x("xprop", "-root", check=False),
                    "openbox did not start")
        return self

    def __exit__(self, *error):
        for proceso in reversed(self.procesos):
            proceso.kill()
            proceso.wait()
        self.xvfb.kill()
        self.xvfb.wait()
        shutil.rmtree(self.carpeta, ignore_errors=True)

    def dentro(self, *partes):
        return os.path.join(self.carpeta, *partes)

    def x(self, *orden, check=True):
        r = subprocess.run(orden, env=self.entorno, capture_output=True, text=True)
        if check and r.returncode != 0:
            raise Fallo(f"{' '.join(orden)} failed: {r.stderr.strip()}")
        return r.stdout

    def registro(self, *orden):
        return self.x(self.o.reg, *orden)

    def importar(self, texto):
        ruta = self.dentro("sembrar.reg")
        with open(ruta, "w", encoding="utf-8") as archivo:
            archivo.write("Windows Registry Editor Version 5.00\n\n" + texto)
        self.registro("import", ruta)

    def opciones_guardadas(self):
        salida = self.x(self.o.reg, "query",
                        r"HKEY_CURRENT_USER\Software\VB and VBA Program Settings\Pelorin.ini\General", check=False)
        return {campos[0]: campos[2] for campos in (l.split() for l in salida.splitlines()) if len(campos) == 3}

    def pelorin(self, *argumentos, entorno=None):
        self.salida = open(self.dentro("salida.txt"), "w+")
        proceso = subprocess.Popen([self.o.pelorin, *argumentos], env=entorno or self.entorno,
                                   stdout=self.salida, stderr=subprocess.STDOUT)
        self.procesos.append(proceso)
        return proceso

    def texto_de_salida(self):
        self.salida.flush()
        self.salida.seek(0)
        return self.salida.read()

    def ventana(self):
        def mapeada():
            for wid in self.x("xdotool", "search", "--name", f"^{TITULO}$", check=False).split():
                if "IsViewable" in self.x("xwininfo", "-id", wid, check=False):
                    return wid
            return None
        wid = esperar(mapeada, "the window never appeared")
        # Let the first paint land before anything is read from the screen.
        time.sleep(0.5)
        return wid

    def geometria(self, wid):
        campos = {}
        for linea in self.x("xwininfo", "-id", wid).splitlines():
            clave, _, valor = linea.strip().partition(":")
            campos[clave] = valor.strip()
        return (int(campos["Absolute upper-left X"]), int(campos["Absolute upper-left Y"]),
                int(campos["Width"]), int(campos["Height"]))

    def captura(self, wid, nombre):
        os.makedirs(self.o.capturas, exist_ok=True)
        ruta = os.path.join(self.o.capturas, f"{nombre}.png")
        time.sleep(0.3)
        self.x("import", "-window", "root", ruta)
        return Imagen(ruta, *self.geometria(wid))

    def activar(self, wid):
        self.x("xdotool", "windowactivate", "--sync", wid) if self.gestor else self.x("xdotool", "windowfocus", wid)

    def pulsar(self, wid, x, y):
        self.x("xdotool", "mousemove", "--window", wid, str(x), str(y), "click", "1")
        # Further than FLTK's double-click time, so the next click counts as a single one.
        time.sleep(1.1)

    def teclas(self, wid, *teclas):
        self.activar(wid)
        for tecla in teclas:
            self.x("xdotool", "key", "--clearmodifiers", tecla)
            time.sleep(0.3)

    def fin(self, proceso, espera=ESPERA):
        try:
            return proceso.wait(timeout=espera)
        except subprocess.TimeoutExpired:
            raise Fallo("pelorin did not end") from None


def comprobar_pagina(imagen, pagina, nombre):
    errores = []
    for control, lugar in lugares(pagina).items():
        ok, detalle = imagen.en_su_sitio(control, lugar)
        if not ok:
            errores.append(f"{control}: {detalle}")
    comprobar(not errores, f"{nombre}: controls out of place:\n  " + "\n  ".join(errores))


def pagina_visible(imagen):
    """1 or 2 by the buttons that only each page has; 0 when neither is whole."""
    una = imagen.en_su_sitio("cmdGuardarSelec", lugares(PAGINA_1)["cmdGuardarSelec"])[0]
    dos = imagen.en_su_sitio("cmdAsociar", lugares(PAGINA_2)["cmdAsociar"])[0]
    return 1 if una and not dos else 2 if dos and not una else 0


def centro(lugar):
    x, y, w, h = lugar
    return x + w // 2, y + h // 2


PESTANA_1 = (6 + 40, 34 + 11)
PESTANA_2 = (6 + 170, 34 + 11)


def caso_distribucion(o):
    """File mode opens on tab 1 at the layout's places; tab 2's page fits the same way."""
    with Escritorio(o, "distribucion") as e:
        e.registro("import", o.demo)
        documento = e.dentro("docs", "informe.txt")
        proceso = e.pelorin(documento)
        wid = e.ventana()
        comprobar(e.x("xdotool", "getwindowname", wid).strip() == TITULO, "caption")
        x, y, w, h = e.geometria(wid)
        comprobar((w, h) == (ANCHO, ALTO), f"client area {w}x{h}, expected {ANCHO}x{ALTO}")
        comprobar_pagina(e.captura(wid, "distribucion-pestana-1"), PAGINA_1, "tab 1")
        e.pulsar(wid, *PESTANA_2)
        comprobar_pagina(e.captura(wid, "distribucion-pestana-2"), PAGINA_2, "tab 2")
        acciones = e.x("xprop", "-id", wid, "_NET_WM_ALLOWED_ACTIONS")
        comprobar("MAXIMIZE" not in acciones and "RESIZE" not in acciones, f"window manager may {acciones}")
        e.teclas(wid, "Escape")
        comprobar(e.fin(proceso) == 0, "exit status")


def caso_configuracion(o):
    """/C opens on tab 2 with the catalog; Esc ends the run and stores the options."""
    with Escritorio(o, "configuracion") as e:
        e.registro("import", o.demo)
        proceso = e.pelorin("/C")
        wid = e.ventana()
        imagen = esperar(lambda: (lambda i: i if pagina_visible(i) == 2 else None)(e.captura(wid, "configuracion")),
                         "tab 2's page is not in front")
        comprobar_pagina(imagen, PAGINA_2, "configuration mode")
        comprobar(e.opciones_guardadas() == {}, "options stored before closing")
        e.teclas(wid, "Escape")
        comprobar(e.fin(proceso) == 0, "exit status")
        comprobar(e.opciones_guardadas() == {"CargarAuto": "0", "Descargar": "1"},
                  f"stored options {e.opciones_guardadas()}")


def caso_cierre(o):
    """The close box runs the closing steps: a box ticked by the user is stored."""
    with Escritorio(o, "cierre") as e:
        proceso = e.pelorin("/C")
        wid = e.ventana()
        e.pulsar(wid, *centro(en_pixeles(VENTANA["chkNoMostrar"])))
        x, y, w, h = e.geometria(wid)
        marco = [int(v) for v in e.x("xprop", "-id", wid, "_NET_FRAME_EXTENTS").split("=")[1].split(",")]
        e.x("xdotool", "mousemove", str(x + w + marco[1] - 10), str(y - marco[2] // 2), "click", "1")
        comprobar(e.fin(proceso) == 0, "exit status")
        comprobar(e.opciones_guardadas() == {"CargarAuto": "1", "Descargar": "1"},
                  f"stored options {e.opciones_guardadas()}")


def caso_tamano(o):
    """The size holds: the window manager refuses a border drag, and a resize that gets through
    (no window manager to refuse it) snaps back."""
    with Escritorio(o, "tamano") as e:
        proceso = e.pelorin("/C")
        wid = e.ventana()
        x, y, w, h = e.geometria(wid)
        e.x("xdotool", "mousemove", str(x + w), str(y + h), "mousedown", "1", "mousemove", str(x + w + 90),
            str(y + h + 70), "mouseup", "1")
        e.x("xdotool", "keydown", "alt", "mousemove", str(x + w - 5), str(y + h - 5), "mousedown", "3",
            "mousemove", str(x + w + 90), str(y + h + 70), "mouseup", "3", "keyup", "alt")
        time.sleep(0.5)
        comprobar(e.geometria(wid)[2:] == (ANCHO, ALTO), f"size after a drag {e.geometria(wid)[2:]}")
        e.teclas(wid, "Escape")
        comprobar(e.fin(proceso) == 0, "exit status")
    with Escritorio(o, "tamano-sin-gestor", gestor=False) as e:
        proceso = e.pelorin("/C")
        wid = e.ventana()
        e.x("xdotool", "windowsize", wid, "480", "400")
        esperar(lambda: e.geometria(wid)[2:] == (ANCHO, ALTO), "the size did not snap back")
        e.captura(wid, "tamano-sin-gestor")
        e.teclas(wid, "Escape")
        comprobar(e.fin(proceso) == 0, "exit status")


def caso_pestanas(o):
    """Tabs switch by mouse, by Ctrl+Tab anywhere, and by the arrows on the focused strip."""
    with Escritorio(o, "pestanas") as e:
        e.registro("import", o.demo)
        proceso = e.pelorin(e.dentro("docs", "a.txt"))
        wid = e.ventana()
        def en_frente(esperada, paso):
            esperar(lambda: pagina_visible(e.captura(wid, f"pestanas-{paso}")) == esperada,
                    f"{paso}: page {esperada} is not in front")
        en_frente(1, "inicio")
        e.pulsar(wid, *PESTANA_2)
        en_frente(2, "clic-2")
        e.pulsar(wid, *PESTANA_1)
        en_frente(1, "clic-1")
        e.teclas(wid, "Left")
        en_frente(1, "izquierda-en-la-primera")
        e.teclas(wid, "Right")
        en_frente(2, "derecha")
        e.teclas(wid, "Left")
        en_frente(1, "izquierda")
        e.pulsar(wid, *centro(en_pixeles(VENTANA["chkDescargar"])))
        e.teclas(wid, "ctrl+Tab")
        en_frente(2, "ctrl-tab")
        e.teclas(wid, "ctrl+shift+Tab")
        en_frente(1, "ctrl-shift-tab")
        e.teclas(wid, "Escape")
        comprobar(e.fin(proceso) == 0, "exit status")


def caso_sin_pantalla(o):
    """Without a display: a window that must be shown is a clear error with nothing stored; an
    auto-run that ends the program needs no display and loads no window module."""
    with Escritorio(o, "sin-pantalla", gestor=False) as e:
        e.registro("import", o.demo)
        sin_pantalla = {k: v for k, v in e.entorno.items() if k != "DISPLAY"}
        proceso = e.pelorin("/C", entorno=sin_pantalla)
        comprobar(e.fin(proceso) != 0, "a window it could not show counted as success")
        salida = e.texto_de_salida()
        comprobar("no se puede abrir la ventana" in salida and "DISPLAY" in salida, f"stderr: {salida!r}")
        comprobar(e.opciones_guardadas() == {}, "options stored without a window")

        creado = e.dentro("docs", "nuevo.txt")
        e.importar("[HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\Pelorin.ini\\txt]\n"
                   "\"CargarAuto\"=\"1\"\n\"Programa\"=\"touch %1\"\n")
        proceso = e.pelorin(creado, entorno=dict(sin_pantalla, LD_DEBUG="files"))
        comprobar(e.fin(proceso) == 0, f"auto-run exit status; output: {e.texto_de_salida()[-2000:]!r}")
        esperar(lambda: os.path.exists(creado), "the remembered program did not run")
        salida = e.texto_de_salida()
        comprobar("pelorin-ventana" not in salida and "libX11" not in salida,
                  "the auto-run loaded the window module or Xlib")


def caso_mensaje(o):
    """An auto-run choice with no program stored: the message box comes first, with one button;
    Enter dismisses it and the window opens."""
    with Escritorio(o, "mensaje") as e:
        e.registro("import", o.demo)
        e.importar("[HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\Pelorin.ini\\txt]\n"
                   "\"CargarAuto\"=\"1\"\n")
        proceso = e.pelorin(e.dentro("docs", "a.txt"))
        caja = esperar(lambda: e.x("xdotool", "search", "--name", "^Pelorin$", check=False).split(),
                       "no message box")[0]
        time.sleep(0.5)
        e.captura(caja, "mensaje")
        comprobar(not e.x("xdotool", "search", "--onlyvisible", "--name", f"^{TITULO}$", check=False).strip(),
                  "the window was shown before the message was dismissed")
        e.teclas(caja, "Return")
        wid = e.ventana()
        e.teclas(wid, "Escape")
        comprobar(e.fin(proceso) == 0, "exit status")


CASOS = {
    "mensaje": caso_mensaje,
    "distribucion": caso_distribucion,
    "configuracion": caso_configuracion,
    "cierre": caso_cierre,
    "tamano": caso_tamano,
    "pestanas": caso_pestanas,
    "sin_pantalla": caso_sin_pantalla,
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("caso", choices=sorted(CASOS))
    parser.add_argument("--pelorin", required=True)
    parser.add_argument("--reg", required=True)
    parser.add_argument("--demo", required=True)
    parser.add_argument("--capturas", required=True)
    opciones = parser.parse_args()
    try:
        CASOS[opciones.caso](opciones)
    except Fallo as fallo:
        print(f"FAIL {opciones.caso}: {fallo}", file=sys.stderr)
        return 1
    print(f"ok {opciones.caso}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
