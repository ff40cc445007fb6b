#!/usr/bin/env python3
"""One scenario of escenarios.json on the pelorin executable under Xvfb, through the Linux GUI
driver. The FLTK window has no reader from outside, so it is read from screenshots: the page in
front, Text1's text by its drawn width, each list's number of lines and selected line, the
association buttons' state; the registry by pelorin-reg, the started program's argv by
registrar_argv.

Usage: linux_gui.py SCENARIO --tabla JSON --pelorin EXE --reg PELORIN_REG --ayudante EXE --dibujar EXE --capturas DIR
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "gui", "linux"))
import ventana_gui as g  # noqa: E402
import tabla  # noqa: E402


class Corredor(tabla.Corredor):
    PLATAFORMA = "posix"
    OPCIONES = ("--pelorin", "--reg", "--ayudante", "--dibujar")
    Sesion = g.Sesion
    esperar = staticmethod(g.esperar)
    # The process start is a fork away.
    ESPERA_SIN_PROGRAMA = 0.3

    @staticmethod
    def marcadores(o, e):
        return {"DOCS": e.documentos, "SEP": "/", "AYUDANTE": o.ayudante,
                "PROPIO": f'"{os.path.realpath(o.pelorin)}" "%1"'}

    def __init__(self, e, escenario, o):
        super().__init__(e, escenario, o)
        self.vistas = 0

    @staticmethod
    def argumentos_de(cola):
        """A tail is one argument: several are several files."""
        return [cola] if cola else []

    def cada_arranque(self):
        self.e.entorno["PELORIN_ARGV_CADA"] = "1"

    def arranques(self, cuantos):
        """The argv of each start, in the order they were started."""
        salida = self.e.dentro("argv.txt")
        g.esperar(lambda: len(g.arranques_hechos(salida)) >= cuantos, f"fewer than {cuantos} starts")
        time.sleep(self.ESPERA_SIN_PROGRAMA)
        return g.arranques_hechos(salida)

    def arrancar(self, cola, sin_ventana):
        if sin_ventana:
            with g.Vigia(self.e) as vigia:
                self.proceso = self.e.pelorin(*cola)
                tabla.igual(self.e.fin(self.proceso), 0, "auto-run exit status")
                tabla.igual(vigia.ventanas_creadas(), 0, "windows created by an auto-run")
            return
        self.proceso = self.e.pelorin(*cola)
        self.wid = self.e.ventana()

    def ver(self, vista):
        self.vistas += 1
        imagen = self.e.captura(self.wid, f"{self.escenario['nombre']}-{self.vistas}")
        pagina = g.pagina_visible(imagen)
        if "pestana" in vista:
            tabla.igual(pagina, vista["pestana"], "page in front")
        if "text1" in vista:
            ok, detalle = g.muestra_el_texto(imagen, g.LUGAR["Text1"], vista["text1"])
            if not ok:
                raise tabla.Diferencia(f"Text1: {detalle}")
        # A list is read only while its page is in front.
        if pagina == 1 and "list1" in vista:
            tabla.igual(imagen.lineas_con_texto(g.LUGAR["List1"]), len(vista["list1"]), "List1's lines")
        if pagina == 1 and "seleccion" in vista:
            elegida = imagen.linea_elegida(g.LUGAR["List1"])
            tabla.igual(-1 if elegida is None else elegida, vista["seleccion"], "List1's selection")
        if pagina == 2 and "list2" in vista:
            tabla.igual(imagen.lineas_con_texto(g.LUGAR["List2"]), len(vista["list2"]), "List2's lines")
        if pagina == 2 and "botones" in vista:
            tabla.igual([*g.botones(imagen).values()], vista["botones"], "buttons")

    def linea(self, n):
        self.e.pulsar(self.wid, *g.en_la_linea("List1", n))

    def catalogo(self, linea):
        """The hive holds only the table's types, so List2 is their typed extensions in its order.
        A click while the catalog loads would be lost."""
        # Named by the scenario: the scenarios run at once and share the folder of captures.
        captura = f"{self.escenario['nombre']}-catalogo"
        g.esperar(lambda: not g.muestra_el_texto(self.e.captura(self.wid, captura), g.LUGAR["Text1"],
                                                 "Cargando las extensiones, un momento...")[0], "the catalog never loaded")
        lineas = sorted((f"{clave[5:]} ({tipo})" for clave, tipo in self.escenario.registro_inicial.items()
                         if clave.startswith("HKCR\\.") and tipo), key=str.upper)
        self.e.pulsar(self.wid, *g.en_la_linea("List2", lineas.index(linea)))

    def mensaje(self, texto):
        caja = self.e.visible("Pelorin")
        time.sleep(0.5)
        g.comprobar_mensaje(self.e.captura(caja, f"{self.escenario['nombre']}-mensaje"), texto)
        self.e.teclas(caja, "Return")
        g.esperar(lambda: not self.e.visibles("Pelorin"), "the message box stayed")

    def valor_de_clave(self, clave):
        """The key's default value; None when the key is missing."""
        r = subprocess.run([self.o.reg, "export", "--utf8", tabla.raiz_larga(clave)], env=self.e.entorno, capture_output=True,
                           text=True)
        if r.returncode != 0:
            return None
        return g.exportado(self.e, tabla.raiz_larga(clave)).get(clave.split("\\", 1)[1], {}).get("@", "")


if __name__ == "__main__":
    sys.exit(tabla.principal(Corredor))
