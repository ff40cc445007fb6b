# Sourced by .ci/run and scripts/test-package: runs independent jobs (clean roots, each a machine
# of its own) side by side, as many at once as the cores allow, without their output mixing.

# trabajos_a_la_vez [CORES-A-JOB]: how many jobs at once this machine takes, one every
# CORES-A-JOB cores (default 5: a root's build and suites keep about that many busy), at least 1.
trabajos_a_la_vez() {
  local por_trabajo="${1:-5}" nucleos
  nucleos="$(nproc)"
  ((nucleos / por_trabajo > 1)) && echo $((nucleos / por_trabajo)) || echo 1
}

# en_paralelo AT-ONCE LOGS NAME COMMAND [NAME COMMAND]...: runs each COMMAND (bash -c) with at most
# AT-ONCE running, its output only in LOGS/NAME.log. As each ends its log is shown whole under a
# heading, so no two interleave; at the end one line a job (its status and minutes), then again
# the last lines of each that failed. Returns 1 when any failed.
en_paralelo() {
  local a_la_vez="$1" registros="$2"
  shift 2
  mkdir -p "$registros"
  local -a nombres=() ordenes=()
  while (($# >= 2)); do
    nombres+=("$1")
    ordenes+=("$2")
    shift 2
  done
  local -A pid_de=() nombre_de=() inicio_de=() estado_de=() minutos_de=()
  local siguiente=0 corriendo=0 terminado estado nombre
  # A stop ends the jobs too (each clean root cleans up after itself on TERM).
  trap 'for p in "${!nombre_de[@]}"; do kill -TERM "$p" 2>/dev/null; done; wait; exit 143' TERM INT
  while ((siguiente < ${#nombres[@]} || corriendo > 0)); do
    while ((siguiente < ${#nombres[@]} && corriendo < a_la_vez)); do
      nombre="${nombres[$siguiente]}"
      echo "en paralelo: $nombre started: ${ordenes[$siguiente]} (log $registros/$nombre.log)" >&2
      bash -c "${ordenes[$siguiente]}" >"$registros/$nombre.log" 2>&1 </dev/null &
      pid_de[$nombre]=$!
      nombre_de[$!]="$nombre"
      inicio_de[$nombre]=$SECONDS
      siguiente=$((siguiente + 1))
      corriendo=$((corriendo + 1))
    done
    estado=0
    wait -n -p terminado "${pid_de[@]}" || estado=$?
    nombre="${nombre_de[$terminado]}"
    unset "nombre_de[$terminado]" "pid_de[$nombre]"
    corriendo=$((corriendo - 1))
    estado_de[$nombre]=$estado
    minutos_de[$nombre]="$(awk -v s=$((SECONDS - inicio_de[$nombre])) 'BEGIN {printf "%.1f", s / 60}')"
    echo "==================== $nombre (exit $estado, ${minutos_de[$nombre]} min): $registros/$nombre.log"
    cat "$registros/$nombre.log"
    echo "==================== end of $nombre"
  done
  trap - TERM INT
  local fallo=0
  for nombre in "${nombres[@]}"; do
    if ((estado_de[$nombre] == 0)); then
      echo "$nombre: passed in ${minutos_de[$nombre]} min"
    else
      echo "$nombre: FAILED (exit ${estado_de[$nombre]}) in ${minutos_de[$nombre]} min"
      fallo=1
    fi
  done
  for nombre in "${nombres[@]}"; do
    ((estado_de[$nombre] == 0)) && continue
    echo "---- last lines of $registros/$nombre.log"
    tail -n 60 "$registros/$nombre.log"
  done
  return "$fallo"
}
