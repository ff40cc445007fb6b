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


def hacer_prefijo(base):
    """The prefix every case copies; a whole one is kept from an earlier run."""
    listo = os.path.join(base, ".pelorin-listo")
    if not os.path.exists(listo):
        shutil.rmtree(base, ignore_errors=True)
        os.makedirs(base)
        entorno = entorno_wine(base)
        subprocess.run(["wineboot", "-i"], env=entorno, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"], env=entorno, check=True)
        open(listo, "w").close()
    enlazar_fuentes_de_wine(base)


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
