#!/usr/bin/env bash
# Fails when the program's own source (its tests and benchmarks aside) calls system(), popen(),
# sprintf() or vsprintf(), an exec function or names /bin/sh: programs are started only by
# posix_spawnp from split words, so no registry text or file name ever reaches a shell, and text
# is formatted only into buffers that know their size.
set -euo pipefail
cd "$(dirname "$0")/../.."
pattern='(^|[^_[:alnum:]])(system|popen|v?sprintf|exec(l|lp|le|v|vp|vpe))[[:space:]]*\(|/bin/sh'
# Every C and C++ file git knows of, so a folder added or moved is covered without being named.
source scripts/lib/archivos_propios.sh
archivos_propios ':!:tests/' ':!:bench/' ':!:fuzz/' || exit 2
status=0
grep -nE "$pattern" "${archivos[@]}" || status=$?
case "$status" in
  0) echo "llamadas prohibidas en el código del programa (arriba)" >&2; exit 1 ;;
  1) exit 0 ;;
  *) exit 2 ;;
esac
