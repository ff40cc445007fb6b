# Sourced by the tree's checks. archivos_propios PATHSPEC...: fills the array archivos with the C
# and C++ files git knows of (third_party aside) that the pathspecs leave in, and fails, saying
# why, when git cannot list them or lists none: a check over no files would pass whatever the
# tree holds.
archivos_propios() {
  local lista
  if ! lista="$(git ls-files -z -- '*.c' '*.cpp' '*.h' ':!:third_party/' "$@" | tr '\0' '\n')"; then
    echo "$0: git cannot list the tree's files" >&2
    return 1
  fi
  mapfile -t archivos <<<"$lista"
  if [[ -z "$lista" ]]; then
    echo "$0: git lists no C or C++ file" >&2
    return 1
  fi
}
