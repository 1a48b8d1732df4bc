#!/bin/sh
# Runs the whole demo headless with the fixed key script in tests/golden/keys.txt, twice,
# and checks that both runs give byte-identical shots whose SHA-256 sums match the ones
# committed in tests/golden/shots.sha256. With --update, writes those sums instead (for
# intentional changes; look at the new shots before committing them).
set -eu
MODE=check
if [ "${1:-}" = "--update" ]; then MODE=update; shift; fi
DEMO=${1:-build/bin/zelkor-demo}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
KEYS=$(cat "$ROOT/tests/golden/keys.txt")

for run in 1 2; do
  "$DEMO" --headless --data "$ROOT/assets" --keys "$KEYS" --shots "$WORK/run$run" >/dev/null
  (cd "$WORK/run$run" && sha256sum $(ls | sort)) >"$WORK/sums$run"
done
if ! cmp -s "$WORK/sums1" "$WORK/sums2"; then
  echo "two runs gave different shots:" >&2
  diff "$WORK/sums1" "$WORK/sums2" >&2 || true
  exit 1
fi
COUNT=$(wc -l <"$WORK/sums1")
if [ "$MODE" = update ]; then
  cp "$WORK/sums1" "$ROOT/tests/golden/shots.sha256"
  mkdir -p "$ROOT/build/golden-shots"
  cp "$WORK/run1/"* "$ROOT/build/golden-shots/"
  echo "wrote $COUNT sums to tests/golden/shots.sha256 (shots in build/golden-shots)"
  exit 0
fi
if ! diff "$ROOT/tests/golden/shots.sha256" "$WORK/sums1" >"$WORK/diff"; then
  echo "shots differ from tests/golden/shots.sha256:" >&2
  cat "$WORK/diff" >&2
  exit 1
fi
echo "$COUNT shots match, and two runs were byte-identical"
