#!/usr/bin/env bash
# scripts/lib/endurecimiento.sh BUILD_DIR: fails unless every Linux binary of a release build is
# a position-independent executable or library with full RELRO (relocations bound at start and
# read-only) and stack canaries, and the programs that call fortifiable libc functions call the
# checked versions (_FORTIFY_SOURCE).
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
