"""The GUI cases both builds run, each a function of a driver's Sesion class and the command-line
options: the same steps and checks on the FLTK window under X and on Pelorin.exe under Wine. What
only one build has (a way to close that only Windows has, a tail only Windows reads as
configuration mode, a file name only its code page loses) comes in as that build's own rows.

A driver's Sesion(o, name, gestor=True, pantalla=True) gives, besides what sesion.Sesion does:
  PESTANA, CLASES           where the tabs are clicked; the key Pelorin writes file types under
  AVISO_SIN_PANTALLA        words the program's error must hold when it has no display, or ()
  ACCIONES_NEGADAS          what the window manager must not offer for the window
  sin_tipos_propios()       the .reg text that leaves only a case's own extensions in the catalog
  importar(text)            the body of a .reg file, imported
  orden(verb), orden_propia()  a command registrar_argv records [verb, file] by; Pelorin's own verb
  documento(name, crear=True)  a file's path in the case's folder, as the program is given it
  valores(key)              {value name, "" for the default: text} of a key, None when it is missing
  ajustes(section), opciones_guardadas()
  pelorin(*tail), fin(process), argumentos(), iniciado(), texto_de_salida()
  cargo_la_ventana()        whether the last run loaded the window's code, None where it is built in
  ventana(salvo=())         the main window once shown, other than those of salvo
  vista(wid, step)          a reading of it (vista.py), which ver() and esperar_vista() take
  captura(wid, name)        a screenshot of its client area, a tinta.Imagen
  comprobar_rotulos(wid, page, step)  every caption of the page drawn whole (tinta.py)
  lineas_visibles(wid, list)  how many whole lines a list shows
  elegir_linea(wid, list, line)
  hay_ventana_visible()     whether a main window is shown
  caja_de_mensaje(text, step)  the message box once shown, holding one line, text, and one button
  dialogo_de_archivo(step), textos_del_dialogo() (None where they cannot be read),
  elegir_en_el_dialogo(dialog, path), cancelar_el_dialogo(dialog, step)
"""

from archivo_reg import ajustes, cadena
from comprobacion import comprobar, esperar
from disposicion import CLIENTE, TITULO, centro, en_la_ventana
import teclado as teclas

MODO = "Modo de Configuración"
SIN_PROGRAMAS = "No hay programas asociados a la extensión: "
SIN_PROGRAMA = "No hay programa asociado para ejecutar con la extensión "
# Both association buttons as the end of a catalog load leaves them.
LIBRES = {"cmdAsociar": True, "cmdDesasociar": True}
# The general options as a window left as it opened stores them.
POR_DEFECTO = {"CargarAuto": "0", "Descargar": "1"}
PROPIO = "Ejecutar_con_Pelorin"


def tipos(e):
    """A file type whose verbs start the argv helper (its default verb left empty, so "open" is
    taken), one whose only verb has no command, and an extension without a type."""
    return ("[HKEY_CLASSES_ROOT\\.pelx]\n@=\"Pelorin.Prueba\"\n\n"
            "[HKEY_CLASSES_ROOT\\Pelorin.Prueba\\shell]\n@=\"\"\n\n"
            f"[HKEY_CLASSES_ROOT\\Pelorin.Prueba\\shell\\open\\command]\n@={cadena(e.orden('open'))}\n\n"
            f"[HKEY_CLASSES_ROOT\\Pelorin.Prueba\\shell\\print\\command]\n@={cadena(e.orden('print'))}\n\n"
            "[HKEY_CLASSES_ROOT\\.pelvacio]\n@=\"Pelorin.Vacio\"\n\n"
            "[HKEY_CLASSES_ROOT\\Pelorin.Vacio\\shell\\open]\n\n"
            "[HKEY_CLASSES_ROOT\\.pelsintipo]\n\n")


def programas(e):
    """List1's lines for a .pelx file."""
    return [f"{verbo} ({e.orden(verbo)})" for verbo in ("open", "print")]


# A type that has Pelorin's own verb already, as its default.
ASOCIADO = ('[HKEY_CLASSES_ROOT\\.aaa]\n@="aaafile"\n\n'
            f'[HKEY_CLASSES_ROOT\\aaafile\\shell]\n@="{PROPIO}"\n\n'
            f'[HKEY_CLASSES_ROOT\\aaafile\\shell\\{PROPIO}\\command]\n@="pelorin \\"%1\\""\n\n')


def clic(nombre):
    return lambda e, wid: e.pulsar(wid, *centro(nombre))


def tecla(nombre):
    return lambda e, wid: e.teclas(wid, nombre)


def distribucion(Sesion, o):
    """File mode: the caption and the client area, the window manager offering nothing the
    build's window refuses; tab 1 in front with every control in its place, of its kind and
    caption, in its state, the path in Text1, the message in List1, the boxes as a first run has
    them and the focus on the first control; List1 painted over the tab control; every caption
    of tab 1 drawn whole; tab 2's page in place the same way."""
    with Sesion(o, "distribucion") as e:
        e.importar(tipos(e))
        documento = e.documento("informe.zzz")
        proceso = e.pelorin(documento)
        wid = e.ventana()
        comprobar(e.titulo(wid) == TITULO, f"caption {e.titulo(wid)!r}")
        comprobar(tuple(e.geometria(wid)[2:]) == CLIENTE, f"client area {e.geometria(wid)[2:]}, expected {CLIENTE}")
        acciones = e.acciones_permitidas(wid)
        comprobar(not any(a in acciones for a in e.ACCIONES_NEGADAS), f"window manager may {acciones}")
        e.ver(wid, "al-abrir", titulo=TITULO, cliente=CLIENTE, pestana=1, pestanas=2, text1=documento,
              lineas={"List1": [SIN_PROGRAMAS + "zzz"]},
              marcas={"chkNoMostrar": False, "chkDescargar": True, "chkExtAuto": False},
              habilitados={"cmdAsociar": False, "cmdDesasociar": False, "cmdExec": True},
              visibles={"ContSolapa0": True, "ContSolapa1": False, "cmdAsociar": False, "cmdDesasociar": False,
                        "cmdExec": True}, foco="chkNoMostrar")
        # Inside List1, below its line, the list's own white.
        x, y, w, h = en_la_ventana("List1")
        blanco = e.captura(wid, "distribucion").pixel(x + w // 2, y + h - 10)
        comprobar(blanco == (255, 255, 255), f"List1 is painted over: {blanco}")
        e.comprobar_rotulos(wid, 1, "tab 1")
        e.ver(wid, "pestana-1", pestana=1, sitios=1)
        e.pulsar_pestana(wid, 2)
        e.ver(wid, "pestana-2", pestana=2, sitios=2)
        e.teclas(wid, "Escape")
        comprobar(e.fin(proceso) == 0, "exit status")


def configuracion(Sesion, o, colas=()):
    """No tail or "/C" (and a build's own colas, rows of name and tail): tab 2 with the catalog,
    sorted without regard to case, only extensions with a type; both association buttons enabled
    once it has loaded, every caption of tab 2 drawn whole and in place; Esc ends the run, which
    stores the options then and not before."""
    for nombre, cola in [("sin-cola", []), ("barra-c", ["/C"]), *colas]:
        with Sesion(o, f"configuracion-{nombre}") as e:
            e.importar(tipos(e))
            proceso = e.pelorin(*cola)
            wid = e.ventana()
            v = e.esperar_vista(wid, "cargado", pestana=2, text1=MODO, habilitados=LIBRES)
            # The lines' texts, where the driver reads them: not in a screenshot.
            lineas = v.lineas_de("List2")
            if lineas is not None:
                comprobar(".pelx (Pelorin.Prueba)" in lineas and ".pelvacio (Pelorin.Vacio)" in lineas,
                          f"{nombre}: seeded extensions missing")
                comprobar(not any(l.startswith(".pelsintipo") for l in lineas), f"{nombre}: an extension without type")
                comprobar(all(l.startswith(".") for l in lineas), f"{nombre}: a line that is no extension")
                comprobar(lineas == sorted(lineas, key=str.upper), f"{nombre}: List2 is not sorted")
            if nombre == "sin-cola":
                e.capturar("configuracion")
            e.comprobar_rotulos(wid, 2, nombre)
            e.ver(wid, "en-su-sitio", pestana=2, sitios=2)
            comprobar(e.opciones_guardadas() == {}, f"{nombre}: options stored before closing")
            e.teclas(wid, "Escape")
            comprobar(e.fin(proceso) == 0, f"{nombre}: exit status")
            comprobar(e.opciones_guardadas() == POR_DEFECTO, f"{nombre}: stored options {e.opciones_guardadas()}")


def catalogo(Sesion, o):
    """The catalog in configuration mode and, in file mode, on tab 2 by mouse: nothing selected
    once it has loaded, and both association buttons enabled. Choosing a line, by mouse or with
    the arrows, makes the bare extension current (Text1, and the file a launch gets), loads its
    programs and enables exactly the one association button that applies; Asociar writes the own
    verb, quoted, Desasociar removes it and leaves "open" the default, and the next choice of the
    line reads its programs and buttons again."""
    lineas = [".aaa (aaafile)", ".pelvacio (Pelorin.Vacio)", ".pelx (Pelorin.Prueba)"]
    extension = [l[1:l.index(" (")] for l in lineas]
    for nombre, configuracion in (("configuracion", True), ("archivo", False)):
        with Sesion(o, f"catalogo-{nombre}") as e:
            e.importar(e.sin_tipos_propios() + ASOCIADO + tipos(e) + "[HKEY_CLASSES_ROOT\\.zzz]\n\n")
            en_el_programa = {"aaa": [f'{PROPIO} (pelorin "%1")'], "pelvacio": ["open ()"], "pelx": programas(e)}
            documento = None if configuracion else e.documento("a.zzz")
            proceso = e.pelorin("/C") if configuracion else e.pelorin(documento)
            wid = e.ventana()
            if not configuracion:
                e.pulsar_pestana(wid, 2)
            v = e.esperar_vista(wid, "cargado", pestana=2, text1=MODO if configuracion else documento,
                                lineas={"List2": lineas})
            v.comprobar(f"{nombre}: after the load", habilitados=LIBRES, eleccion={"List2": None})

            def elegida(paso, linea, asociada):
                """The window once the catalog's line is current, checked."""
                v = e.esperar_vista(wid, paso, text1=extension[linea])
                return v.comprobar(f"{nombre}: {paso}", pestana=2, eleccion={"List2": linea},
                                   lineas={"List1": en_el_programa[extension[linea]]},
                                   habilitados={"cmdAsociar": not asociada, "cmdDesasociar": asociada})

            e.elegir_linea(wid, "List2", 0)
            elegida("clic-aaa", 0, True)
            for paso, tecla_, linea, asociada in [("abajo-pelvacio", "Down", 1, False), ("arriba-aaa", "Up", 0, True),
                                                  ("abajo-pelvacio-otra-vez", "Down", 1, False),
                                                  ("abajo-pelx", "Down", 2, False)]:
                e.teclas(wid, tecla_)
                elegida(paso, linea, asociada)

            e.pulsar(wid, *centro("cmdAsociar"))
            propio = e.orden_propia()
            clave = e.CLASES + r"\Pelorin.Prueba\shell"
            comando = e.valores(clave + f"\\{PROPIO}\\command")
            comprobar(comando == {"": propio}, f"{nombre}: own verb {comando}")
            # The click left the focus on "Asociar"; List2 comes just before it.
            e.teclas(wid, "shift+Tab", "Up")
            elegida("arriba-tras-asociar", 1, False)
            e.teclas(wid, "Down")
            v = e.esperar_vista(wid, "asociada", text1="pelx")
            v.comprobar(f"{nombre}: once associated", eleccion={"List2": 2},
                        habilitados={"cmdAsociar": False, "cmdDesasociar": True})
            # List1, on the page behind, where the driver reads it: not in a screenshot.
            lista = v.lineas_de("List1")
            comprobar(lista is None or f"{PROPIO} ({propio})" in lista, f"{nombre}: List1 {lista}")

            e.pulsar(wid, *centro("cmdDesasociar"))
            comprobar(e.valores(clave) == {"": "open"}, f"{nombre}: shell key {e.valores(clave)}")
            # Desasociar leaves List1 and the buttons as they were; the next choice reads them again.
            e.elegir_linea(wid, "List2", 1)
            e.elegir_linea(wid, "List2", 2)
            elegida("desasociada", 2, False)
            e.pulsar_pestana(wid, 1)
            e.esperar_vista(wid, "programas", pestana=1, lineas={"List1": programas(e)})
            e.capturar(e.nombre)
            e.teclas(wid, "Return")
            comprobar(e.argumentos() == ["open", "pelx"], f"{nombre}: started with {e.argumentos()}")
            comprobar(e.fin(proceso) == 0, f"{nombre}: exit status")


def cierre(Sesion, o, filas=()):
    """Esc, the close box and "Salir" (and a build's own filas) all run the closing steps, in
    either mode: both boxes, as the user left them, are stored then and not before."""
    caja = lambda e, wid: e.pulsar_la_caja_de_cierre(wid)  # noqa: E731
    # Row: name, tail (None: a file), changes, the closing, what it stores.
    tabla = [
        ("esc", None, [clic("chkDescargar")], tecla("Escape"), {"CargarAuto": "0", "Descargar": "0"}),
        # The focus starts on chkNoMostrar.
        ("caja-de-cierre", None, [tecla("space")], caja, {"CargarAuto": "1", "Descargar": "1"}),
        ("caja-de-cierre-en-configuracion", "/C", [clic("chkNoMostrar")], caja, {"CargarAuto": "1", "Descargar": "1"}),
        ("salir", None, [clic("chkNoMostrar"), clic("chkDescargar")], clic("cmdSalir"),
         {"CargarAuto": "1", "Descargar": "0"}),
        *filas,
    ]
    for nombre, cola, cambios, cerrar, esperado in tabla:
        with Sesion(o, f"cierre-{nombre}") as e:
            proceso = e.pelorin(cola or e.documento("a.zzz"))
            wid = e.ventana()
            for cambio in cambios:
                cambio(e, wid)
            comprobar(e.opciones_guardadas() == {}, f"{nombre}: options stored before closing")
            cerrar(e, wid)
            comprobar(e.fin(proceso) == 0, f"{nombre}: exit status")
            comprobar(e.opciones_guardadas() == esperado, f"{nombre}: stored {e.opciones_guardadas()}")


def segunda_instancia(Sesion, o):
    """A run started while another runs has both general boxes ticked; it ends after its launch,
    or with Esc, and leaves the stored general options as they were; the first run keeps its
    own boxes and stores them when it closes."""
    guardadas = {"CargarAuto": "0", "Descargar": "0"}
    with Sesion(o, "segunda-instancia") as e:
        e.importar(tipos(e) + ajustes("General", **guardadas))
        primera = e.pelorin("/C")
        wid_primera = e.ventana()
        documento = e.documento("informe de prueba.pelx")
        segunda = e.pelorin(documento)
        wid = e.ventana(salvo=(wid_primera,))
        e.activar(wid_primera)
        e.ver(wid_primera, "primera", text1=MODO, marcas={"chkNoMostrar": False, "chkDescargar": False})
        e.activar(wid)
        e.ver(wid, "segunda", text1=documento, marcas={"chkNoMostrar": True, "chkDescargar": True})
        e.capturar("segunda-instancia")
        e.teclas(wid, "Return")
        comprobar(e.argumentos() == ["open", documento], f"started with {e.argumentos()}")
        comprobar(e.fin(segunda) == 0, "the second instance did not end after its launch")
        comprobar(e.opciones_guardadas() == guardadas, f"stored options {e.opciones_guardadas()}")

        tercera = e.pelorin(e.documento("otro.pelx"))
        wid = e.ventana(salvo=(wid_primera,))
        e.ver(wid, "tercera", marcas={"chkNoMostrar": True, "chkDescargar": True})
        e.teclas(wid, "Escape")
        comprobar(e.fin(tercera) == 0, "exit status of the third")
        comprobar(e.opciones_guardadas() == guardadas, f"stored options after Esc {e.opciones_guardadas()}")
        e.teclas(wid_primera, "Escape")
        comprobar(e.fin(primera) == 0, "exit status of the first")
        comprobar(e.opciones_guardadas() == guardadas, f"stored options by the first {e.opciones_guardadas()}")


def mensaje(Sesion, o):
    """The message box: one line, its accent whole, one button, no icon. An auto-run choice with
    no program stored shows it before the window, which opens once Enter dismisses it; a verb
    without a command shows it at Enter, and the window stays."""
    with Sesion(o, "mensaje") as e:
        e.importar(tipos(e) + ajustes("pelx", CargarAuto="1"))
        proceso = e.pelorin(e.documento("a.pelx"))
        caja = e.caja_de_mensaje(SIN_PROGRAMA + "pelx", "mensaje-al-arrancar")
        comprobar(not e.hay_ventana_visible(), "the window was shown before the message was dismissed")
        e.teclas(caja, "Return")
        wid = e.ventana()
        e.esperar_vista(wid, "sin-mensaje", otras=[])
        e.teclas(wid, "Escape")
        comprobar(e.fin(proceso) == 0, "exit status")

    with Sesion(o, "mensaje-sin-comando") as e:
        e.importar(tipos(e))
        proceso = e.pelorin(e.documento("a.pelvacio"))
        wid = e.ventana()
        e.ver(wid, "al-abrir", lineas={"List1": ["open ()"]}, eleccion={"List1": 0})
        e.teclas(wid, "Return")
        caja = e.caja_de_mensaje(SIN_PROGRAMA + "pelvacio", "mensaje")
        e.teclas(caja, "Return")
        e.esperar_vista(wid, "sin-mensaje", otras=[], pestana=1)
        comprobar(e.hay_ventana_visible(), "the window went with the message")
        e.teclas(wid, "Escape")
        comprobar(e.fin(proceso) == 0, "exit status")


def tamano(Sesion, o):
    """The size holds: the window manager refuses a border drag; a resize that gets through snaps
    back, with a window manager and without one; minimizing holds, and restoring keeps the size."""
    with Sesion(o, "tamano") as e:
        proceso = e.pelorin("/C")
        wid = e.ventana()
        exterior = e.vista(wid, "al-abrir").tamano_exterior()
        e.arrastrar_el_borde(wid)
        comprobar(tuple(e.geometria(wid)[2:]) == CLIENTE, f"size after a drag {e.geometria(wid)[2:]}")
        for ancho, alto in ((520, 420), (300, 200), (393, 420)):
            e.redimensionar(wid, ancho, alto)
            esperar(lambda: tuple(e.geometria(wid)[2:]) == CLIENTE, f"{ancho}x{alto} did not snap back", e.ESPERA, e.PASO)
            e.ver(wid, f"{ancho}x{alto}", cliente=CLIENTE, exterior=exterior)
        e.capturar("tamano")
        e.minimizar(wid)
        e.esperar_vista(wid, "minimizada", minimizada=True)
        comprobar(e.estado(wid) == "Iconic", f"WM_STATE is {e.estado(wid)}")
        e.restaurar(wid)
        e.esperar_vista(wid, "restaurada", minimizada=False, exterior=exterior, cliente=CLIENTE)
        comprobar(tuple(e.geometria(wid)[2:]) == CLIENTE, f"size after restoring {e.geometria(wid)[2:]}")
        e.teclas(wid, "Escape")
        comprobar(e.fin(proceso) == 0, "exit status")
    with Sesion(o, "tamano-sin-gestor", gestor=False) as e:
        proceso = e.pelorin("/C")
        wid = e.ventana()
        e.redimensionar(wid, 480, 400)
        esperar(lambda: tuple(e.geometria(wid)[2:]) == CLIENTE, "the size did not snap back", e.ESPERA, e.PASO)
        e.capturar("tamano-sin-gestor")
        e.teclas(wid, "Escape")
        comprobar(e.fin(proceso) == 0, "exit status")


def sin_pantalla(Sesion, o):
    """Without a display: a window that must be shown is a clear error, not a success, with
    nothing stored; an auto-run launch that ends the program needs none, and loads no window
    code where that is apart."""
    with Sesion(o, "sin-pantalla", pantalla=False) as e:
        e.importar(tipos(e) + ajustes("pelx", CargarAuto="1", Programa=e.orden("open")))
        comprobar(e.ajustes("pelx").get("Programa") == e.orden("open"), "seeding")
        for nombre, cola in (("configuracion", "/C"), ("archivo", e.documento("a.zzz"))):
            comprobar(e.fin(e.pelorin(cola)) != 0, f"{nombre}: a window it could not show counted as success")
            salida = e.texto_de_salida()
            comprobar(all(p in salida for p in e.AVISO_SIN_PANTALLA), f"{nombre}: output {salida[-2000:]!r}")
            comprobar(e.opciones_guardadas() == {}, f"{nombre}: options stored without a window")
        documento = e.documento("nuevo.pelx")
        comprobar(e.fin(e.pelorin(documento)) == 0, f"auto-run exit status; output: {e.texto_de_salida()[-2000:]!r}")
        comprobar(e.argumentos() == ["open", documento], f"the remembered program started with {e.argumentos()}")
        comprobar(not e.cargo_la_ventana(), "the auto-run loaded the window's code")


def teclado(Sesion, o):
    """The keys of both lists (teclado.py), each row checked by what the window shows (the
    selected line and the first line shown) and by what the logic made of it: in the catalog,
    the extension made current in Text1 and its programs in List1 (on tab 1, and back); in List1
    nothing, until Enter starts the line the keys reached."""
    with Sesion(o, "teclado") as e:
        e.importar(e.sin_tipos_propios() + teclas.semilla(e.orden))
        lineas = teclas.catalogo()
        proceso = e.pelorin("/C")
        wid = e.ventana()
        e.esperar_vista(wid, "cargado", pestana=2, text1=MODO, lineas={"List2": lineas})
        visibles = e.lineas_visibles(wid, "List2")
        e.teclas(wid, "Tab", "Tab", "Tab", "Tab")
        e.ver(wid, "foco", foco="List2")
        for nombre, pulsadas, linea, arriba in teclas.tabla_del_catalogo(visibles):
            e.teclas_de_lista(wid, pulsadas)
            extension = teclas.extension_de(lineas[linea])
            v = e.esperar_vista(wid, nombre, text1=extension)
            v.comprobar(nombre, eleccion={"List2": linea}, arriba={"List2": arriba}, cuantas={"List2": len(lineas)})
            if nombre == "txt":
                e.capturar("teclado-catalogo")
            e.pulsar_pestana(wid, 1)
            e.ver(wid, f"{nombre}-programas", pestana=1, lineas={"List1": teclas.programas(extension)})
            e.pulsar_pestana(wid, 2)
            e.teclas(wid, "Tab")
        e.teclas(wid, "Escape")
        comprobar(e.fin(proceso) == 0, "exit status")

        documento = e.documento("informe." + teclas.EXTENSION_LARGA)
        proceso = e.pelorin(documento)
        wid = e.ventana()
        verbos = len(teclas.VERBOS)
        e.esperar_vista(wid, "programas", pestana=1, cuantas={"List1": verbos})
        visibles = e.lineas_visibles(wid, "List1")
        e.teclas(wid, *["Tab"] * 6)
        e.ver(wid, "foco-en-los-programas", foco="List1")
        for nombre, pulsadas, linea, arriba in teclas.tabla_de_programas(visibles):
            e.teclas_de_lista(wid, pulsadas)
            e.ver(wid, f"programas-{nombre}", eleccion={"List1": linea}, arriba={"List1": arriba},
                  cuantas={"List1": verbos})
            comprobar(not e.iniciado(), f"{nombre}: a key started a program")
            if nombre == "conv":
                e.capturar("teclado-programas")
        e.teclas(wid, "Return")
        comprobar(e.argumentos() == ["ver", documento], f"started with {e.argumentos()}")
        comprobar(e.fin(proceso) == 0, "exit status")


def examinar(Sesion, o, filas=(), accion=None):
    """"Examinar..." opens the platform's chooser titled "Ejecutar archivo", on its first filter.
    A chosen file becomes current and its programs load; a cancel keeps the file (or
    configuration mode) and loads its programs again. Either way the line picked before is gone
    and the page stays. Rows: name, whether the run starts on a file, the file chosen (None: a
    cancel), the name Text1 then shows, files made beside it; a build's own filas after them.
    accion "elegir" or "cancelar" runs only those rows."""
    tabla = [
        ("archivo-cancelar", True, None, None, ()),
        ("archivo-elegir", True, "otro de prueba.pelx", "otro de prueba.pelx", ()),
        ("configuracion-cancelar", False, None, None, ()),
        ("configuracion-elegir", False, "b.pelx", "b.pelx", ()),
        *filas,
    ]
    for nombre, con_archivo, elegido, visto, vecinos in tabla:
        if accion is not None and (elegido is None) != (accion == "cancelar"):
            continue
        with Sesion(o, f"examinar-{nombre}") as e:
            e.importar(tipos(e))
            primero = e.documento("primero de prueba.pelx")
            for vecino in vecinos:
                e.documento(vecino)
            if con_archivo:
                proceso = e.pelorin(primero)
                wid = e.ventana()
                e.elegir_linea(wid, "List1", 1)
                e.ver(wid, "elegida", eleccion={"List1": 1})
                pagina = 1
            else:
                proceso = e.pelorin()
                wid = e.ventana()
                e.esperar_vista(wid, "cargado", pestana=2, text1=MODO, habilitados=LIBRES)
                pagina = 2
            e.pulsar(wid, *centro("cmdExaminar"))
            dialogo = e.dialogo_de_archivo(nombre)
            filtros = e.textos_del_dialogo()
            comprobar(filtros is None or "Todos los archivos (*.*)" in filtros, f"{nombre}: not on the first filter: {filtros}")
            e.capturar(e.nombre)
            if elegido is None:
                e.cancelar_el_dialogo(dialogo, f"examinar-{nombre}")
                actual = primero if con_archivo else None
            else:
                e.elegir_en_el_dialogo(dialogo, e.documento(elegido))
                actual = e.documento(visto, crear=False)
            despues = dict(pestana=pagina, otras=[])
            if actual is None:
                despues.update(text1=MODO, lineas={"List1": [SIN_PROGRAMAS]})
            else:
                despues.update(archivo=actual, lineas={"List1": programas(e)}, eleccion={"List1": 0})
            e.esperar_vista(wid, "despues", **despues)
            if con_archivo:
                # "Examinar..." keeps the focus, so Enter would press it again: "Ejecutar" is clicked.
                e.pulsar(wid, *centro("cmdExec"))
                comprobar(e.argumentos() == ["open", actual], f"{nombre}: started with {e.argumentos()}")
            else:
                e.teclas(wid, "Escape")
            comprobar(e.fin(proceso) == 0, f"{nombre}: exit status; output: {e.texto_de_salida()[-3000:]}")


def comunes(Sesion, **propios):
    """The cases both builds register under one name, each run with Sesion and the build's own
    rows in propios (case: {argument: rows})."""
    casos = {"distribucion": distribucion, "configuracion": configuracion, "catalogo": catalogo, "cierre": cierre,
             "segunda_instancia": segunda_instancia, "mensaje": mensaje, "tamano": tamano,
             "sin_pantalla": sin_pantalla, "teclado": teclado}
    return {nombre: (lambda caso, extra: lambda o: caso(Sesion, o, **extra))(caso, propios.get(nombre, {}))
            for nombre, caso in casos.items()}
