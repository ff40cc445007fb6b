"""Checks and waits shared by the GUI drivers: a failed check ends the case with its message."""

import sys
import time


class Fallo(Exception):
    pass


def comprobar(condicion, mensaje):
    if not condicion:
        raise Fallo(mensaje)


def esperar(condicion, mensaje, espera, paso=0.1):
    """condicion()'s first true value within espera seconds, asked every paso seconds."""
    limite = time.monotonic() + espera
    while time.monotonic() < limite:
        valor = condicion()
        if valor:
            return valor
        time.sleep(paso)
    raise Fallo(mensaje)


def informar(nombre, caso):
    """Runs caso(): 0 after "ok NAME", or 1 after "FAIL NAME: why" on stderr when a check failed."""
    try:
        caso()
    except Fallo as fallo:
        print(f"FAIL {nombre}: {fallo}", file=sys.stderr)
        return 1
    print(f"ok {nombre}")
    return 0
