#!/usr/bin/env bash
# scripts/lib/endurecimiento.sh BUILD_DIR: fails unless every program of a release build is
# hardened. Linux: position-independent executables and libraries with full RELRO (relocations
# bound at start and read-only) and stack canaries, and the programs that call fortifiable libc
# functions call the checked versions (_FORTIFY_SOURCE). Windows (a build holding Pelorin.exe):
# an image that may load anywhere (ASLR, its relocations kept) and whose data cannot run (DEP),
# with stack canaries and checked calls.
set -euo pipefail
dir="$1"
failed=0
check() {
  local binary="$1" what="$2"
  shift 2
  if ! "$@"; then
    echo "$binary: falta $what" >&2
    failed=1
  fi
}
# tiene_bit HEX MASK, sin_bit HEX MASK: whether the PE header field HEX has the bits of MASK.
tiene_bit() { (((16#${1#0x} & $2) == $2)); }
sin_bit() { (((16#${1#0x} & $2) == 0)); }

exe="$dir/app/win32/Pelorin.exe"
if [[ -f "$exe" ]]; then
  cabecera="$(i686-w64-mingw32-objdump -p "$exe")" secciones="$(i686-w64-mingw32-objdump -h "$exe")"
  simbolos="$(i686-w64-mingw32-nm "$exe")"
  dll="$(awk '$1 == "DllCharacteristics" {print $2}' <<<"$cabecera")"
  imagen="$(awk '$1 == "Characteristics" {print $2}' <<<"$cabecera")"
  check "$exe" "ASLR (--dynamicbase)" tiene_bit "$dll" 0x40
  check "$exe" "DEP (--nxcompat)" tiene_bit "$dll" 0x100
  check "$exe" "la sección .reloc que ASLR necesita" grep -q ' \.reloc ' <<<"$secciones"
  check "$exe" "reubicaciones (la imagen dice que se quitaron)" sin_bit "$imagen" 0x1
  check "$exe" "protección de pila" grep -q ' ___stack_chk_fail$' <<<"$simbolos"
  check "$exe" "_FORTIFY_SOURCE" grep -qE ' ___[a-z0-9]+_chk$' <<<"$simbolos"
  exit "$failed"
fi

for binary in "$dir/app/linux/pelorin" "$dir/tools/pelorin-reg" "$(find "$dir" -name 'pelorin-ventana.so' -print -quit)"; do
  [[ -f "$binary" ]] || { echo "no existe $binary" >&2; failed=1; continue; }
  header="$(readelf -hW "$binary")" program="$(readelf -lW "$binary")" dynamic="$(readelf -dW "$binary")"
  symbols="$(readelf --dyn-syms -W "$binary")"
  check "$binary" "PIE" grep -q 'Type: *DYN' <<<"$header"
  check "$binary" "RELRO" grep -q 'GNU_RELRO' <<<"$program"
  check "$binary" "BIND_NOW" grep -qE 'BIND_NOW|FLAGS.*NOW' <<<"$dynamic"
  check "$binary" "protección de pila" grep -q '__stack_chk_fail' <<<"$symbols"
done
check "$dir/tools/pelorin-reg" "_FORTIFY_SOURCE" grep -q '__fprintf_chk' <<<"$(readelf --dyn-syms -W "$dir/tools/pelorin-reg")"
exit "$failed"
