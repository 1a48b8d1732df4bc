#!/bin/sh
# Makes the README's recordings of the animated scenes, docs/screens/*.gif: runs the demo
# headless with the golden key script (tests/golden/keys.txt), a few of its waits made
# longer so that more of an animation shows, and cuts each README recording from the
# recordings of its scene's waits with zelkor-clip (built beside the demo): it starts on
# the first frame that animates, and no frame may show the shot of the key before, which is
# the screen the scene came after. With --into DIR they go to DIR/docs/screens instead (to
# compare with what is committed).
# Usage: scripts/readme-recordings.sh [--into DIR] [DEMO]   (default build/bin/zelkor-demo)
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
OUT=$ROOT
if [ "${1:-}" = --into ]; then
  OUT=$2
  shift 2
  mkdir -p "$OUT/docs/screens"
fi
DEMO=${1:-$ROOT/build/bin/zelkor-demo}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
LIMIT=1000000 # bytes a README recording may take

# KEY=MS: the wait before key number KEY (counted from 0) becomes MS virtual milliseconds.
LONGER="6=1000 15=4000 29=19300"
CLIP=$(dirname "$DEMO")/zelkor-clip
# KEYS:NAME: the recordings of the waits before keys KEYS (joined with +) become
# docs/screens/NAME.gif.
KEEP="6+7:06-speed-and-fun 15:09-sprite-animation 20:10-16x24-fonts 29:19-finale"

KEYS=$(tr -d '\n' <"$ROOT/tests/golden/keys.txt" | awk -v longer="$LONGER" '
  BEGIN { RS = ","; n = split(longer, pairs, " ");
          for (i = 1; i <= n; i++) { split(pairs[i], kv, "="); ms[kv[1]] = kv[2] } }
  { items[NR] = $0 }
  END { key = 0; out = "";
        for (i = 1; i <= NR; i++) {
          item = items[i];
          if (item ~ /^wait:/) { if (key in ms) item = "wait:" ms[key] } else key++;
          out = out (i > 1 ? "," : "") item }
        print out }')

rc=0
"$DEMO" --headless --data "$ROOT/assets" --keys "$KEYS" --record "$WORK/rec" \
  --shots "$WORK/shots" >/dev/null || rc=$?
# The run ends when the script is used up (3) or at the farewell (0).
if [ "$rc" -ne 0 ] && [ "$rc" -ne 3 ]; then
  echo "zelkor-demo ended with status $rc" >&2
  exit 1
fi
status=0
for pick in $KEEP; do
  keys=${pick%%:*}
  to="$OUT/docs/screens/${pick#*:}.gif"
  before=$(printf '%03d' $((${keys%%+*} - 1)))
  set --
  for key in $(echo "$keys" | tr + ' '); do set -- "$@" "$WORK/rec/$(printf '%03d' "$key").gif"; done
  if ! "$CLIP" --not "$WORK/shots/$before.png" -o "$WORK/clip.gif" "$@"; then
    status=1
    continue
  fi
  size=$(wc -c <"$WORK/clip.gif")
  if [ "$size" -gt "$LIMIT" ]; then
    echo "${pick#*:}.gif would take $size bytes, more than $LIMIT: shorten its wait" >&2
    status=1
    continue
  fi
  cp "$WORK/clip.gif" "$to"
  echo "$to: $size bytes"
done
exit $status
