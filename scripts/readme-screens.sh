#!/bin/sh
# Regenerates the README screenshots in docs/screens from a headless run with the golden
# key script (the same shots the golden sums cover), the console pictures docs/draw/*.png
# from their scripts beside them, and the contact sheets and picture preview in docs/ from
# the committed assets. With --into DIR everything goes under DIR/docs instead (to compare
# with what is committed: tests/docs).
#
#   scripts/readme-screens.sh [--into DIR] [BUILD_DIR]     (default: build)
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
OUT=$ROOT
if [ "${1:-}" = --into ]; then
  OUT=$2
  shift 2
  mkdir -p "$OUT/docs/screens" "$OUT/docs/draw" "$OUT/docs/fonts"
fi
BIN=${1:-$ROOT/build}/bin
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

"$BIN/zelkor-demo" --headless --data "$ROOT/assets" --keys "$(cat "$ROOT/tests/golden/keys.txt")" \
  --shots "$WORK" >/dev/null

# README name  shot of the golden run (the animated scenes are recordings: readme-recordings.sh)
while read -r name shot; do
  cp "$WORK/$shot.png" "$OUT/docs/screens/$name.png"
done <<'LIST'
01-line-print 001
04-title-page 004
05-renderer-showcase 005
07-chart 008
09-text-window 010
12-styles 022
14-zoom 024
16-package-contents 026
LIST

for script in "$ROOT"/docs/draw/*.zk; do
  name=$(basename "$script" .zk)
  "$BIN/zelkor-draw" --data "$ROOT/assets" -o "$OUT/docs/draw/$name.png" "$script" >/dev/null
done

for f in thin2.fnt bold.fnt caps.fnt delux.fnt BIGDrop.fnt BigD2.fnt bigSerif.fnt BIGtile.FNT; do
  "$BIN/zelkor-font" sheet "$ROOT/assets/$f" -o "$OUT/docs/fonts/${f%.*}.png"
done
"$BIN/zelkor-vgx" decode "$ROOT/assets/LASSEN3.VGX" -o "$OUT/docs/lassen3.png"
echo "readme-screens: wrote docs/screens, docs/draw, docs/fonts and docs/lassen3.png"
