#!/usr/bin/env bash
# tests/paquete/probar_paquete.sh DEB [SHOTS]: the Debian package as a user meets it, on a machine
# where nothing of Pelorin's was installed (a fresh scripts/clean-room root; it is run as root and
# changes the machine). apt installs DEB with every runtime dependency and nothing of a build; a
# new user imports the example registry, starts a remembered program without a window or any
# display (and not through pelorin-elegir, which skips it), sees the catalog (SHOTS/catalogo.png,
# SHOTS/gio-open.png; default DEB's folder) and makes Pelorin the desktop's default for text/csv
# with Asociar, which gio then follows, its chooser offered beside it; the purge leaves none of
# the package's files behind. A package whose window speaks Wayland (FLTK 1.4, Debian 13) is used
# under a headless sway with no X server, its keys typed with wtype; one of FLTK 1.3 (Debian 12)
# under Xvfb and openbox, with xdotool's clicks. Exits non-zero at the first check that fails.
set -euo pipefail
deb="$(realpath "$1")"
shots="$(realpath "${2:-$(dirname "$deb")}")"
export DEBIAN_FRONTEND=noninteractive

paso() { echo "== $*" >&2; }
falla() {
  echo "FALLA: $*" >&2
  exit 1
}
# esperar SECONDS COMMAND...: true once COMMAND succeeds, false when time runs out.
esperar() {
  local limite=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < limite)) || return 1
    sleep 0.2
  done
}

# A machine's root folder is open to every user; a root made with mktemp -d is not.
[[ "$(stat -c %a /)" == 755 ]] || chmod 755 /

paso "install $deb"
# What the package holds, and which of its folders the machine had before it.
mapfile -t del_paquete < <(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|; s|/$||' | grep -v '^\.\?$')
antes_existia=()
for ruta in "${del_paquete[@]}"; do [[ -e "$ruta" ]] && antes_existia+=("$ruta"); done
dpkg-query -W -f='${Package}\n' | sort >/tmp/paquetes-antes
apt-get update -qq
apt-get install -y -q "$deb" >/tmp/instalacion.log || { cat /tmp/instalacion.log >&2; falla "apt-get install"; }
dpkg-query -W -f='${Package}\n' | sort >/tmp/paquetes-despues
comm -13 /tmp/paquetes-antes /tmp/paquetes-despues >/tmp/paquetes-nuevos
echo "apt installed $(wc -l </tmp/paquetes-nuevos) packages: $(paste -sd ' ' /tmp/paquetes-nuevos)" >&2
de_compilacion='-dev$|^(gcc|g\+\+|cpp|clang|llvm)(-[0-9.]+)?$|^binutils|^cmake|^ninja-build$|^make$|^build-essential$|^dpkg-dev$|^debhelper$|^pkg-?conf|^libtool|^auto(conf|make)$'
if grep -E -e "$de_compilacion" /tmp/paquetes-nuevos; then falla "the package pulled build tools in (above)"; fi
[[ "$(dpkg-query -W -f='${Status}' pelorin)" == "install ok installed" ]] || falla "pelorin is not installed"

mapfile -t instalado < <(dpkg -L pelorin)
for ruta in "${del_paquete[@]}"; do
  printf '%s\n' "${instalado[@]}" | grep -qxF "$ruta" || falla "dpkg -L pelorin lacks $ruta"
done
for programa in /usr/bin/pelorin /usr/bin/pelorin-elegir /usr/bin/pelorin-reg /usr/lib/*/pelorin/pelorin-ventana.so; do
  [[ -f "$programa" ]] || falla "$programa is missing"
  if ldd "$programa" | grep 'not found'; then falla "$programa lacks a library (above)"; fi
done
[[ "$(readlink /usr/bin/pelorin-elegir)" == pelorin ]] || falla "/usr/bin/pelorin-elegir is no link to pelorin"
for ruta in /usr/share/applications/pelorin.desktop /usr/share/applications/pelorin.elegir.desktop \
  /usr/share/icons/hicolor/scalable/apps/pelorin.svg /usr/share/man/man1/pelorin.1.gz \
  /usr/share/man/man1/pelorin-elegir.1.gz /usr/share/man/man1/pelorin-reg.1.gz \
  /usr/share/doc/pelorin/copyright /usr/share/doc/pelorin/examples/demo.reg; do
  [[ -f "$ruta" ]] || falla "$ruta is missing"
done

paso "a new user imports the example registry"
useradd -m -s /bin/bash usuaria
uid="$(id -u usuaria)"
casa=/home/usuaria
runtime="/run/user/$uid"
install -d -m 700 -o usuaria -g usuaria "$runtime"
pantalla=""
# como_usuaria COMMAND...: COMMAND as the user would run it from a session of her own.
como_usuaria() {
  runuser -u usuaria -- env -i HOME="$casa" USER=usuaria LOGNAME=usuaria SHELL=/bin/bash \
    PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8 XDG_RUNTIME_DIR="$runtime" ${pantalla:+DISPLAY="$pantalla"} "$@"
}
como_usuaria pelorin-reg import /usr/share/doc/pelorin/examples/demo.reg || falla "pelorin-reg import of demo.reg"
[[ -f "$casa/.config/pelorin/registro.db" ]] || falla "the import wrote no $casa/.config/pelorin/registro.db"
como_usuaria pelorin-reg query 'HKEY_CLASSES_ROOT\.txt' | grep -q 'txtfile' || falla "HKCR\\.txt is not txtfile after the import"

paso "an auto-run choice starts its program, with no window and no toolkit loaded"
cat >/tmp/auto.reg <<'REG'
REGEDIT4

[HKEY_CLASSES_ROOT\.pelauto]
@="pelautofile"

[HKEY_CLASSES_ROOT\pelautofile\shell\copiar\command]
@="/usr/bin/cp \"%1\" /home/usuaria/copia-autorun"

[HKEY_CURRENT_USER\Software\VB and VBA Program Settings\Pelorin.ini\pelauto]
"CargarAuto"="1"
"Programa"="/usr/bin/cp \"%1\" /home/usuaria/copia-autorun"
REG
como_usuaria pelorin-reg import /tmp/auto.reg || falla "pelorin-reg import of the auto-run choice"
como_usuaria sh -c 'echo "un informe" > ~/informe.pelauto'
bibliotecas="$(como_usuaria env LD_DEBUG=libs pelorin "$casa/informe.pelauto" 2>&1 | sed -n 's/.*find library=\([^ ;]*\).*/\1/p' | sort -u | paste -sd ' ')" ||
  falla "pelorin FILE with an auto-run choice failed"
echo "libraries of the auto-run start and the program it started: $bibliotecas" >&2
if grep -qiE 'fltk|X11|xcb|xft|fontconfig|wayland|xkbcommon|decor' <<<"$bibliotecas"; then falla "the auto-run start loaded a toolkit: $bibliotecas"; fi
esperar 10 test -s "$casa/copia-autorun" || falla "the remembered program did not run"
cmp -s "$casa/copia-autorun" "$casa/informe.pelauto" || falla "the program got another file"

paso "pelorin-elegir skips the auto-run: with no display it has a window to show, and cannot"
rm "$casa/copia-autorun"
if como_usuaria pelorin-elegir "$casa/informe.pelauto" 2>/tmp/elegir.err; then falla "pelorin-elegir without a display succeeded"; fi
grep -q "no se puede abrir la ventana" /tmp/elegir.err || { cat /tmp/elegir.err >&2; falla "pelorin-elegir did not say why"; }
sleep 1
[[ ! -e "$casa/copia-autorun" ]] || falla "pelorin-elegir started the remembered program"

# The window module built on FLTK 1.4 (Debian 13) speaks Wayland, and is met under a compositor;
# FLTK 1.3's (Debian 12) is met under an X server.
if ldd /usr/lib/*/pelorin/pelorin-ventana.so | grep -q 'libwayland-client'; then wayland=1; else wayland=0; fi

paso "test tools (only now that the package's own install has been checked)"
if ((wayland)); then
  herramientas=(sway grim wtype jq libglib2.0-bin desktop-file-utils)
else
  herramientas=(xvfb openbox xdotool imagemagick x11-utils libglib2.0-bin desktop-file-utils)
fi
apt-get install -y -q --no-install-recommends "${herramientas[@]}" >/tmp/herramientas.log ||
  { tail -20 /tmp/herramientas.log >&2; falla "installing the test tools"; }
desktop-file-validate /usr/share/applications/pelorin.desktop /usr/share/applications/pelorin.elegir.desktop ||
  falla "desktop-file-validate"

pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true' EXIT
# pelorin_con ARGUMENT: the user's pelorin processes whose arguments hold ARGUMENT (no procps in
# a minimal Debian).
pelorin_con() {
  local proceso
  for proceso in /proc/[0-9]*; do
    [[ "$(stat -c %u "$proceso" 2>/dev/null)" == "$uid" && "$(readlink "$proceso/exe" 2>/dev/null)" == /usr/bin/pelorin ]] || continue
    tr '\0' ' ' <"$proceso/cmdline" 2>/dev/null | grep -qF "$1" && return 0
  done
  return 1
}
asociado() { grep -qx 'text/csv=pelorin.desktop.*' "$casa/.config/mimeapps.list" 2>/dev/null; }

# One driver a display server, each with: ventanas (the Pelorin windows shown, one a line),
# captura NAME (the screen in SHOTS/NAME.png), escape (Escape to the one window, which closes it)
# and asociar_csv (Asociar on text/csv from a window pelorin shows, closed after).
if ((wayland)); then
  paso "sway, headless, with no X server"
  como_usuaria mkdir -p "$casa/.config/sway"
  como_usuaria sh -c 'printf "xwayland disable\noutput HEADLESS-1 resolution 1024x768 scale 1\n" > ~/.config/sway/config'
  como_usuaria env WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 sway >/tmp/sway.log 2>&1 &
  pids+=($!)
  zocalos() { compgen -G "$runtime/wayland-[0-9]" >/dev/null && compgen -G "$runtime/sway-ipc.*.sock" >/dev/null; }
  esperar 15 zocalos || { cat /tmp/sway.log >&2; falla "sway did not start"; }
  wayland_display="$(basename "$(compgen -G "$runtime/wayland-[0-9]" | head -n 1)")"
  swaysock="$(compgen -G "$runtime/sway-ipc.*.sock" | head -n 1)"
  # What a sway session gives its programs; no DISPLAY.
  como_usuaria() {
    runuser -u usuaria -- env -i HOME="$casa" USER=usuaria LOGNAME=usuaria SHELL=/bin/bash \
      PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8 XDG_RUNTIME_DIR="$runtime" \
      WAYLAND_DISPLAY="$wayland_display" SWAYSOCK="$swaysock" XDG_CURRENT_DESKTOP=sway "$@"
  }
  # The toplevels whose title is Pelorin's: "SHELL PID" a line.
  ventanas() {
    como_usuaria swaymsg -r -t get_tree 2>/dev/null |
      jq -r '.. | objects | select(.name? == "Pelorin 1.0" and has("shell")) | "\(.shell) \(.pid)"'
  }
  captura() {
    como_usuaria grim "$runtime/$1.png"
    cp "$runtime/$1.png" "$shots/$1.png"
    echo "screenshot: $shots/$1.png" >&2
  }
  # teclas WTYPE-ARGUMENT...: keys to the focused window; a new virtual keyboard loses its first
  # key while the client binds it, hence the pause.
  teclas() { como_usuaria wtype -s 20 "$@"; }
  escape() {
    teclas -k Escape
    esperar 10 ninguna_ventana || falla "the window did not close"
  }
  asociar_csv() {
    como_usuaria pelorin /C &
    local pelorin_c=$!
    esperar 15 una_ventana || falla "pelorin /C showed no window"
    [[ "$(ventanas)" == "xdg_shell "* ]] || falla "the window is no Wayland client: $(ventanas)"
    sleep 3
    # From the first control, four Tabs reach the catalog; "csv" typed there chooses .csv as a
    # click would, and the next Tab is Asociar (window/disposicion.h's order). One wtype a step:
    # in one run the keys after the text were lost.
    teclas -k Tab -k Tab -k Tab -k Tab
    teclas csv
    sleep 1.5
    teclas -k Tab
    teclas -k Return
    esperar 10 asociado || { cat "$casa/.config/mimeapps.list" >&2 || true; captura asociar; falla "Asociar did not make pelorin.desktop the default for text/csv"; }
    cerrar "$pelorin_c"
  }
else
  paso "Xvfb with openbox"
  como_usuaria sh -c 'exec Xvfb -displayfd 3 -dpi 96 -screen 0 1024x768x24 -nolisten tcp 3>"$XDG_RUNTIME_DIR/pantalla" >/dev/null 2>&1' &
  pids+=($!)
  esperar 15 test -s "$runtime/pantalla" || falla "Xvfb did not start"
  pantalla=":$(<"$runtime/pantalla")"
  como_usuaria openbox >/dev/null 2>&1 &
  pids+=($!)
  gestor_listo() { [[ "$(como_usuaria xprop -root 2>/dev/null)" == *_NET_SUPPORTING_WM_CHECK* ]]; }
  esperar 15 gestor_listo || falla "openbox did not start"
  ventanas() { como_usuaria xdotool search --onlyvisible --name '^Pelorin 1.0$' 2>/dev/null; }
  captura() {
    como_usuaria import -window root "$runtime/$1.png"
    cp "$runtime/$1.png" "$shots/$1.png"
    echo "screenshot: $shots/$1.png" >&2
  }
  # pulsar WID X Y: a click at X,Y of the window's client area, the window active first.
  pulsar() {
    como_usuaria xdotool windowactivate --sync "$1" mousemove --window "$1" "$2" "$3" click 1
    sleep 0.5
  }
  escape() {
    como_usuaria xdotool windowactivate --sync "$(ventanas)" key --clearmodifiers Escape
    esperar 10 ninguna_ventana || falla "the window did not close"
  }
  asociar_csv() {
    como_usuaria pelorin "$casa/datos.csv" &
    local pelorin_csv=$!
    esperar 15 una_ventana || falla "pelorin datos.csv showed no window"
    local wid
    wid="$(ventanas)"
    # The second tab, then Asociar on its page: the current file's extension
    # (window/disposicion.h, 15 twips a pixel).
    pulsar "$wid" 176 45
    sleep 3
    pulsar "$wid" 255 225
    esperar 10 asociado || { cat "$casa/.config/mimeapps.list" >&2 || true; falla "Asociar did not make pelorin.desktop the default for text/csv"; }
    cerrar "$pelorin_csv"
  }
fi
una_ventana() { [[ "$(ventanas | wc -l)" == 1 ]]; }
ninguna_ventana() { [[ -z "$(ventanas)" ]]; }
# cerrar PID: the window closed with Escape, and its program ends well.
cerrar() {
  escape
  wait "$1" || falla "pelorin ended with status $?"
}

paso "pelorin /C shows the catalog"
como_usuaria pelorin /C &
pelorin_c=$!
esperar 15 una_ventana || falla "pelorin /C showed no window"
# The catalog loads after the window is shown.
sleep 3
captura catalogo
cerrar "$pelorin_c"

paso "Asociar on text/csv makes Pelorin the desktop's default, offers its chooser, and gio open starts it"
como_usuaria sh -c 'printf "a,b\n1,2\n" > ~/datos.csv'
[[ "$(como_usuaria gio info -a standard::content-type "$casa/datos.csv")" == *text/csv* ]] || falla "datos.csv is not text/csv"
asociar_csv
como_usuaria gio mime text/csv | tee /tmp/gio-mime.txt >&2
grep -q "Default application for .text/csv.: pelorin.desktop" /tmp/gio-mime.txt || falla "gio mime text/csv does not name pelorin.desktop"
grep -qxF $'\tpelorin.elegir.desktop' /tmp/gio-mime.txt || falla "gio mime text/csv does not offer pelorin.elegir.desktop"
grep -qxF 'Exec=/usr/bin/pelorin-elegir %F' "$casa/.local/share/applications/pelorin.elegir.desktop" ||
  falla "the chooser's entry Asociar wrote does not run /usr/bin/pelorin-elegir"
como_usuaria gio open "$casa/datos.csv" || falla "gio open failed"
esperar 15 una_ventana || falla "gio open datos.csv started no Pelorin window"
pelorin_con "$casa/datos.csv" || falla "the window gio opened is not a pelorin with datos.csv"
sleep 1
captura gio-open
escape

paso "apt-get remove --purge pelorin"
apt-get remove --purge -y -q pelorin >/tmp/purga.log || { cat /tmp/purga.log >&2; falla "apt-get remove --purge"; }
dpkg-query -W -f='${Status}' pelorin 2>/dev/null | grep -q 'ok installed' && falla "pelorin is still installed"
quedan=()
# A folder may stay when the machine had it before or another package (a test tool) holds it.
for ruta in "${instalado[@]}"; do
  [[ "$ruta" != /. ]] || continue
  [[ -e "$ruta" || -L "$ruta" ]] || continue
  printf '%s\n' "${antes_existia[@]}" | grep -qxF "$ruta" && continue
  [[ -d "$ruta" && ! -L "$ruta" ]] && dpkg -S "$ruta" >/dev/null 2>&1 && continue
  quedan+=("$ruta")
done
((${#quedan[@]} == 0)) || falla "left behind: ${quedan[*]}"
echo "the package installs, works for a new user and leaves nothing when purged" >&2
