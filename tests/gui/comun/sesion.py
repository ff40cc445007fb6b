"""What both drivers do on a case's X server: start it with its window manager, run the X
tools on it, find, measure, resize and capture windows, press keys and click, wait for a program,
read the argv registrar_argv recorded, and wait for the window to show a state (vista.py). A
driver's Sesion adds how its program starts, how its registry is seeded and read and how its
window is read: what the shared cases (casos.py) ask of it, listed there."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

import comprobacion
import servidor_x
from comprobacion import Fallo
from disposicion import TITULO


class Sesion:
    """A case's desktop, as a context manager: preparar() makes its folder (self.carpeta) and
    environment (self.entorno) and starts what it needs; leaving it, or a failure on the way in,
    ends all of it."""

    # Set by each driver: how long anything may take and how often it is looked at, how long
    # after a click the next one counts as a single click again, how registrar_argv's file is
    # encoded, and where to click the tabs' captions in client pixels.
    ESPERA = None
    PASO = None
    PAUSA_TRAS_CLIC = None
    CODIFICACION_DE_ARGV = "utf-8"
    PESTANA = None

    def __init__(self, opciones, nombre, gestor=True, pantalla=True):
        """gestor: a window manager on the X server; pantalla: an X server at all."""
        self.o = opciones
        self.nombre = nombre
        self.con_gestor = gestor
        self.con_pantalla = pantalla
        self.procesos = []
        self.carpeta = None
        self.xvfb = None
        self.gestor = False

    def __enter__(self):
        try:
            self.preparar()
        except BaseException:
            self.cerrar()
            raise
        return self

    def __exit__(self, *error):
        self.cerrar()

    def arrancar_x(self, gestor=True, ppp=96, pantalla="1024x768"):
        """Xvfb on a display of its own and, with gestor, openbox on it; DISPLAY in self.entorno."""
        self.xvfb, numero = servidor_x.arrancar_xvfb(self.ESPERA, ppp, pantalla)
        self.entorno["DISPLAY"] = f":{numero}"
        self.gestor = gestor
        if gestor:
            self.procesos.append(servidor_x.arrancar_openbox(numero, self.dentro("openbox"), self.dentro("openbox.txt"),
                                                             self.ESPERA))

    def cerrar(self):
        """Every process the case started, then the X server, then the case's folder."""
        for proceso in reversed(self.procesos):
            if proceso.poll() is None:
                proceso.kill()
            proceso.wait()
        if self.xvfb is not None:
            self.xvfb.kill()
            self.xvfb.wait()
        if self.carpeta is not None:
            shutil.rmtree(self.carpeta, ignore_errors=True)

    def dentro(self, *partes):
        return os.path.join(self.carpeta, *partes)

    def x(self, *orden, check=True):
        """The output of a command. Through a file, not a pipe: a program started on the way (a
        Wine server, a desktop) inherits it and would keep a pipe open."""
        with tempfile.TemporaryFile(dir=self.carpeta) as salida, tempfile.TemporaryFile(dir=self.carpeta) as error:
            codigo = subprocess.run(orden, env=self.entorno, stdout=salida, stderr=error).returncode
            salida.seek(0)
            error.seek(0)
            texto = salida.read().decode("utf-8", errors="replace")
            if check and codigo != 0:
                raise Fallo(f"{' '.join(orden)} failed: {error.read().decode(errors='replace').strip()}")
        return texto

    def visibles(self, titulo):
        """The shown windows with exactly that title."""
        return self.x("xdotool", "search", "--onlyvisible", "--name", f"^{titulo}$", check=False).split()

    def visible(self, titulo):
        """The first shown window with exactly that title, once there is one."""
        return comprobacion.esperar(lambda: self.visibles(titulo), f"no window {titulo!r} is shown", self.ESPERA,
                                    self.PASO)[0]

    def mapeada(self, salvo=()):
        """A mapped window titled as Pelorin's, other than those in salvo; None while there is none."""
        for wid in self.x("xdotool", "search", "--name", f"^{TITULO}$", check=False).split():
            if wid not in salvo and "IsViewable" in self.x("xwininfo", "-id", wid, check=False):
                return wid
        return None

    def geometria(self, wid):
        campos = {}
        for linea in self.x("xwininfo", "-id", wid).splitlines():
            clave, _, valor = linea.strip().partition(":")
            campos[clave] = valor.strip()
        return (int(campos["Absolute upper-left X"]), int(campos["Absolute upper-left Y"]),
                int(campos["Width"]), int(campos["Height"]))

    def estado(self, wid):
        """The window manager's state of a window: Normal, Iconic or Withdrawn."""
        for linea in self.x("xprop", "-id", wid, "WM_STATE", check=False).splitlines():
            if "window state:" in linea:
                return linea.split(":", 1)[1].strip()
        return "Withdrawn"

    def titulo(self, wid):
        return self.x("xdotool", "getwindowname", wid).strip()

    def acciones_permitidas(self, wid):
        """What the window manager offers to do with the window (_NET_WM_ALLOWED_ACTIONS)."""
        return self.x("xprop", "-id", wid, "_NET_WM_ALLOWED_ACTIONS")

    def redimensionar(self, wid, ancho, alto):
        """A resize of the window itself, which a window manager may let through."""
        self.x("xdotool", "windowsize", wid, str(ancho), str(alto))

    def arrastrar_el_borde(self, wid):
        """The bottom-right corner dragged outwards, then the window resized with Alt and the
        right button, as openbox offers."""
        x, y, w, h = self.geometria(wid)
        self.x("xdotool", "mousemove", str(x + w), str(y + h), "mousedown", "1", "mousemove", str(x + w + 90),
               str(y + h + 70), "mouseup", "1")
        self.x("xdotool", "keydown", "alt", "mousemove", str(x + w - 5), str(y + h - 5), "mousedown", "3",
               "mousemove", str(x + w + 90), str(y + h + 70), "mouseup", "3", "keyup", "alt")
        time.sleep(0.5)

    def minimizar(self, wid):
        self.x("xdotool", "windowminimize", "--sync", wid)

    def restaurar(self, wid):
        self.x("xdotool", "windowactivate", "--sync", wid)

    def capturar(self, nombre, espera=0.3):
        """A screenshot of the whole screen, once what was just done has had espera seconds to show."""
        os.makedirs(self.o.capturas, exist_ok=True)
        ruta = os.path.join(self.o.capturas, f"{nombre}.png")
        time.sleep(espera)
        self.x("import", "-window", "root", ruta)
        return ruta

    def vigente(self, wid):
        """The window to send input to: wid itself, unless a driver knows it can be replaced."""
        return wid

    def activar(self, wid):
        self.x("xdotool", "windowactivate", "--sync", wid) if self.gestor else self.x("xdotool", "windowfocus", wid)

    def teclas(self, wid, *teclas):
        self.activar(self.vigente(wid))
        for tecla in teclas:
            self.x("xdotool", "key", "--clearmodifiers", tecla)
            time.sleep(0.3)

    def escribir(self, wid, texto, demora=30):
        """texto typed into wid's focused control, one key every demora ms."""
        self.activar(self.vigente(wid))
        self.x("xdotool", "type", "--delay", str(demora), texto)

    def teclas_de_lista(self, wid, teclas):
        """Key names, or a text typed at one key every 100 ms as a new search: first the
        type-ahead's pause of a second goes by."""
        if not isinstance(teclas, str):
            self.teclas(wid, *teclas)
            return
        time.sleep(1.2)
        self.escribir(wid, teclas, demora=100)
        time.sleep(0.3)

    def pulsar(self, wid, x, y, veces=1):
        wid = self.vigente(wid)
        self.activar(wid)
        self.x("xdotool", "mousemove", "--window", wid, str(x), str(y), "click", "--repeat", str(veces), "1")
        time.sleep(self.PAUSA_TRAS_CLIC)

    def caja_de_cierre(self, wid):
        """Where on the screen the close box is: openbox draws it at the right of the title bar."""
        x, y, w, _ = self.geometria(wid)
        marco = [int(n) for n in self.x("xprop", "-id", wid, "_NET_FRAME_EXTENTS").split("=")[1].split(",")]
        return x + w + marco[1] - 10, y - marco[2] // 2

    def pulsar_pestana(self, wid, pestana):
        self.pulsar(wid, *self.PESTANA[pestana])

    def pulsar_la_caja_de_cierre(self, wid):
        self.x("xdotool", "mousemove", *map(str, self.caja_de_cierre(wid)), "click", "1")

    def fin(self, proceso, espera=None):
        """The exit status once Pelorin ends; its output goes to stderr when that is not 0."""
        try:
            codigo = proceso.wait(timeout=espera or self.ESPERA)
        except subprocess.TimeoutExpired:
            raise Fallo("Pelorin did not end") from None
        if codigo != 0:
            print(f"Pelorin ended with {codigo}; its output:\n{self.texto_de_salida()[-3000:]}", file=sys.stderr)
        return codigo

    def argumentos(self, espera=None):
        """The argv registrar_argv was started with, once it has written it (whole: it renames)."""
        salida = self.dentro("argv.txt")
        comprobacion.esperar(lambda: os.path.exists(salida), "the started program never ran", espera or self.ESPERA,
                             self.PASO)
        with open(salida, encoding=self.CODIFICACION_DE_ARGV) as archivo:
            return archivo.read().splitlines()

    def iniciado(self):
        """Whether registrar_argv has run."""
        return os.path.exists(self.dentro("argv.txt"))

    def opciones_guardadas(self):
        return self.ajustes("General")

    # The window's state, read by the driver's vista(wid, paso).
    def ver(self, wid, paso, **estado):
        """The window's reading now, once it shows estado."""
        return self.vista(wid, paso).comprobar(f"{self.nombre}: {paso}", **estado)

    def esperar_vista(self, wid, paso, **estado):
        """The first reading of the window that shows estado; a reading the driver cannot make
        yet (the window not there) counts as one that does not."""
        ultima = ["nothing read"]

        def leida():
            try:
                vista = self.vista(wid, paso)
            except Fallo as fallo:
                ultima[:] = [str(fallo)]
                return None
            ultima[:] = vista.diferencias(estado)
            return None if ultima else vista
        try:
            return comprobacion.esperar(leida, "", self.ESPERA, self.PASO)
        except Fallo:
            raise Fallo(f"{self.nombre}: {paso}: " + "; ".join(ultima)) from None
