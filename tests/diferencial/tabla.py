"""The scenario table as the GUI runners read it: one scenario with a platform's placeholders
put in, the .reg text that seeds it, and the run of it that every runner shares. A runner only
says how its platform starts the program, reads the window and reads back the registry. See
escenarios.json for the form."""

import argparse
import json
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "gui", "comun"))
from archivo_reg import ajustes, cadena  # noqa: E402
from comprobacion import Fallo, informar  # noqa: E402
from disposicion import centro  # noqa: E402


class Escenario:
    def __init__(self, ruta, nombre, plataforma, marcadores):
        with open(ruta, encoding="utf-8") as archivo:
            tabla = json.load(archivo)
        self.plataforma = plataforma
        self.marcadores = marcadores
        self.registro_inicial = self.resolver(tabla["registro"])
        self.datos = self.resolver(next(e for e in tabla["escenarios"] if e["nombre"] == nombre))
        self.registro_inicial.update(self.get("registro_antes", {}))

    def resolver(self, valor):
        """Placeholders put in; a {"windows": ..., "posix": ...} choice made."""
        if isinstance(valor, dict):
            if set(valor) == {"windows", "posix"}:
                return self.resolver(valor[self.plataforma])
            return {self.resolver(k): self.resolver(v) for k, v in valor.items()}
        if isinstance(valor, list):
            return [self.resolver(v) for v in valor]
        if isinstance(valor, str):
            for marca, texto in self.marcadores.items():
                valor = valor.replace("{" + marca + "}", texto)
        return valor

    def __getitem__(self, clave):
        return self.datos[clave]

    def get(self, clave, defecto=None):
        return self.datos.get(clave, defecto)

    def reg(self):
        """The registry and the settings the scenario starts from, as the body of a .reg file."""
        texto = ""
        for clave, valor in self.registro_inicial.items():
            texto += f"[{raiz_larga(clave)}]\n" + ("" if valor is None else f"@={cadena(valor)}\n") + "\n"
        for seccion, valores in self.get("ajustes_antes", {}).items():
            texto += ajustes(seccion, **valores)
        return texto

    def acciones(self):
        """(name, value) of each action; a bare name has the value None."""
        for accion in self.get("acciones", []):
            yield (accion, None) if isinstance(accion, str) else next(iter(accion.items()))


def raiz_larga(clave):
    return clave.replace("HKCR\\", "HKEY_CLASSES_ROOT\\", 1)


def lineas_propias(lineas):
    return [l for l in lineas if l.startswith(".zzpel")]


class Diferencia(Fallo):
    pass


def igual(visto, esperado, que):
    if visto != esperado:
        raise Diferencia(f"{que}: {visto!r}, the table says {esperado!r}")


def correr(escenario, corredor):
    """One scenario through a runner: it starts the program, observes the window, acts as the user
    and reads back what the run left. Observations are retried until they hold or time runs out:
    the window and the registry catch up with a click a moment later."""

    def reintentar(comprobacion, paso):
        ultima = []

        def intento():
            try:
                comprobacion()
                return True
            except Diferencia as diferencia:
                ultima[:] = [diferencia]
                return False
        try:
            corredor.esperar(intento, paso)
        except Exception:
            raise Diferencia(f"{paso}: {ultima[0] if ultima else 'nothing to read'}") from None

    def ver(vista, paso):
        reintentar(lambda: corredor.ver(vista), paso)

    def registro(claves, paso):
        def comprobacion():
            for clave, valor in claves.items():
                igual(corredor.valor_de_clave(clave), valor, clave)
        reintentar(comprobacion, paso)

    fin = escenario["fin"]
    if "arranques" in escenario.datos:
        corredor.cada_arranque()
    corredor.arrancar(escenario.get("argumentos") or corredor.argumentos_de(escenario["cola"]), fin == "sin_ventana")
    if "al_abrir" in escenario.datos:
        ver(escenario["al_abrir"], "al_abrir")
    for nombre, valor in escenario.acciones():
        if nombre == "ver":
            ver(valor, "ver")
        elif nombre == "registro":
            registro(valor, "registro")
        else:
            getattr(corredor, nombre)(*([] if valor is None else [valor]))
    corredor.terminar(fin)
    if "arranques" in escenario.datos:
        igual(corredor.arranques(len(escenario["arranques"])), escenario["arranques"], "arranques")
    else:
        igual(corredor.argumentos(escenario["argv"] is not None), escenario["argv"], "argv")
    registro(escenario.get("registro", {}), "registro")
    for seccion, valores in escenario["ajustes"].items():
        igual(corredor.ajustes(seccion), valores, f"ajustes {seccion}")


class Corredor:
    """What the runners do alike. A platform's runner sets PLATAFORMA, OPCIONES (its command-line
    options), Sesion (its driver's desktop for one case) and esperar (its driver's wait), and
    gives marcadores, arrancar, ver, linea, catalogo, mensaje and valor_de_clave."""

    # A program that would start has had the whole run and the process start to appear.
    ESPERA_SIN_PROGRAMA = 0.5

    def __init__(self, e, escenario, o):
        self.e = e
        self.escenario = escenario
        self.o = o

    @staticmethod
    def argumentos_de(cola):
        """The program's arguments for a tail: its words, which Windows joins into the tail again."""
        return cola.split(" ") if cola else []

    def pulsar(self, nombre):
        self.e.pulsar(self.wid, *centro(nombre))

    def enter(self):
        self.e.teclas(self.wid, "Return")

    def marcar(self, casilla):
        self.pulsar(casilla)

    def guardar(self):
        self.pulsar("cmdGuardarSelec")

    def asociar(self):
        self.pulsar("cmdAsociar")

    def desasociar(self):
        self.pulsar("cmdDesasociar")

    def terminar(self, fin):
        if fin == "abierta":
            self.e.teclas(self.wid, "Escape")
        igual(self.e.fin(self.proceso), 0, "exit status")

    def argumentos(self, inicia):
        if inicia:
            return self.e.argumentos()
        time.sleep(self.ESPERA_SIN_PROGRAMA)
        return self.e.argumentos() if os.path.exists(self.e.dentro("argv.txt")) else None

    def ajustes(self, seccion):
        return self.e.ajustes(seccion)


def principal(clase):
    """The command line of a runner: the scenario's name and clase's options; 0 when the scenario
    ran as the table says."""
    parser = argparse.ArgumentParser()
    parser.add_argument("escenario")
    for opcion in ("--tabla", "--capturas", *clase.OPCIONES):
        parser.add_argument(opcion, required=True)
    o = parser.parse_args()

    def caso():
        with clase.Sesion(o, f"dif-{o.escenario}") as e:
            escenario = Escenario(o.tabla, o.escenario, clase.PLATAFORMA, clase.marcadores(o, e))
            e.importar(escenario.reg())
            correr(escenario, clase(e, escenario, o))
    return informar(o.escenario, caso)
