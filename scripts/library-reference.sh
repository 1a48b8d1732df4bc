#!/bin/sh
# Rewrites the generated part of docs/library.md (everything after its "generated" marker)
# with what zelkor-draw prints for it, from the same table that runs the commands.
#   scripts/library-reference.sh [BUILD_DIR]     (default: build)
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BIN=${1:-$ROOT/build}/bin
PAGE=$ROOT/docs/library.md
TMP=$(mktemp)
trap 'rm -f "$TMP"' EXIT
sed '/^<!-- generated:/q' "$PAGE" >"$TMP"
"$BIN/zelkor-draw" --help markdown >>"$TMP"
cp "$TMP" "$PAGE"
echo "library-reference: wrote docs/library.md"
