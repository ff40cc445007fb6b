#!/usr/bin/env bash
# File mode with and without the desktop view, as a ratio of hyperfine medians: pelorin
# opens a.txt whose auto-run choice starts /bin/true, on a desktop with this system's full
# shared-mime-info globs, aliases and subclasses and 200 desktop entries (with their
# mimeinfo.cache), then on no desktop.
# Usage: bench/xdg/archivo.sh BUILD_DIR   (prints the ratio; exit 1 above 1.20)
set -euo pipefail
build=${1:?usage: archivo.sh BUILD_DIR}
pelorin=$build/app/linux/pelorin
reg=$build/tools/pelorin-reg
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

mkdir -p "$dir/config" "$dir/usuario" "$dir/sistema/mime" "$dir/sistema/applications"
cp /usr/share/mime/globs2 /usr/share/mime/aliases /usr/share/mime/subclasses "$dir/sistema/mime/"
for i in $(seq 1 200); do
  tipos="application/x-bench$i;"
  ((i % 10)) || tipos+="text/plain;"
  printf '[Desktop Entry]\nType=Application\nName=App %s\nExec=app%s %%F\nMimeType=%s\n' "$i" "$i" "$tipos" \
    >"$dir/sistema/applications/app$i.desktop"
done
update-desktop-database "$dir/sistema/applications"
printf 'REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\Pelorin.ini\\txt]\n"CargarAuto"="1"\n"Programa"="/bin/true \\"%%1\\""\n' \
  >"$dir/semilla.reg"
XDG_CONFIG_HOME=$dir/config "$reg" import "$dir/semilla.reg"
touch "$dir/a.txt"

comun="env -u DISPLAY XDG_CONFIG_HOME=$dir/config XDG_RUNTIME_DIR=$dir XDG_DATA_HOME=$dir/usuario XDG_CONFIG_DIRS=$dir/config"
# Short rounds, each timing both, so a machine whose load changes meanwhile weighs on both alike;
# the figure is the median of the rounds' ratios.
for ronda in $(seq 1 15); do
  hyperfine -N --style none --warmup 3 --runs 25 --export-json "$dir/ronda$ronda.json" \
    -n sin "$comun XDG_DATA_DIRS=$dir/ninguna $pelorin $dir/a.txt" \
    -n con "$comun XDG_DATA_DIRS=$dir/sistema $pelorin $dir/a.txt" >/dev/null
done
python3 - "$dir"/ronda*.json <<'PY'
import json, statistics, sys
rondas = [{x["command"]: x for x in json.load(open(f))["results"]} for f in sys.argv[1:]]
razon = statistics.median(r["con"]["median"] / r["sin"]["median"] for r in rondas)
cpu = statistics.median((r["con"]["user"] + r["con"]["system"]) / (r["sin"]["user"] + r["sin"]["system"]) for r in rondas)
sin = statistics.median(r["sin"]["median"] for r in rondas)
print(f"file mode with the desktop view / without: {razon:.3f} (median of {len(rondas)} rounds; "
      f"{sin * 1e3:.2f} ms without); CPU time {cpu:.3f}")
sys.exit(0 if razon <= 1.20 else 1)
PY
