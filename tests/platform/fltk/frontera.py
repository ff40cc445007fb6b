#!/usr/bin/env python3
"""The boundary between pelorin and its window module (platform/fltk/modulo.h): the module
needs no symbol of ours and offers only its entry points, and the executable exports nothing of
ours. Where the executable links its C++ runtime in it exports nothing at all (copies of a
shared library's data, NAME@VERSION, aside), so the module, which brings a runtime of its own,
cannot bind to the executable's copy.

frontera.py PELORIN MODULE MODULO_H SANITIZERS(0|1)"""

import re
import subprocess
import sys


def simbolos(archivo, *opciones):
    salida = subprocess.run(["nm", "-D", "-C", "--format=just-symbols", *opciones, archivo],
                            check=True, capture_output=True, text=True).stdout
    return sorted(set(salida.split("\n")) - {""})


def nuestros(nombres):
    return [n for n in nombres if "pelorin" in n]


def main():
    pelorin, modulo, cabecera, sanitizadores = sys.argv[1:]
    with open(cabecera, encoding="utf-8") as f:
        entradas = sorted(re.findall(r'kSimbolo\w+ = "(\w+)"', f.read()))
    exportados = [n for n in simbolos(pelorin, "--defined-only") if "@" not in n]
    casos = [
        # With the sanitizers the C++ runtime is a shared library, the one the module uses too.
        ("what pelorin exports", nuestros(exportados) if sanitizadores == "1" else exportados, []),
        ("what the module needs of ours", nuestros(simbolos(modulo, "--undefined-only")), []),
        ("what the module offers of ours", nuestros(simbolos(modulo, "--defined-only")), entradas),
    ]
    fallos = [f"{que}: {hallado} instead of {esperado}" for que, hallado, esperado in casos if hallado != esperado]
    if not entradas:
        fallos.append(f"no entry point found in {cabecera}")
    for fallo in fallos:
        print(fallo, file=sys.stderr)
    return 1 if fallos else 0


if __name__ == "__main__":
    sys.exit(main())
