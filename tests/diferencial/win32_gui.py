#!/usr/bin/env python3
"""One scenario of escenarios.json on Pelorin.exe under Wine, through the Win32 GUI driver: the
window read by espiar_ventana.exe, the registry by reg query, the started program's argv by
registrar_argv.

Usage: win32_gui.py SCENARIO --tabla JSON --base DIR --pelorin EXE --espia EXE --argv EXE --capturas DIR
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "gui", "win32"))
import ventana_gui as w  # noqa: E402
import tabla  # noqa: E402


class Corredor(tabla.Corredor):
    PLATAFORMA = "windows"
    OPCIONES = ("--base", "--pelorin", "--espia", "--argv")
    Sesion = w.Sesion
    esperar = staticmethod(w.esperar)

    @staticmethod
    def marcadores(o, e):
        return {"DOCS": r"C:\Mis Datos", "SEP": "\\", "AYUDANTE": w.ruta_windows(o.argv),
                "PROPIO": f'"{w.ruta_windows(o.pelorin)}" "%1"'}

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

    def linea(self, n):
        self.e.pulsar(self.wid, *w.primera_linea("List1"))
        self.e.teclas(self.wid, *["Down"] * n)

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
        caja = self.e.visible("Pelorin")
        self.e.teclas(caja, "Return")
        self.e.mostrada(lambda v: not v.ventanas, "the message box stayed")

    def valor_de_clave(self, clave):
        """The key's default value; None when the key is missing."""
        larga = tabla.raiz_larga(clave)
        if subprocess.run(["wine", "reg", "query", larga], env=self.e.entorno, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode != 0:
            return None
        return self.e.consultar(larga).get("(Default)", "")


if __name__ == "__main__":
    sys.exit(tabla.principal(Corredor))
