"""An X server and a window manager for one GUI case, shared by the Linux and the Win32 drivers.

Cases run in parallel, each on Xvfb -dpi 96 (a pixel is 15 twips) with openbox, because close
boxes, border drags and minimizing exist only with a window manager.
"""

import os
import random
import subprocess
import time

from comprobacion import Fallo


def _propio(xvfb, numero):
    """Whether display numero is xvfb's and accepts connections. The lock file names the server
    that owns the number, so one that lost it to another starting at the same moment is never
    taken for ours; the socket exists a moment before connections are accepted."""
    try:
        with open(f"/tmp/.X{numero}-lock") as candado:
            if int(candado.read().strip() or 0) != xvfb.pid:
                return False
    except (OSError, ValueError):
        return False
    return subprocess.run(["xprop", "-display", f":{numero}", "-root"], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode == 0


def arrancar_xvfb(espera, ppp=96, pantalla="1024x768"):
    """(process, display number) of a new X server on a random display number nobody holds, at ppp
    dots per inch on a screen of pantalla pixels."""
    limite = time.monotonic() + espera
    while time.monotonic() < limite:
        numero = random.randint(100, 30000)
        if os.path.exists(f"/tmp/.X{numero}-lock"):
            continue
        # -noreset: the probe below is the server's first client, and a reset when it leaves would
        # refuse the connections that come during it.
        xvfb = subprocess.Popen(["Xvfb", f":{numero}", "-dpi", str(ppp), "-screen", "0", f"{pantalla}x24", "-nolisten", "tcp",
                                 "-noreset"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        while xvfb.poll() is None and time.monotonic() < limite:
            if _propio(xvfb, numero):
                return xvfb, numero
            time.sleep(0.05)
        xvfb.kill()
        xvfb.wait()
    raise Fallo("Xvfb did not start")


def _sonda_mostrada(numero, espera):
    """Whether a window mapped on display numero now gets mapped, framed by the window manager,
    within espera seconds. openbox names itself on the root window before it has finished
    starting, and a window mapped in that moment can stay unmapped for good (its map request
    lost), so a case's window must not be the first one the manager sees."""
    entorno = dict(os.environ, DISPLAY=f":{numero}")
    sonda = subprocess.Popen(["xmessage", "-name", "pelorin-sonda", "-geometry", "+0+0", "."], env=entorno,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        limite = time.monotonic() + espera
        while sonda.poll() is None and time.monotonic() < limite:
            ventanas = subprocess.run(["xdotool", "search", "--classname", "pelorin-sonda"], env=entorno,
                                      capture_output=True, text=True).stdout.split()
            for ventana in ventanas:
                estado = subprocess.run(["xprop", "-id", ventana, "WM_STATE"], env=entorno, capture_output=True,
                                        text=True).stdout
                if "Normal" in estado:
                    return True
            time.sleep(0.05)
        return False
    finally:
        sonda.kill()
        sonda.wait()


def arrancar_openbox(numero, casa, registro, espera):
    """openbox on display numero, once it manages the screen: a probe window it maps and frames.
    It keeps its session in casa, which parallel cases must not share, and finds its theme in the
    desktop's own XDG folders, so none of a case's XDG variables reach it. With the whole suite
    running it now and then fails to open a display that has just started and exits; another try
    then works."""
    entorno = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
    entorno.update(DISPLAY=f":{numero}", HOME=casa)
    os.makedirs(casa, exist_ok=True)
    for _ in range(3):
        with open(registro, "wb") as salida:
            openbox = subprocess.Popen(["openbox"], env=entorno, stdout=salida, stderr=salida)
        limite = time.monotonic() + espera
        while openbox.poll() is None and time.monotonic() < limite:
            raiz = subprocess.run(["xprop", "-display", f":{numero}", "-root"], capture_output=True, text=True)
            if "_NET_SUPPORTING_WM_CHECK(WINDOW)" in raiz.stdout and _sonda_mostrada(numero, 2.0):
                return openbox
            time.sleep(0.05)
        if openbox.poll() is None:
            openbox.kill()
        openbox.wait()
    with open(registro, errors="replace") as salida:
        raise Fallo(f"openbox did not start: {salida.read()[-2000:]}")
