"""Wine prefixes for the suites that run Windows programs: one made once per build and kept while
it is whole, and cheap copies of it, so each case has a registry of its own and none waits for
another."""

import os
import shutil
import subprocess

REGISTROS = ("system.reg", "user.reg", "userdef.reg")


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
    if os.path.exists(listo):
        return
    shutil.rmtree(base, ignore_errors=True)
    os.makedirs(base)
    entorno = entorno_wine(base)
    subprocess.run(["wineboot", "-i"], env=entorno, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    subprocess.run(["wineserver", "-w"], env=entorno, check=True)
    open(listo, "w").close()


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
