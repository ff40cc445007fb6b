#!/usr/bin/env bash
# ventana_en_png.sh PNG: true when the screenshot scripts/run wrote shows Pelorin's window: a
# framed area at least the window's size at 96 dpi (393x306 inside its frame) on the empty
# screen, which a screen left black or one showing only a message box would not have.
set -euo pipefail
png="${1:?usage: ventana_en_png.sh PNG}"
[[ -s "$png" ]] || { echo "$png: missing or empty" >&2; exit 1; }
read -r width height < <(convert "$png" -trim -format '%w %h\n' info: 2>/dev/null)
if ((width < 393 || height < 306)); then
  echo "$png: no window on the screen (what is drawn spans ${width}x${height} px)" >&2
  exit 1
fi
echo "$png shows a ${width}x${height} window"
