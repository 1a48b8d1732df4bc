#!/bin/sh
# The demo in a real window on a virtual X display, as a person meets it:
#  - without a display it says so and exits 1 at once;
#  - the golden key script typed in the window at --speed max writes shots that show what
#    the golden sums say, and the same frame trace as headless;
#  - the window shows the headless screen scaled by exactly 2, centred in the border colour;
#  - Ctrl+F5 writes the headless shot's picture, numbered after the user's own;
#    Pause says so in the title;
#    Alt+Enter covers the screen with no window manager;
#  - paused, Ctrl+Right lands on a chapter's first frame and names it in the title; on and
#    back again, and 5 s back and on again, show the same frame; a screenshot's text chunks
#    show it again headless (--keys SCRIPT --at MS);
#  - ESC, a key, the farewell stays up until one more key, then status 0.
# Usage: window-smoke.sh [DEMO] [OUT] [PIXELS]   (PIXELS: the zk_seen_pixels helper, by
# default beside DEMO)
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
DEMO=${1:-build/bin/zelkor-demo}
OUT=${2:-build/window-smoke}
DEMO=$(cd "$(dirname "$DEMO")" && pwd)/$(basename "$DEMO")
PIXELS=${3:-$(dirname "$DEMO")/zk_seen_pixels}
DATA="$ROOT/assets"
# The first convert on PATH may be a stand-in that knows PNG only.
CONVERT=/usr/bin/convert
[ -x "$CONVERT" ] || CONVERT=convert
rm -rf "$OUT"
mkdir -p "$OUT/cwd"
OUT=$(cd "$OUT" && pwd)
PID=""
XVFB=""
cleanup() {
  if [ -n "$PID" ]; then kill "$PID" 2>/dev/null || true; fi
  if [ -n "$XVFB" ]; then kill "$XVFB" 2>/dev/null || true; fi
}
trap cleanup EXIT
fail() {
  echo "window smoke: $*" >&2
  exit 1
}
step() { echo "== $*"; }

step "no display: exit 1 with the message"
MESSAGE="zelkor-demo: no display to open a window on; run with --headless"
for how in "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER" \
  "env DISPLAY=:1 SDL_VIDEODRIVER=offscreen"; do
  STATUS=0
  $how timeout 5 "$DEMO" --data "$DATA" >"$OUT/nodisplay.out" 2>"$OUT/nodisplay.err" || STATUS=$?
  [ "$STATUS" = 1 ] || fail "$how: exit status $STATUS, expected 1"
  grep -qxF "$MESSAGE" "$OUT/nodisplay.err" || fail "$how: no message, got: $(cat "$OUT/nodisplay.err")"
done

DISPLAY_NUM=${SMOKE_DISPLAY:-97}
Xvfb ":$DISPLAY_NUM" -screen 0 1400x1100x24 -nolisten tcp >"$OUT/xvfb.log" 2>&1 &
XVFB=$!
export DISPLAY=":$DISPLAY_NUM"
unset SDL_VIDEODRIVER WAYLAND_DISPLAY
for i in $(seq 50); do
  xdotool getdisplaygeometry >/dev/null 2>&1 && break
  sleep 0.1
done

step "golden key script in the window at --speed max"
STATUS=0
KEYS=$(cat "$ROOT/tests/golden/keys.txt")
timeout 120 "$DEMO" --data "$DATA" --speed max --keys "$KEYS" --shots "$OUT/golden" \
  --trace "$OUT/window.trace" >/dev/null 2>"$OUT/golden.err" || STATUS=$?
[ "$STATUS" = 0 ] || fail "golden run: exit status $STATUS"
"$ROOT/scripts/seen-sums.sh" "$PIXELS" "$OUT/golden" >"$OUT/golden.sha256"
diff "$ROOT/tests/golden/shots.sha256" "$OUT/golden.sha256" >&2 || fail "window shots differ"
"$DEMO" --headless --data "$DATA" --keys "$KEYS" --trace "$OUT/headless.trace" >/dev/null
cmp -s "$OUT/window.trace" "$OUT/headless.trace" || fail "window frames differ from headless"

step "window at 2x against the headless shot"
# Scene 7 (a chart, in a border colour) waits with a still screen: the shot 3 virtual
# seconds into its pause.
STATUS=0
"$DEMO" --headless --data "$DATA" --scene 7 --keys wait:3000,esc --shots "$OUT/headless" \
  >/dev/null 2>&1 || STATUS=$?
[ "$STATUS" = 3 ] || fail "headless reference run: exit status $STATUS"
cd "$OUT/cwd"
"$DEMO" --data "$DATA" --scene 7 >"$OUT/stdout.txt" 2>"$OUT/stderr.txt" &
PID=$!
WID=$(timeout 10 xdotool search --sync --name "ZELKOR" | head -n 1)
# Larger than 2x, so the picture has border on every side.
xdotool windowmove "$WID" 0 0 windowsize "$WID" 1400 1040
sleep 3.5
xwd -id "$WID" -silent >"$OUT/window.xwd"
"$CONVERT" "$OUT/window.xwd" "$OUT/window.png"
SIZE=$("$CONVERT" "$OUT/window.png" -format '%wx%h' info:)
[ "$SIZE" = 1400x1040 ] || fail "window is $SIZE, expected 1400x1040"
"$CONVERT" "$OUT/window.png" -crop 1280x960+60+40 +repage -depth 8 "rgb:$OUT/picture.rgb"
"$CONVERT" "$OUT/headless/000.png" -sample 200% -depth 8 "rgb:$OUT/expected.rgb"
cmp -s "$OUT/picture.rgb" "$OUT/expected.rgb" || fail "window picture is not the shot scaled 2x"
BORDER=$("$CONVERT" "$OUT/window.png" -format '%[pixel:p{0,0}]' info:)
COLOURS=$("$CONVERT" "$OUT/window.png" -fill "$BORDER" -draw "rectangle 60,40 1339,999" \
  -format '%k' info:)
[ "$COLOURS" = 1 ] || fail "the border around the picture is not one colour"
echo "window picture = headless shot x2, border $BORDER"

# The pixels of a PNG, to compare pictures whatever their text chunks say.
pixels() { "$CONVERT" "$1" -depth 8 "rgb:$2"; }

step "Ctrl+F5, Pause, Alt+Enter"
# Into a directory that holds a screenshot of the user's: numbered on after it, never over it.
echo "the user's own" >"$OUT/cwd/zelkor-007.png"
pixels "$OUT/headless/000.png" "$OUT/shot.rgb"
for n in 008 009; do
  xdotool key --window "$WID" ctrl+F5
  sleep 0.5
  pixels "$OUT/cwd/zelkor-$n.png" "$OUT/screenshot.rgb"
  cmp -s "$OUT/screenshot.rgb" "$OUT/shot.rgb" || fail "Ctrl+F5 zelkor-$n.png differs from the shot"
  grep -q "zelkor-$n.png" "$OUT/stderr.txt" || fail "Ctrl+F5 did not name zelkor-$n.png"
done
[ "$(cat "$OUT/cwd/zelkor-007.png")" = "the user's own" ] || fail "Ctrl+F5 wrote over zelkor-007.png"
xdotool key --window "$WID" Pause
sleep 0.3
case $(xdotool getwindowname "$WID") in *paused*) ;; *) fail "no 'paused' in the title" ;; esac
xdotool key --window "$WID" Pause
xdotool key --window "$WID" alt+Return
sleep 0.5
GEOMETRY=$(xdotool getwindowgeometry "$WID" | awk '/Geometry:/ {print $2}')
[ "$GEOMETRY" = 1400x1100 ] || fail "Alt+Enter: window is $GEOMETRY, not the screen"
xdotool key --window "$WID" alt+Return

step "moving in time while paused"
title() { xdotool getwindowname "$WID"; }
press() {
  xdotool key --window "$WID" "$1"
  sleep "${2:-0.5}"
}
press Pause 0.3
press ctrl+Right
case $(title) in *"Scene 8: map"*paused*) ;; *) fail "Ctrl+Right: title $(title)" ;; esac
press ctrl+F5 0.3
press ctrl+Right
press ctrl+Left
case $(title) in *"Scene 8: map"*) ;; *) fail "Ctrl+Left: title $(title)" ;; esac
press ctrl+F5 0.3
press alt+Left
press alt+Right
press ctrl+F5 0.3
pixels "$OUT/cwd/zelkor-001.png" "$OUT/chapter.rgb"
for n in 002 003; do
  pixels "$OUT/cwd/zelkor-$n.png" "$OUT/moved.rgb"
  cmp -s "$OUT/moved.rgb" "$OUT/chapter.rgb" || fail "zelkor-$n.png is not the same frame again"
done
# Its text chunks say how to show it again.
SCRIPT=$("$CONVERT" "$OUT/cwd/zelkor-001.png" -format '%[Key script]' info:)
AT=$("$CONVERT" "$OUT/cwd/zelkor-001.png" -format '%[Virtual time]' info: | cut -d' ' -f1)
"$DEMO" --headless --data "$DATA" --keys "$SCRIPT" --at "$AT" --shots "$OUT/again" \
  >/dev/null 2>&1 || true
pixels "$OUT/again/at.png" "$OUT/again.rgb"
cmp -s "$OUT/again.rgb" "$OUT/chapter.rgb" || fail "zelkor-001.png is not shown again headless"
# Back to the chart, which waits at a pause that ESC ends.
press ctrl+Left
case $(title) in *"Scene 7: chart"*) ;; *) fail "Ctrl+Left: title $(title)" ;; esac
press Pause 1
echo "chapter first frames and moves back and on agree; a screenshot shows again headless"

step "the end: ESC, a key, the farewell until one more key"
xdotool key --window "$WID" Escape
sleep 0.5
case $(xdotool getwindowname "$WID") in
  *"press any key to end"*) ;;
  *) fail "no 'press any key to end' in the title" ;;
esac
xdotool key --window "$WID" Return
sleep 1
kill -0 "$PID" 2>/dev/null || fail "the window closed without showing the farewell"
grep -q "Thank you for trying the ZELKOR 4.5 demo" "$OUT/stdout.txt" || fail "no farewell on stdout"
# The window may be gone before xdotool has sent the key's release.
xdotool key --window "$WID" Return 2>/dev/null || true
STATUS=0
for i in $(seq 50); do
  kill -0 "$PID" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$PID" 2>/dev/null && fail "demo still running 5 s after the last key"
wait "$PID" || STATUS=$?
PID=""
[ "$STATUS" = 0 ] || fail "demo exit status $STATUS"
echo "window smoke test passed"
