# Sourced by scripts/test and scripts/run: the Debian packages Pelorin builds and runs with, and
# a function that installs only the missing ones, so a warm machine starts at once.

# The release (/etc/os-release) picks the package names and the FLTK the window is built on:
# Debian 12 (bookworm) has FLTK 1.3, Debian 13 (trixie) FLTK 1.4, with its Wayland backend; the
# two -dev packages cannot be installed together. Any other release is taken as Debian 12.
PELORIN_RELEASE="$(. /etc/os-release 2>/dev/null && echo "${VERSION_CODENAME:-}")"
[[ "$PELORIN_RELEASE" == trixie ]] || PELORIN_RELEASE=bookworm

# git lists the files the format and forbidden-calls checks read. libsqlite3-dev is for the
# build against the system's SQLite. python3 drives the GUI tests; a
# minimal Debian does not have it, nor xauth, which xvfb-run needs and xvfb only recommends. The
# desktop tests read the real shared-mime-info database and desktop entries, with xdg-mime and
# gio as the judges, and mousepad, feh, mupdf and vim as programs that have entries (vim's names
# C source, which mousepad opens as plain text). xrdb (x11-xserver-utils) sets the desktop's
# Xft.dpi for the window's scale cases; strace shows what the window writes. The open-file
# dialog is GTK's when GTK is there (FLTK loads it at run time), the one the GUI cases drive:
# GTK 2 for FLTK 1.3, GTK 3 for FLTK 1.4, since only GTK 3 reaches Wayland; without it FLTK
# shows a chooser of its own. The window is drawn in the faces it names, Liberation Sans and
# Mono (fonts-liberation2), and under Wine in Wine's own MS Sans Serif (fonts-wine, only
# recommended by wine): the GUI tests check that every caption fits in them. clang-format-14 is
# the one formatter the tree is checked with; Debian 13 has none of that version (its 19
# formats some files otherwise), so the check runs on Debian 12. On Debian 13 the GUI cases run
# under Wayland as well: sway on its headless backend is the compositor, grim takes the
# screenshots, wtype types and swaymsg tells the window's geometry. GNU Unifont (fonts-unifont)
# gives the Wine prefix of the GUI tests the letters of the file names they open in Japanese
# and the like, which none of those faces has.
PACKAGES_LINUX=(git build-essential cmake ninja-build libsqlite3-dev googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth openbox xdotool imagemagick x11-utils x11-xserver-utils strace hyperfine python3
  shared-mime-info desktop-file-utils xdg-utils libglib2.0-bin mousepad feh mupdf vim fonts-liberation2)
if [[ "$PELORIN_RELEASE" == trixie ]]; then
  PACKAGES_LINUX+=(libfltk1.4-dev libgtk-3-0t64 sway grim wtype)
  # The Linux presets, and the release build scripts/run starts.
  LINUX_PRESETS=(linux-fltk14 linux-fltk14-release linux-fltk14-system-sqlite)
  RELEASE_PRESET=linux-fltk14-release
else
  PACKAGES_LINUX+=(libfltk1.3-dev libgtk2.0-0 clang-format-14)
  LINUX_PRESETS=(linux linux-release linux-system-sqlite)
  RELEASE_PRESET=linux-release
fi
PACKAGES_WIN32=(g++-mingw-w64-i686 wine wine32:i386 fonts-wine fonts-unifont)
# scripts/fuzz: clang's libFuzzer, and the sanitizers' runtime (only recommended by clang-14).
PACKAGES_FUZZ=(clang-14 libfuzzer-14-dev libclang-rt-14-dev)

package_installed() {
  dpkg -s "$1" 2>/dev/null | grep -q '^Status: install ok installed'
}

# install_missing PACKAGE...: runs apt-get update and install only when something is missing.
install_missing() {
  local missing=() package
  for package in "$@"; do
    package_installed "$package" || missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  echo "Installing missing packages: ${missing[*]}" >&2
  local as_root=()
  ((EUID == 0)) || as_root=(sudo)
  if [[ " ${missing[*]}" == *:i386* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    "${as_root[@]}" dpkg --add-architecture i386
  fi
  "${as_root[@]}" apt-get update
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}
