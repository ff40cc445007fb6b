#!/usr/bin/env python3
"""SIGKILL while the real window closes and stores its options: pelorin under Xvfb with openbox,
both general boxes clicked, then Esc or the close box, and the process killed a random moment
after. Afterwards PRAGMA integrity_check says ok, each option holds what it held before the close
or what a whole close stores, and nothing else in the hive changed.

Usage: cierre_en_ventana.py --pelorin EXE --reg PELORIN_REG --capturas DIR [--choques N]
(N kills, from PELORIN_CHOQUES when not given, else 20).
"""

import argparse
import contextlib
import os
import random
import shutil
import signal
import sqlite3
import statistics
import subprocess
import sys
import time

AQUI = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [os.path.join(AQUI, "..", "gui", "comun"), os.path.join(AQUI, "..", "gui", "linux")]
import ventana_gui as g  # noqa: E402
from archivo_reg import AJUSTES, ajustes  # noqa: E402
import comprobacion  # noqa: E402
from comprobacion import comprobar, informar  # noqa: E402
from disposicion import centro  # noqa: E402

# The options a close stores, with the box that shows each and the value seeded; a type and a
# remembered choice beside them, which it must leave.
CASILLAS = {"chkNoMostrar": "CargarAuto", "chkDescargar": "Descargar"}
OPCIONES = tuple(CASILLAS.values())
GENERAL = {"CargarAuto": "0", "Descargar": "1"}
# Whole closes each way before the kills.
ENTEROS = 3
SEMILLA = ('[HKEY_CLASSES_ROOT\\.txt]\n@="PelorinPrueba.txt"\n\n'
           '[HKEY_CLASSES_ROOT\\PelorinPrueba.txt\\shell\\open\\command]\n@="true \\"%1\\""\n\n'
           + ajustes("General", **GENERAL) + ajustes("txt", CargarAuto="0", Programa="true %1"))


def integridad(colmena):
    """The first line PRAGMA integrity_check answers; opening the hive also recovers its log,
    as the next Pelorin would."""
    with contextlib.closing(sqlite3.connect(colmena)) as base:
        return base.execute("PRAGMA integrity_check").fetchone()[0]


def estado(e):
    """The general options as pelorin-reg exports them, and its text for every other key."""
    claves = {}
    for bloque in e.registro("export", "--utf8").split("\n\n")[1:]:
        cabecera, _, valores = bloque.strip().partition("\n")
        claves[cabecera] = valores
    general = dict(linea.split("=", 1) for linea in claves.pop(f"[{AJUSTES}\\General]", "").splitlines())
    return {k: general.get(f'"{k}"') for k in OPCIONES}, claves


class Cierres:
    """Runs of one window on a fresh copy of the seeded hive."""

    def __init__(self, e):
        self.e = e
        self.colmena = e.dentro("config", "pelorin", "registro.db")
        self.semilla = e.dentro("semilla.db")
        self.documento = e.documento("a.txt")
        e.importar(SEMILLA)
        # pelorin-reg closed the hive, which folds its log into the file and empties it: the file
        # alone is the hive.
        comprobar(os.path.getsize(self.colmena + "-wal") == 0, "the seeded hive kept its log")
        shutil.copy2(self.colmena, self.semilla)

    def cerrar(self, por_la_caja, matar_tras=None):
        """One run closed by Esc or by the close box; killed matar_tras seconds after the close is
        sent, or left to end. For a whole close, how long after the close was sent the hive was
        last seen to change: when it closes, which folds its log into the file and empties it."""
        for resto in ("-wal", "-shm"):
            if os.path.exists(self.colmena + resto):
                os.remove(self.colmena + resto)
        shutil.copy2(self.semilla, self.colmena)
        proceso = self.e.pelorin(self.documento)
        # Looked for more often than the GUI cases do: the start is most of a run.
        wid = comprobacion.esperar(self.e.mapeada, "the window never appeared", g.ESPERA, paso=0.02)
        self.e.activar(wid)
        # openbox holds the pointer's buttons from a press on a window until it has raised it
        # (its grab is synchronous) but not the keyboard, nor where the pointer goes: a move or
        # a key sent before it lets a press go lands first, and the press's release then falls
        # outside its box, or the window is closed before the click reaches it. So each click is
        # followed by its mark on the screen before anything more is sent.
        marcas = {casilla: GENERAL[opcion] == "1" for casilla, opcion in CASILLAS.items()}
        for casilla in CASILLAS:
            self.e.x("xdotool", "mousemove", "--window", wid, *map(str, centro(casilla)), "click", "1")
            marcas[casilla] = not marcas[casilla]
            comprobacion.esperar(lambda: self.marcas(wid) == marcas, f"the click on {casilla} never showed",
                                 g.ESPERA, paso=0.02)
        if por_la_caja:
            cierre = ["xdotool", "mousemove", *map(str, self.e.caja_de_cierre(wid)), "click", "1"]
        else:
            cierre = ["xdotool", "key", "--clearmodifiers", "Escape"]
        visto = self.huella()
        enviado = time.monotonic()
        orden = subprocess.Popen(cierre, env=self.e.entorno, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if matar_tras is not None:
            time.sleep(matar_tras)
            proceso.send_signal(signal.SIGKILL)
            proceso.wait()
            orden.wait()
            return None
        # Timed on the clock the kills sleep by, not by the files' times: those come from the
        # kernel's coarse clock, a tick behind time.time(), and a quick close seemed stored before
        # it was sent. The files' times and sizes only tell that something was written.
        escrito = None
        limite = enviado + g.ESPERA
        while True:
            acabado = proceso.poll() is not None or time.monotonic() > limite
            huella = self.huella()
            if huella != visto:
                visto, escrito = huella, time.monotonic() - enviado
            if acabado:
                break
            time.sleep(0.0002)
        orden.wait()
        comprobar(self.e.fin(proceso) == 0, f"a close {'by the close box' if por_la_caja else 'by Esc'} failed")
        comprobar(os.path.getsize(self.colmena + "-wal") == 0, "the hive kept its log after a whole close")
        comprobar(escrito is not None, "a whole close never wrote the hive")
        return escrito

    def huella(self):
        """The hive's and its log's sizes and modification times; None for a file not there yet."""
        def de(ruta):
            with contextlib.suppress(FileNotFoundError):
                datos = os.stat(ruta)
                return datos.st_size, datos.st_mtime_ns
            return None
        return de(self.colmena), de(self.colmena + "-wal")

    def marcas(self, wid):
        """Whether each box shows its mark."""
        imagen = self.e.captura(wid, "cierre-en-ventana", espera=0)
        return {casilla: imagen.marcada(g.LUGAR[casilla]) for casilla in CASILLAS}


def probar(o):
    with g.Sesion(o, "cierre-matado") as e:
        cierres = Cierres(e)
        antes, resto = estado(e)
        # Whole closes, a few each way: what a close stores, and when it is stored. The kills'
        # window comes from the middle one: a close alone may be much quicker or slower than most.
        escrito, finales = [], []
        for por_la_caja in (False, True) * ENTEROS:
            escrito.append(cierres.cerrar(por_la_caja))
            comprobar(integridad(cierres.colmena) == "ok", "a whole close left the hive damaged")
            finales.append(estado(e))
        despues = finales[0][0]
        comprobar(finales == [(despues, resto)] * len(finales), f"whole closes left {finales}, not only the options changed")
        comprobar(all(despues[k] != antes[k] for k in OPCIONES), f"the clicks changed nothing: {antes} -> {despues}")
        # From before the close reaches the window to well past the hive's close: how soon xdotool
        # delivers the close varies from run to run.
        limite = 2 * statistics.median(escrito)
        cuentas = {"antes": 0, "despues": 0, "a medias": 0}
        azar = random.Random()
        for i in range(o.choques):
            espera = azar.uniform(0, limite)
            cierres.cerrar(por_la_caja=i % 2 == 1, matar_tras=espera)
            paso = f"kill {i} at {espera * 1000:.0f} ms"
            comprobar(integridad(cierres.colmena) == "ok", f"{paso}: integrity_check failed")
            ahora, resto_ahora = estado(e)
            comprobar(resto_ahora == resto, f"{paso}: other keys changed")
            for k in OPCIONES:
                comprobar(ahora[k] in (antes[k], despues[k]), f"{paso}: {k} is {ahora[k]!r}")
            cuentas["antes" if ahora == antes else "despues" if ahora == despues else "a medias"] += 1
        print(f"[ choques  ] ventana cerrando: {o.choques} muertes en {limite * 1000:.0f} ms, "
              + ", ".join(f"{n} {c}" for c, n in cuentas.items()))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pelorin", required=True)
    parser.add_argument("--reg", required=True)
    parser.add_argument("--capturas", required=True)
    parser.add_argument("--choques", type=int, default=int(os.environ.get("PELORIN_CHOQUES") or 20))
    o = parser.parse_args()
    return informar("cierre_en_ventana", lambda: probar(o))


if __name__ == "__main__":
    sys.exit(main())
