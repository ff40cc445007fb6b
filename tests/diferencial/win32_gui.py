#!/usr/bin/env python3
"""One scenario of escenarios.json on Pelorin.exe under Wine, through the Win32 GUI driver: the
window read by espiar_ventana.exe, the registry by reg query, the started program's argv by
registrar_argv.

Usage: win32_gui.py SCENARIO --tabla JSON --base DIR --pelorin EXE --espia EXE --argv EXE --capturas DIR
"""

import argparse
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "win32gui"))
import ventana_gui as w  # noqa: E402
import tabla  # noqa: E402


class Corredor:
    def __init__(self, e, o):
        self.e = e
        self.o = o
        self.salida = e.dentro("argv.txt")
        e.entorno["PELORIN_ARGV_SALIDA"] = w.ruta_windows(self.salida)

    def arrancar(self, cola, sin_ventana):
        self.proceso = self.e.pelorin(*cola)
        if not sin_ventana:
            self.e.mostrada()
            self.wid = self.e.wid()

    def ver(self, vista):
        v = self.e.una()
        if "text1" in vista:
            tabla.igual(v["Text1"]["texto"], vista["text1"], "Text1")
        if "list1" in vista:
            tabla.igual(v["List1"]["lineas"], vista["list1"], "List1")
        if "seleccion" in vista:
            tabla.igual(v["List1"]["seleccion"], vista["seleccion"], "List1's selection")
        if "pestana" in vista:
            p = vista["pestana"]
            tabla.igual((v["TabStrip1"]["pestana"], v[f"ContSolapa{p - 1}"]["visible"]), (p, True), "tab")
        if "list2" in vista:
            tabla.igual(tabla.lineas_propias(v["List2"]["lineas"]), vista["list2"], "List2")
        if "botones" in vista:
            tabla.igual([v["cmdAsociar"]["habilitado"], v["cmdDesasociar"]["habilitado"]], vista["botones"], "buttons")

    def enter(self):
        self.e.teclas(self.wid, "Return")

    def linea(self, n):
        self.e.pulsar(self.wid, *w.primera_linea("List1"))
        self.e.teclas(self.wid, *["Down"] * n)

    def marcar(self, casilla):
        self.e.pulsar(self.wid, *w.centro(casilla))

    def guardar(self):
        self.e.pulsar(self.wid, *w.centro("cmdGuardarSelec"))

    def asociar(self):
        self.e.pulsar(self.wid, *w.centro("cmdAsociar"))

    def desasociar(self):
        self.e.pulsar(self.wid, *w.centro("cmdDesasociar"))

    def catalogo(self, linea):
        """The table's lines sort last (their extensions start with zz), so End and a few Ups reach
        them among the prefix's own types."""
        cargado = lambda v: linea in v["List2"]["lineas"] and v["Text1"]["texto"] != "Cargando las extensiones, un momento..."
        lineas = self.e.una(cargado, f"{linea} is not in List2")["List2"]["lineas"]
        self.e.pulsar(self.wid, *w.primera_linea("List2"))
        self.e.teclas(self.wid, "End", *["Up"] * (len(lineas) - 1 - lineas.index(linea)))
        extension = linea[1:linea.index(" (")]
        self.e.una(lambda v: v["Text1"]["texto"] == extension, f"choosing {linea} did not make it current")

    def mensaje(self, texto):
        v = self.e.una(lambda v: v.ventanas, "no message box")
        tabla.igual(v.textos_de_otras(), [("#32770", "Pelorin", ["OK", texto])], "message box")
        caja = self.e.x("xdotool", "search", "--onlyvisible", "--name", "^Pelorin$").split()[0]
        self.e.teclas(caja, "Return")
        self.e.mostrada(lambda v: not v.ventanas, "the message box stayed")

    def terminar(self, fin):
        if fin == "abierta":
            self.e.teclas(self.wid, "Escape")
        tabla.igual(self.e.fin(self.proceso), 0, "exit status")

    def argumentos(self, inicia):
        if inicia:
            return w.argumentos_recibidos(self.salida)
        # A program that would start has had the whole run and Wine's process start to appear.
        time.sleep(0.5)
        return None if not os.path.exists(self.salida) else w.argumentos_recibidos(self.salida)

    def valor_de_clave(self, clave):
        """The key's default value; None when the key is missing."""
        larga = tabla.raiz_larga(clave)
        if subprocess.run(["wine", "reg", "query", larga], env=self.e.entorno, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode != 0:
            return None
        return self.e.consultar(larga).get("(Default)", "")

    def ajustes(self, seccion):
        return self.e.consultar(tabla.AJUSTES + "\\" + seccion)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("escenario")
    for opcion in ("--tabla", "--base", "--pelorin", "--espia", "--argv", "--capturas"):
        parser.add_argument(opcion, required=True)
    o = parser.parse_args()
    marcadores = {"DOCS": r"C:\Mis Datos", "SEP": "\\", "AYUDANTE": w.ruta_windows(o.argv),
                  "PROPIO": f'"{w.ruta_windows(o.pelorin)}" "%1"'}
    escenario = tabla.Escenario(o.tabla, o.escenario, "windows", marcadores)
    try:
        with w.Escritorio(o, f"dif-{o.escenario}") as e:
            e.importar(escenario.reg())
            tabla.correr(escenario, Corredor(e, o), lambda condicion, paso: w.esperar(condicion, paso))
    except (w.Fallo, tabla.Diferencia) as fallo:
        print(f"FAIL {o.escenario}: {fallo}", file=sys.stderr)
        return 1
    print(f"ok {o.escenario}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
