#!/bin/sh
# Starts zelkor-demo in a real window on a virtual X display, takes a screenshot, types
# Escape then Return, and expects the demo to end with status 0 within 20 seconds.
set -eu
DEMO=${1:-build/bin/zelkor-demo}
OUT=${2:-build/window-smoke}
mkdir -p "$OUT"
DISPLAY_NUM=${SMOKE_DISPLAY:-97}
Xvfb ":$DISPLAY_NUM" -screen 0 1280x1024x24 -nolisten tcp >"$OUT/xvfb.log" 2>&1 &
XVFB=$!
trap 'kill $XVFB 2>/dev/null || true' EXIT
export DISPLAY=":$DISPLAY_NUM"
sleep 1

"$DEMO" >"$OUT/stdout.txt" 2>"$OUT/stderr.txt" &
PID=$!
WID=$(timeout 10 xdotool search --sync --name "ZELKOR" | head -n 1)
sleep 1
xwd -id "$WID" -silent >"$OUT/window.xwd"
convert "$OUT/window.xwd" "$OUT/window.png"
COLOURS=$(identify -format '%k' "$OUT/window.png")
echo "window screenshot: $OUT/window.png, $COLOURS colours"
if [ "$COLOURS" -lt 2 ]; then
  echo "window shows one flat colour" >&2
  kill $PID
  exit 1
fi
xdotool key --window "$WID" Escape
sleep 0.5
xdotool key --window "$WID" Return
STATUS=0
for i in $(seq 1 200); do
  if ! kill -0 $PID 2>/dev/null; then break; fi
  sleep 0.1
done
if kill -0 $PID 2>/dev/null; then
  echo "demo still running after 20 s" >&2
  kill -9 $PID
  exit 1
fi
wait $PID || STATUS=$?
echo "demo exit status: $STATUS"
grep -q "Thank you for trying the ZELKOR 4.5 demo" "$OUT/stdout.txt"
exit $STATUS
