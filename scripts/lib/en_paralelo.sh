# Sourced by .ci/run and scripts/test-package: runs independent jobs (clean roots, each a machine
# of its own) side by side, as many at once as the cores allow, without their output mixing.

# trabajos_a_la_vez [CORES-A-JOB]: how many jobs at once this machine takes, one every
# CORES-A-JOB cores (default 5: a root's build and suites keep about that many busy), at least 1;
# PELORIN_TRABAJOS sets it, on a machine shared with other work.
trabajos_a_la_vez() {
  local por_trabajo="${1:-5}" nucleos
  if [[ -n "${PELORIN_TRABAJOS:-}" ]]; then
    echo "$PELORIN_TRABAJOS"
    return
  fi
  nucleos="$(nproc)"
  ((nucleos / por_trabajo > 1)) && echo $((nucleos / por_trabajo)) || echo 1
}

# en_paralelo AT-ONCE LOGS NAME COMMAND [NAME COMMAND]...: runs each COMMAND (bash -c) with at most
# AT-ONCE running, its output only in LOGS/NAME.log. As each ends its log is shown whole under a
# heading, so no two interleave; at the end the last lines of each that failed again, one line a
# job (its status and minutes), the minutes in all and "jobs: N passed, N failed" last. Returns 1
# when any failed.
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
  local -A pid_de=() inicio_de=() estado_de=() minutos_de=()
  local siguiente=0 nombre comienzo=$SECONDS
  local -a corriendo=()
  # A stop ends the jobs too (each clean root cleans up after itself on TERM).
  trap 'for p in "${pid_de[@]}"; do kill -TERM "$p" 2>/dev/null; done; wait; exit 143' TERM INT
  while ((siguiente < ${#nombres[@]} || ${#corriendo[@]} > 0)); do
    while ((siguiente < ${#nombres[@]} && ${#corriendo[@]} < a_la_vez)); do
      nombre="${nombres[$siguiente]}"
      echo "en paralelo: $nombre started: ${ordenes[$siguiente]} (log $registros/$nombre.log)" >&2
      rm -f "$registros/$nombre.estado"
      # Each job leaves its status in a file of its own: polling those never loses one.
      (
        bash -c "${ordenes[$siguiente]}" >"$registros/$nombre.log" 2>&1 </dev/null &
        hijo=$!
        trap 'kill -TERM "$hijo" 2>/dev/null' TERM
        estado=0
        wait "$hijo" || estado=$?
        # A TERM passed on cuts the wait short: the job's own end is the status.
        while kill -0 "$hijo" 2>/dev/null; do
          estado=0
          wait "$hijo" || estado=$?
        done
        echo "$estado" >"$registros/$nombre.estado"
      ) &
      pid_de[$nombre]=$!
      inicio_de[$nombre]=$SECONDS
      corriendo+=("$nombre")
      siguiente=$((siguiente + 1))
    done
    sleep 1
    local quedan=()
    for nombre in "${corriendo[@]}"; do
      if [[ ! -s "$registros/$nombre.estado" ]]; then
        quedan+=("$nombre")
        continue
      fi
      wait "${pid_de[$nombre]}" 2>/dev/null || true
      unset "pid_de[$nombre]"
      estado_de[$nombre]="$(<"$registros/$nombre.estado")"
      minutos_de[$nombre]="$(awk -v s=$((SECONDS - inicio_de[$nombre])) 'BEGIN {printf "%.1f", s / 60}')"
      echo "==================== $nombre (exit ${estado_de[$nombre]}, ${minutos_de[$nombre]} min): $registros/$nombre.log"
      cat "$registros/$nombre.log"
      echo "==================== end of $nombre"
    done
    corriendo=("${quedan[@]}")
  done
  trap - TERM INT
  local pasados=0 fallidos=0
  for nombre in "${nombres[@]}"; do
    ((estado_de[$nombre] == 0)) && continue
    echo "---- last lines of $registros/$nombre.log"
    tail -n 60 "$registros/$nombre.log"
  done
  for nombre in "${nombres[@]}"; do
    if ((estado_de[$nombre] == 0)); then
      echo "$nombre: passed in ${minutos_de[$nombre]} min"
      pasados=$((pasados + 1))
    else
      echo "$nombre: FAILED (exit ${estado_de[$nombre]}) in ${minutos_de[$nombre]} min"
      fallidos=$((fallidos + 1))
    fi
  done
  echo "$(awk -v s=$((SECONDS - comienzo)) 'BEGIN {printf "%.1f", s / 60}') min in all, $a_la_vez at once on $(nproc) cores"
  echo "jobs: $pasados passed, $fallidos failed"
  ((fallidos == 0))
}
