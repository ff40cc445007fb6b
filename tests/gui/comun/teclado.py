"""The keyboard in the two lists, one table for each, as both drivers check them: a catalog and
a file type long enough that pages and type-ahead matter. Each row's keys start where the row
before left the selection. A row's selected line and first line shown depend on how many whole
lines the list shows (v), which each window measures for itself, since the views draw lines of
different heights; a page moves by v - 1 lines, as a Windows list box moves it."""

from archivo_reg import cadena

EXTENSIONES = (
    "aac ai aif apk arj asf avi bak bat bin bmp bz2 c cab cda cfg class cpp crt cs css csv dat db deb dll dmg doc "
    "docx dot eml eps exe flac flv fnt fon gif gz h hlp htm html ico ics ini iso jar java jpeg jpg js json key lnk "
    "log m4a md mid mkv mov mp3 mp4 mpg msi odp ods odt ogg otf pdf php pl png pps ppt pptx ps psd py rar reg rpm "
    "rtf sh sql svg swf tar tex tgz tif tiff tmp toml ttf txt txz vcf wav wma wmv xcf xls xlsx xml xz yaml zip"
).split()
VERBOS_DEL_TIPO = ("abrir", "editar", "imprimir")
# The file type of the List1 table, its verbs in the registry's order and its default verb.
EXTENSION_LARGA = "pelt"
VERBOS = ("abrir anotar archivar borrar buscar cifrar comparar comprimir convertir copiar editar enviar exportar "
          "firmar grabar imprimir indexar leer mostrar mover ocultar ordenar pegar publicar reproducir revisar "
          "traducir ver verificar zurcir").split()
POR_DEFECTO = "imprimir"


def tipo(extension):
    return "text/plain" if extension == "txt" else f"{extension}file"


def catalogo():
    """List2's lines, in its order."""
    lineas = [f".{e} ({tipo(e)})" for e in EXTENSIONES] + [f".{EXTENSION_LARGA} (Pelorin.Larga)"]
    return sorted(lineas, key=str.upper)


def extension_de(linea):
    return linea[1:linea.index(" (")]


def verbos_de(extension):
    """The verbs of an extension's type: one to three, so neighbours in the catalog differ."""
    indice = [extension_de(l) for l in catalogo()].index(extension)
    return VERBOS_DEL_TIPO[:1 + indice % 3]


def orden_de(verbo, extension):
    return f"{verbo}-{extension} %1"


def programas(extension):
    """List1's lines once the catalog line of extension is chosen."""
    return [f"{v} ({orden_de(v, extension)})" for v in verbos_de(extension)]


def semilla(comando):
    """The .reg text of the catalog's types and of the List1 table's type, whose verbs start
    comando(verbo)."""
    texto = []
    for e in EXTENSIONES:
        texto.append(f"[HKEY_CLASSES_ROOT\\.{e}]\n@={cadena(tipo(e))}\n\n")
        for verbo in verbos_de(e):
            texto.append(f"[HKEY_CLASSES_ROOT\\{tipo(e)}\\shell\\{verbo}\\command]\n@={cadena(orden_de(verbo, e))}\n\n")
    texto.append(f"[HKEY_CLASSES_ROOT\\.{EXTENSION_LARGA}]\n@=\"Pelorin.Larga\"\n\n"
                 f"[HKEY_CLASSES_ROOT\\Pelorin.Larga\\shell]\n@={cadena(POR_DEFECTO)}\n\n")
    for verbo in VERBOS:
        texto.append(f"[HKEY_CLASSES_ROOT\\Pelorin.Larga\\shell\\{verbo}\\command]\n@={cadena(comando(verbo))}\n\n")
    return "".join(texto)


def en(lineas):
    """The index of the line of an extension or a verb."""
    claves = [l[:l.index(" (")].lstrip(".") for l in lineas]
    return claves.index


def tabla_del_catalogo(v):
    """(name, keys, selected line, first line shown) with v whole lines shown, starting with
    nothing selected and the first line on top. Keys are xdotool key names, or a text typed at
    one key every 100 ms; a row starts more than a second after the keys before it."""
    i = en(catalogo())
    n = len(catalogo())
    return [
        ("abajo-sin-seleccion", ["Down"], 0, 0),
        ("pagina-abajo", ["Next"], v - 1, 0),
        ("otra-pagina-abajo", ["Next"], 2 * v - 2, v - 1),
        ("pagina-arriba", ["Prior"], v - 1, v - 1),
        ("fin", ["End"], n - 1, n - v),
        ("pagina-arriba-desde-el-fin", ["Prior"], n - v, n - v),
        ("inicio", ["Home"], 0, 0),
        # A text that grows: "t" reaches .tar, "tx" and "txt" go on to .txt.
        ("txt", "txt", i("txt"), i("txt") - v + 1),
        ("arriba", ["Up"], i("ttf"), i("txt") - v + 1),
        # One letter again and again steps from line to line: .txt, then .txz.
        ("t-repetida", "tt", i("txz"), i("txz") - v + 1),
        ("sin-coincidencia", "q", i("txz"), i("txz") - v + 1),
        ("da-la-vuelta", "b", i("bak"), i("bak")),
        ("mayusculas", "CS", i("cs"), i("cs") - v + 1),
        # The dot typed: "." moves on to the next line, ".x" reaches .xcf.
        ("punto", ".x", i("xcf"), i("xcf") - v + 1),
        ("j", "j", i("jar"), i("jar")),
        # After the pause "s" is a new search, not "js".
        ("tras-la-pausa", "s", i("sh"), i("sh") - v + 1),
    ]


def tabla_de_programas(v):
    """The same for List1 in file mode, which starts with the default verb selected and scrolled
    into sight from the top."""
    i = VERBOS.index
    n = len(VERBOS)
    return [
        ("al-abrir", [], i(POR_DEFECTO), i(POR_DEFECTO) - v + 1),
        ("abajo", ["Down"], i("indexar"), i("indexar") - v + 1),
        ("inicio", ["Home"], 0, 0),
        ("pagina-abajo", ["Next"], v - 1, 0),
        ("fin", ["End"], n - 1, n - v),
        ("pagina-arriba", ["Prior"], n - v, n - v),
        # "c" goes round to cifrar, "co" on to comparar.
        ("co", "co", i("comparar"), i("cifrar")),
        # From comparar "c" moves on to comprimir, which "co" keeps; "con" reaches convertir.
        ("conv", "conv", i("convertir"), i("cifrar")),
        ("v-repetida", "vv", i("verificar"), i("verificar") - v + 1),
        ("sin-coincidencia", "x", i("verificar"), i("verificar") - v + 1),
        ("arriba", ["Up"], i("ver"), i("verificar") - v + 1),
    ]
