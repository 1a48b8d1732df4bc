#!/bin/sh
# Runs the whole demo headless with the fixed key script in tests/golden/keys.txt, twice,
# and checks that both runs give byte-identical shots and that what they show (each PNG's
# colour numbers and palette, each text file's bytes: scripts/seen-sums.sh) matches the sums
# committed in tests/golden/shots.sha256. With --update, writes those sums instead (for
# intentional changes; look at the new shots before committing them).
# Usage: golden-shots.sh [--update] [DEMO [PIXELS]]   (PIXELS: the zk_seen_pixels helper,
# by default beside DEMO)
set -eu
MODE=check
if [ "${1:-}" = "--update" ]; then MODE=update; shift; fi
DEMO=${1:-build/bin/zelkor-demo}
PIXELS=${2:-$(dirname "$DEMO")/zk_seen_pixels}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
KEYS=$(cat "$ROOT/tests/golden/keys.txt")

for run in 1 2; do
  "$DEMO" --headless --data "$ROOT/assets" --keys "$KEYS" --shots "$WORK/run$run" >/dev/null
done
if ! diff -r "$WORK/run1" "$WORK/run2" >"$WORK/diff"; then
  echo "two runs gave different shots:" >&2
  cat "$WORK/diff" >&2
  exit 1
fi
"$ROOT/scripts/seen-sums.sh" "$PIXELS" "$WORK/run1" >"$WORK/sums"
COUNT=$(wc -l <"$WORK/sums")
if [ "$MODE" = update ]; then
  cp "$WORK/sums" "$ROOT/tests/golden/shots.sha256"
  mkdir -p "$ROOT/build/golden-shots"
  cp "$WORK/run1/"* "$ROOT/build/golden-shots/"
  echo "wrote $COUNT sums to tests/golden/shots.sha256 (shots in build/golden-shots)"
  exit 0
fi
if ! diff "$ROOT/tests/golden/shots.sha256" "$WORK/sums" >"$WORK/diff"; then
  echo "shots differ from tests/golden/shots.sha256:" >&2
  cat "$WORK/diff" >&2
  exit 1
fi
echo "$COUNT shots match, and two runs were byte-identical"
