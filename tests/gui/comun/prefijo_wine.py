"""Wine prefixes for the suites that run Windows programs: one made once per build and kept while
it is whole, and cheap copies of it, so each case has a registry of its own and none waits for
another."""

import os
import shutil
import subprocess

from comprobacion import Fallo

REGISTROS = ("system.reg", "user.reg", "userdef.reg")
FUENTES_DE_WINE = "/usr/share/wine/fonts"


def entorno_wine(prefijo):
    # An English locale, whatever the machine's: the message box's button then reads "OK".
    entorno = dict(os.environ, WINEPREFIX=os.path.abspath(prefijo), WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=",
                   LANG="C.UTF-8")
    for variable in ("DISPLAY", "LC_ALL", "LANGUAGE"):
        entorno.pop(variable, None)
    return entorno


# What a prefix made by this version holds; a kept prefix that says otherwise is made again.
VERSION_DEL_PREFIJO = "2: Unifont para los nombres de todas las escrituras\n"
UNIFONT = "/usr/share/fonts/opentype/unifont"


def hacer_prefijo(base):
    """The prefix every case copies; a whole one is kept from an earlier run."""
    listo = os.path.join(base, ".pelorin-listo")
    if not os.path.exists(listo) or open(listo).read() != VERSION_DEL_PREFIJO:
        shutil.rmtree(base, ignore_errors=True)
        os.makedirs(base)
        entorno = entorno_wine(base)
        subprocess.run(["wineboot", "-i"], env=entorno, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        dar_letras_a_las_fuentes(base, entorno)
        subprocess.run(["wineserver", "-w"], env=entorno, check=True)
        with open(listo, "w") as archivo:
            archivo.write(VERSION_DEL_PREFIJO)
    enlazar_fuentes_de_wine(base)


def dar_letras_a_las_fuentes(base, entorno):
    """GNU Unifont (fonts-unifont) for the letters the window's faces lack: Japanese, and symbols
    such as an emoji of the Basic Multilingual Plane. The lists' "Courier New" is Liberation Mono
    here, which a system font link extends, as GDI draws a list's lines; Text1 is an edit control,
    which draws through Uniscribe, and Uniscribe falls back, for the letters of a script the face
    lacks, on the face Wine's registry names for that script. Wine's bitmap "MS Sans Serif" takes
    no font link."""
    if not os.path.exists(os.path.join(UNIFONT, "unifont.otf")):
        raise Fallo(f"no Unifont in {UNIFONT}: the fonts-unifont package is not installed")
    enlace = "unifont.otf,Unifont\0\0".encode("ascii")
    # Uniscribe's script tags: the four letters of its OpenType tag, the first in the lowest byte.
    # It runs a symbol as Latin.
    escrituras = ("latn", "hani", "kana")
    texto = ("REGEDIT4\n\n"
             "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink]\n"
             f'"Liberation Mono"=hex(7):{",".join(f"{b:02x}" for b in enlace)}\n\n'
             "[HKEY_CURRENT_USER\\Software\\Wine\\Uniscribe\\Fallback]\n"
             + "".join(f'"{int.from_bytes(e.encode(), "little"):x}"="Unifont"\n' for e in escrituras) + "\n")
    ruta = os.path.join(base, "fuentes.reg")
    with open(ruta, "w", newline="\r\n") as archivo:
        archivo.write(texto)
    subprocess.run(["wine", "reg", "import", "Z:" + os.path.abspath(ruta).replace("/", "\\")], env=entorno, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.remove(ruta)


def enlazar_fuentes_de_wine(base):
    """Wine's own faces ("MS Sans Serif", Tahoma: fonts-wine) in the prefix's Fonts folder, where
    Windows keeps its fonts. Debian 12's Wine never loads them where fonts-wine puts them, and
    without them "MS Sans Serif" is drawn in the nearest face fontconfig has (on a minimal Debian
    the wider DejaVu Sans, which cuts the window's captions)."""
    if not os.path.exists(os.path.join(FUENTES_DE_WINE, "sserife.fon")):
        raise Fallo(f"no MS Sans Serif in {FUENTES_DE_WINE}: the fonts-wine package is not installed")
    carpeta = os.path.join(base, "drive_c", "windows", "Fonts")
    for nombre in os.listdir(FUENTES_DE_WINE):
        enlace = os.path.join(carpeta, nombre)
        if not os.path.lexists(enlace):
            os.symlink(os.path.join(FUENTES_DE_WINE, nombre), enlace)


def copiar_prefijo(base, destino):
    """A copy of base at destino (on base's file system): hard links for the files Wine only
    reads, its registry copied whole."""
    subprocess.run(["cp", "-al", base, destino], check=True)
    for reg in REGISTROS:
        os.remove(os.path.join(destino, reg))
        shutil.copy2(os.path.join(base, reg), os.path.join(destino, reg))
    return entorno_wine(destino)


def parar(entorno):
    """Ends the prefix's server and the programs it still runs."""
    subprocess.run(["wineserver", "-k"], env=entorno, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
