#!/usr/bin/env python3
"""pelorin-reg's .reg files against a peer that no one here wrote: Wine's regedit.

Usage: ida_y_vuelta.py prefijo --base DIR
       ida_y_vuelta.py pelorin_a_regedit --base DIR --reg PELORIN_REG --fijo FILE.reg
       ida_y_vuelta.py regedit_a_pelorin --base DIR --reg PELORIN_REG

"prefijo" makes the fresh Wine prefix the cases copy (once per build; kept while it is whole).
pelorin_a_regedit: FILE.reg imported with pelorin-reg and exported; regedit /S that export into
  the prefix's registry, regedit /E the key: the same keys, and in each the same value names,
  types and bytes as FILE.reg says.
regedit_a_pelorin: regedit /E of the fresh prefix's HKEY_LOCAL_MACHINE imported with pelorin-reg
  and exported again: the same keys, names, types and bytes, and then the same file.
Files are compared by what they hold, read here by a reader of their own, not by pelorin-reg's.
The one difference allowed is regedit's own rule: importing hex(2) or hex(7) data that does not
end in a NUL, it adds one.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "gui", "comun"))
import comprobacion  # noqa: E402
from comprobacion import Fallo, comprobar  # noqa: E402
from prefijo_wine import copiar_prefijo, hacer_prefijo, parar  # noqa: E402

RAIZ_DEL_FIJO = "HKEY_CURRENT_USER\\Software\\PelorinIdaYVuelta"
REG_SZ, REG_EXPAND_SZ, REG_DWORD, REG_MULTI_SZ = 1, 2, 4, 7
MARCA_UTF16 = b"\xff\xfe"


# ---- a reader of .reg files

def texto_entre_comillas(linea, inicio):
    """The text of the quoted string at linea[inicio] and where its closing quote ends."""
    texto = []
    i = inicio + 1
    while i < len(linea):
        c = linea[i]
        if c == '"':
            return "".join(texto), i + 1
        if c == "\\":
            i += 1
            comprobar(i < len(linea) and linea[i] in '\\"', f"unknown escape in {linea!r}")
            c = linea[i]
        texto.append(c)
        i += 1
    raise Fallo(f"unterminated string in {linea!r}")


def bytes_hex(texto):
    texto = texto.strip().rstrip(",")
    return bytes(int(b, 16) for b in texto.split(",")) if texto else b""


def leer_reg(datos):
    """{key: {value name: (type, bytes)}} of a whole file, its deletions applied, every key named
    by a section or by a section below it. "" is the default value."""
    if datos.startswith(MARCA_UTF16):
        texto = datos[2:].decode("utf-16-le")
    else:
        texto = datos.decode("utf-8-sig")
    lineas = [linea.rstrip("\r") for linea in texto.split("\n")]
    comprobar(lineas[0] == "Windows Registry Editor Version 5.00", f"header {lineas[0]!r}")
    claves = {}
    actual = None
    i = 1
    while i < len(lineas):
        linea = lineas[i].strip()
        i += 1
        if not linea or linea.startswith(";"):
            continue
        if linea.startswith("["):
            nombre = linea[1:linea.rindex("]")]
            if nombre.startswith("-"):
                nombre = nombre[1:]
                for clave in [c for c in claves if c == nombre or c.startswith(nombre + "\\")]:
                    del claves[clave]
                actual = None
                continue
            partes = nombre.split("\\")
            for n in range(1, len(partes) + 1):
                claves.setdefault("\\".join(partes[:n]), {})
            actual = claves[nombre]
            continue
        comprobar(actual is not None, f"value outside a key: {linea!r}")
        if linea.startswith("@"):
            nombre, resto = "", linea[1:]
        else:
            nombre, fin = texto_entre_comillas(linea, 0)
            resto = linea[fin:]
        resto = resto.strip()
        comprobar(resto.startswith("="), f"no = in {linea!r}")
        resto = resto[1:].strip()
        if resto == "-":
            actual.pop(nombre, None)
        elif resto.startswith('"'):
            cadena, _ = texto_entre_comillas(resto, 0)
            actual[nombre] = (REG_SZ, cadena.encode("utf-16-le") + b"\0\0")
        elif resto.startswith("dword:"):
            actual[nombre] = (REG_DWORD, int(resto[6:], 16).to_bytes(4, "little"))
        else:
            comprobar(resto.startswith("hex"), f"unknown data in {linea!r}")
            tipo_y_datos = resto.split(":", 1)
            tipo = 3 if tipo_y_datos[0] == "hex" else int(tipo_y_datos[0][4:-1], 16)
            hexa = tipo_y_datos[1]
            while hexa.endswith("\\"):
                hexa = hexa[:-1] + lineas[i].strip()
                i += 1
            actual[nombre] = (tipo, bytes_hex(hexa))
    return claves


def bajo(claves, raiz):
    return {c: v for c, v in claves.items() if c == raiz or c.startswith(raiz + "\\")}


def diferencias(esperado, obtenido, regla_de_regedit):
    """What obtenido holds otherwise than esperado, one line each."""
    lineas = []
    for clave in sorted(set(esperado) | set(obtenido)):
        if clave not in obtenido or clave not in esperado:
            lineas.append(f"[{clave}] only in {'the first' if clave in esperado else 'the second'}")
            continue
        for nombre in sorted(set(esperado[clave]) | set(obtenido[clave])):
            antes, despues = esperado[clave].get(nombre), obtenido[clave].get(nombre)
            if antes == despues:
                continue
            # Regedit's own rule: text data without a NUL at its end gets one.
            if (regla_de_regedit and antes and despues and antes[0] == despues[0] in (REG_EXPAND_SZ, REG_MULTI_SZ)
                    and not antes[1].endswith(b"\0\0") and despues[1] == antes[1] + b"\0\0"):
                continue
            lineas.append(f"[{clave}] {nombre!r}: {antes} became {despues}")
    return lineas


# ---- the runs

def ruta_windows(ruta):
    """Wine shows the Unix root as drive Z:."""
    return "Z:" + ruta.replace("/", "\\")


class Caso:
    """A copy of the fresh prefix and a hive of its own, in a folder removed afterwards."""

    def __init__(self, o):
        self.o = o
        self.carpeta = tempfile.mkdtemp(prefix="regedit-", dir=os.path.dirname(os.path.abspath(o.base)))
        self.wine = copiar_prefijo(o.base, self.dentro("wine"))
        self.entorno_reg = dict(os.environ, XDG_CONFIG_HOME=self.dentro("config"))

    def dentro(self, nombre):
        return os.path.join(self.carpeta, nombre)

    def cerrar(self):
        parar(self.wine)
        shutil.rmtree(self.carpeta, ignore_errors=True)

    def pelorin_reg(self, *argumentos):
        r = subprocess.run([self.o.reg, *argumentos], env=self.entorno_reg, capture_output=True)
        comprobar(r.returncode == 0, f"pelorin-reg {' '.join(argumentos)}: {r.stderr.decode(errors='replace')}")
        return r.stdout

    def regedit(self, *argumentos):
        r = subprocess.run(["wine", "regedit", *argumentos], env=self.wine, capture_output=True)
        comprobar(r.returncode == 0, f"regedit {' '.join(argumentos)}: {r.stderr.decode(errors='replace')}")

    def exportar_con_regedit(self, clave, nombre):
        ruta = self.dentro(nombre)
        self.regedit("/E", ruta_windows(ruta), clave)
        comprobar(os.path.exists(ruta), f"regedit /E {clave} wrote nothing")
        with open(ruta, "rb") as archivo:
            return archivo.read()

    def escribir(self, nombre, datos):
        with open(self.dentro(nombre), "wb") as archivo:
            archivo.write(datos)
        return self.dentro(nombre)


def caso_pelorin_a_regedit(caso):
    with open(caso.o.fijo, "rb") as archivo:
        esperado = bajo(leer_reg(archivo.read()), RAIZ_DEL_FIJO)
    caso.pelorin_reg("import", caso.o.fijo)
    exportado = caso.pelorin_reg("export", RAIZ_DEL_FIJO)
    comprobar(exportado.startswith(MARCA_UTF16), f"the export does not start with a UTF-16LE mark: {exportado[:8]!r}")
    propias = diferencias(esperado, bajo(leer_reg(exportado), RAIZ_DEL_FIJO), regla_de_regedit=False)
    comprobar(not propias, "pelorin-reg's export differs from the file it imported:\n" + "\n".join(propias))
    caso.regedit("/S", ruta_windows(caso.escribir("pelorin.reg", exportado)))
    leido = bajo(leer_reg(caso.exportar_con_regedit(RAIZ_DEL_FIJO, "regedit.reg")), RAIZ_DEL_FIJO)
    otras = diferencias(esperado, leido, regla_de_regedit=True)
    comprobar(not otras, "regedit read pelorin-reg's export otherwise:\n" + "\n".join(otras))


def caso_regedit_a_pelorin(caso):
    de_regedit = caso.exportar_con_regedit("HKEY_LOCAL_MACHINE", "hklm.reg")
    caso.pelorin_reg("import", caso.dentro("hklm.reg"))
    esperado = leer_reg(de_regedit)
    comprobar(len(esperado) > 1000, f"regedit exported only {len(esperado)} keys of HKEY_LOCAL_MACHINE")
    exportado = caso.pelorin_reg("export", "HKEY_LOCAL_MACHINE")
    otras = diferencias(esperado, leer_reg(exportado), regla_de_regedit=False)
    comprobar(not otras, "HKEY_LOCAL_MACHINE came out of pelorin-reg otherwise:\n" + "\n".join(otras[:30]))
    # Written as regedit writes (order, wrapping, line ends), the file is regedit's own.
    comprobar(exportado == de_regedit, "the same keys and values, but not regedit's file byte for byte")


CASOS = {"pelorin_a_regedit": caso_pelorin_a_regedit, "regedit_a_pelorin": caso_regedit_a_pelorin}


def correr(o):
    if o.caso == "prefijo":
        hacer_prefijo(o.base)
        return
    caso = Caso(o)
    try:
        CASOS[o.caso](caso)
    finally:
        caso.cerrar()


def principal():
    p = argparse.ArgumentParser()
    p.add_argument("caso", choices=["prefijo", *CASOS])
    p.add_argument("--base", required=True)
    p.add_argument("--reg")
    p.add_argument("--fijo")
    o = p.parse_args()
    return comprobacion.informar(o.caso, lambda: correr(o))


if __name__ == "__main__":
    sys.exit(principal())
