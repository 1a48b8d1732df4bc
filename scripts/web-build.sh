#!/bin/sh
# Builds the demo as a web page in build-web/, the page itself in build-web/dist/: index.html,
# zelkor.js, zelkor.wasm and zelkor.data (the font and picture files). Needs Debian's emscripten (setup.sh installs it).
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
OUT=${1:-$ROOT/build-web}
# Debian's emscripten finds its JavaScript helpers (acorn) only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S "$ROOT" -B "$OUT" -DZK_WEB=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$OUT" -j"${ZK_JOBS:-8}"
ls -l "$OUT/dist/index.html" "$OUT/dist/zelkor.js" "$OUT/dist/zelkor.wasm" "$OUT/dist/zelkor.data"
