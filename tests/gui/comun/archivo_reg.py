"""Pieces of the .reg text the drivers seed a case's registry with."""

AJUSTES = r"HKEY_CURRENT_USER\Software\VB and VBA Program Settings\Pelorin.ini"


def cadena(texto):
    """A string of a .reg file, with its quotes and backslashes escaped."""
    return '"' + texto.replace("\\", "\\\\").replace('"', '\\"') + '"'


def ajustes(seccion, **valores):
    """A section of Pelorin's settings holding valores."""
    return f"[{AJUSTES}\\{seccion}]\n" + "".join(f"\"{k}\"={cadena(v)}\n" for k, v in valores.items()) + "\n"
