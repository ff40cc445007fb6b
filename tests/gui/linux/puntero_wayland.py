"""A pointer for a headless Wayland compositor, which has none: a virtual pointer
(wlr-virtual-pointer-unstable-v1, which sway offers) that lives as long as the case, spoken on
the compositor's socket in Wayland's wire format. wlrctl makes one a click and drops it at once,
so the window binds the pointer too late for the click it came with."""

import os
import socket
import struct
import time

BOTON_IZQUIERDO = 0x110  # BTN_LEFT
_PANTALLA = 1


def _texto(valor):
    datos = valor.encode() + b"\0"
    return struct.pack("<I", len(datos)) + datos + b"\0" * (-len(datos) % 4)


class PunteroVirtual:
    def __init__(self, entorno):
        ruta = os.path.join(entorno["XDG_RUNTIME_DIR"], entorno["WAYLAND_DISPLAY"])
        self.enchufe = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.enchufe.connect(ruta)
        self.siguiente = 2
        self.recibido = b""
        registro = self._nuevo()
        self._pedir(_PANTALLA, 1, struct.pack("<I", registro))
        globales = {}
        hecho = self._nuevo()
        self._pedir(_PANTALLA, 0, struct.pack("<I", hecho))
        for objeto, codigo, datos in self._eventos(hecho):
            if objeto == registro and codigo == 0:
                nombre, largo = struct.unpack_from("<II", datos)
                interfaz = datos[8:8 + largo - 1].decode()
                globales[interfaz] = nombre
        self.asiento = self._enlazar(registro, globales, "wl_seat", 1)
        gestor = self._enlazar(registro, globales, "zwlr_virtual_pointer_manager_v1", 1)
        self.puntero = self._nuevo()
        self._pedir(gestor, 0, struct.pack("<II", self.asiento, self.puntero))
        self._sincronizar()
        # The seat now has a pointer; the window binds it when told.
        time.sleep(0.3)

    def _nuevo(self):
        self.siguiente += 1
        return self.siguiente - 1

    def _pedir(self, objeto, codigo, datos=b""):
        self.enchufe.sendall(struct.pack("<II", objeto, (8 + len(datos)) << 16 | codigo) + datos)

    def _enlazar(self, registro, globales, interfaz, version):
        if interfaz not in globales:
            raise RuntimeError(f"the compositor offers no {interfaz}")
        nuevo = self._nuevo()
        self._pedir(registro, 0, struct.pack("<I", globales[interfaz]) + _texto(interfaz) +
                    struct.pack("<II", version, nuevo))
        return nuevo

    def _eventos(self, hasta):
        """The events up to the done of callback hasta."""
        while True:
            while len(self.recibido) < 8 or len(self.recibido) < (struct.unpack_from("<I", self.recibido, 4)[0] >> 16):
                bloque = self.enchufe.recv(65536)
                if not bloque:
                    raise RuntimeError("the compositor closed the connection")
                self.recibido += bloque
            objeto, tamano = struct.unpack_from("<II", self.recibido)
            largo, codigo = tamano >> 16, tamano & 0xFFFF
            datos, self.recibido = self.recibido[8:largo], self.recibido[largo:]
            if objeto == _PANTALLA and codigo == 0:
                raise RuntimeError(f"Wayland error: {datos!r}")
            if objeto == hasta and codigo == 0:
                return
            yield objeto, codigo, datos

    def _sincronizar(self):
        hecho = self._nuevo()
        self._pedir(_PANTALLA, 0, struct.pack("<I", hecho))
        for _ in self._eventos(hecho):
            pass

    def _marca(self):
        return int(time.monotonic() * 1000) & 0xFFFFFFFF

    def mover(self, x, y, ancho, alto):
        """To (x, y) of the compositor's layout, ancho by alto."""
        self._pedir(self.puntero, 1, struct.pack("<IIIII", self._marca(), x, y, ancho, alto))
        self._pedir(self.puntero, 4)
        self._sincronizar()

    def pulsar(self, boton=BOTON_IZQUIERDO):
        for estado in (1, 0):
            self._pedir(self.puntero, 2, struct.pack("<III", self._marca(), boton, estado))
            self._pedir(self.puntero, 4)
            self._sincronizar()

    def cerrar(self):
        self.enchufe.close()
