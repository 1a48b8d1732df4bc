#!/bin/sh
# Builds the two web pages in build-web/, the pages themselves in build-web/dist/: the demo
# (index.html; zelkor-jspi.js and .wasm for browsers with promise integration, zelkor.js and
# .wasm with Asyncify for the others) and the playground (draw.html, its scripts,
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
# The demo's module for browsers with promise integration, from a tree of its own (its
# libraries throw exceptions in WebAssembly), beside the other in the page.
emcmake cmake -S "$ROOT" -B "$OUT/jspi" -DZK_WEB=ON -DZK_WEB_JSPI=ON -DCMAKE_BUILD_TYPE=Release \
  >/dev/null
cmake --build "$OUT/jspi" -j"${ZK_JOBS:-8}" --target zelkor-web-jspi
cp "$OUT/jspi/dist/zelkor-jspi.js" "$OUT/jspi/dist/zelkor-jspi.wasm" "$OUT/dist/"
cd "$OUT/dist"
for f in index.html zelkor.js zelkor.wasm zelkor-jspi.js zelkor-jspi.wasm zelkor.data draw.html \
    draw.css draw*.js zelkor-draw.js zelkor-draw.wasm; do
  printf '%-18s %8d bytes, %7d gzipped\n' "$f" "$(wc -c <"$f")" "$(gzip -9c "$f" | wc -c)"
done
