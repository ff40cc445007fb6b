"""What a driver reads of Pelorin's main window at one moment (its Sesion's vista()), held against
what a case says must show. A case names the state by the keys below; each driver compares what
its reading holds and passes over what it cannot read: the Win32 driver asks the window itself,
the Linux one reads a screenshot, which shows no focus, no hidden page and no line's text.

  titulo, cliente, exterior    the caption; the client area's and the whole window's size (w, h)
  minimizada                   whether the window is minimized
  pestana, pestanas            the tab in front (its page shown, the other hidden); how many tabs
  text1                        Text1's text, exactly
  archivo                      Text1 holds that file's path (as the platform's names compare)
  lineas                       {list: its lines}; a screenshot counts the lines it shows
  cuantas                      {list: how many lines it holds}
  eleccion, arriba             {list: the selected line (None: none)}, {list: the first line shown}
  marcas, habilitados, visibles  {control: whether it is checked, enabled, shown}
  foco                         the control with the keyboard focus
  sitios                       page 1 or 2: its controls, and the window's, at the layout's places
  otras                        the titles of the program's other windows shown (message, dialog)
"""

from comprobacion import comprobar

CLAVES = ("titulo", "cliente", "exterior", "minimizada", "pestana", "pestanas", "text1", "archivo", "lineas", "cuantas",
          "eleccion", "arriba", "marcas", "habilitados", "visibles", "foco", "sitios", "otras")


class Vista:
    """A driver's reading. It overrides leer_CLAVE(expected, the whole state) for each key it reads,
    giving what differs, one text each; the others read nothing."""

    def diferencias(self, estado):
        for clave in estado:
            if clave not in CLAVES:
                raise KeyError(f"no such state: {clave}")
        return [d for clave, valor in estado.items() for d in getattr(self, "leer_" + clave, lambda *_: [])(valor, estado)]

    def comprobar(self, paso, **estado):
        diferencias = self.diferencias(estado)
        comprobar(not diferencias, f"{paso}: " + "; ".join(diferencias))
        return self

    # What a case reads itself, None where the driver cannot.
    def lineas_de(self, lista):
        return None

    def tamano_exterior(self):
        return None


def distintos(que, visto, esperado):
    """[] when visto is esperado, else the one difference."""
    return [] if visto == esperado else [f"{que} {visto!r}, expected {esperado!r}"]
