#!/usr/bin/env bash
# Names the C and C++ files of ours (third_party aside) that are not as clang-format 14 formats
# them by .clang-format, and fails when there is one; with --fix, formats them. Pinned to one
# version: others format differently.
set -euo pipefail
cd "$(dirname "$0")/../.."
# Debian 13 has no clang-format-14, and its clang-format-19 formats some of the tree otherwise.
command -v clang-format-14 >/dev/null ||
  { echo "formato.sh: clang-format-14 is missing (Debian 12's; the tree is checked there)" >&2; exit 2; }
source scripts/lib/archivos_propios.sh
archivos_propios || exit 2
if [[ "${1:-}" == --fix ]]; then
  exec clang-format-14 --style=file -i "${archivos[@]}"
fi
differ=0
for file in "${archivos[@]}"; do
  clang-format-14 --style=file "$file" | cmp -s - "$file" || { echo "$file"; differ=1; }
done
exit "$differ"
