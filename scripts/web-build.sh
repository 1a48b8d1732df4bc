#!/bin/sh
# Builds the two web pages in build-web/, the pages themselves in build-web/dist/: the demo
# (index.html, zelkor.js, zelkor.wasm) and the playground (draw.html, its scripts,
# zelkor-draw.js, zelkor-draw.wasm), with zelkor.data (the font and picture files) loaded by
# both. Prints each download's size and its size gzipped. Needs Debian's emscripten (setup.sh
# installs it).
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
OUT=${1:-$ROOT/build-web}
# Debian's emscripten finds its JavaScript helpers (acorn) only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S "$ROOT" -B "$OUT" -DZK_WEB=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$OUT" -j"${ZK_JOBS:-8}"
cd "$OUT/dist"
for f in index.html zelkor.js zelkor.wasm zelkor.data draw.html draw.css draw*.js zelkor-draw.js \
    zelkor-draw.wasm; do
  printf '%-18s %8d bytes, %7d gzipped\n' "$f" "$(wc -c <"$f")" "$(gzip -9c "$f" | wc -c)"
done
