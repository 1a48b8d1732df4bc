#!/usr/bin/env bash
# The command-line edges of zelkor-demo, zelkor-draw, zelkor-font and zelkor-vgx, one case a row: what a
# user or a hostile file can reach, with the exit status and the words each must give.
#   tests/cli/edges.sh BIN_DIR ASSETS_DIR
# ZK_SANITIZED=1 says the programs carry the address sanitizer (set by CTest in such builds).
. "$(dirname "$0")/common.sh"
DEMO="$BIN/zelkor-demo"
DRAW="$BIN/zelkor-draw"
FONT="$BIN/zelkor-font"
SEEDS="$ASSETS/../fuzz/corpus/font_source"

# expect STATUS FRAGMENT COMMAND...: the command's status, and FRAGMENT in its stderr.
# Messages name the final file, never one of our temporaries.
expect() {
    local want=$1 words=$2
    shift 2
    "$@" >"$WORK/out" 2>"$WORK/err"
    local got=$?
    if [[ $got != "$want" ]] || { [[ -n $words ]] && ! grep -qF -- "$words" "$WORK/err"; } ||
        grep -qE '\.zelkor-|\.tmp|\.recording' "$WORK/err"; then
        echo "FAIL: $* -> status $got (want $want), stderr:" >&2
        sed 's/^/    /' "$WORK/err" >&2
        echo "    (wanted \"$words\")" >&2
        failures=$((failures + 1))
    fi
}

# A PNG is whole when it ends with its IEND chunk.
whole_png() {
    [[ "$(tail -c 12 "$1" | od -An -tx1 | tr -d ' \n')" == 0000000049454e44ae426082 ]]
}
no_partial_pngs() { # every PNG in DIR is whole, and no temporary file is left
    local f
    for f in "$1"/* "$1"/.*.tmp; do
        [[ -e $f ]] || continue
        [[ $f == *.png ]] && whole_png "$f" && continue
        [[ $f == *.txt ]] && continue
        echo "left behind: $f" >&2
        return 1
    done
}

mkdir data
cp "$ASSETS"/*.fnt "$ASSETS"/*.FNT "$ASSETS"/LASSEN3.VGX data/
touch a-file
run=(--headless --data data --auto=10)

# Bad arguments are refused before the run.
expect 2 "--shots needs a directory name" "$DEMO" "${run[@]}" --shots ""
expect 2 "a-file: not a directory" "$DEMO" "${run[@]}" --shots a-file
expect 2 "a-file/sub: cannot create" "$DEMO" "${run[@]}" --shots a-file/sub
expect 2 "/nonexistent: no such directory" "$DEMO" --headless --data /nonexistent --auto=10
expect 2 "longer than 24 hours" "$DEMO" --headless --data data --keys wait:18446744073710,enter
expect 2 "up to 24 hours" "$DEMO" --headless --data data --auto=18446744073709
expect 2 "--shots needs a directory name" "$DRAW" --shots "" /dev/null
expect 2 "/nonexistent: no such directory" "$DRAW" --data /nonexistent /dev/null

# A shot that cannot be written ends the run with status 1, naming it; none is partial.
mkdir -p blocked/000.png
expect 1 "blocked/000.png: cannot write" "$DEMO" "${run[@]}" --shots blocked
# A file size limit is a full disk: the signal is not what ends the run (it once killed it
# with status 153, a temporary left behind).
expect 1 ".png: cannot write (File too large)" \
    bash -c "ulimit -f 8; exec \"\$0\" \"\$@\"" "$DEMO" "${run[@]}" --shots full
check "no partial PNG on a full disk" no_partial_pngs full
expect 1 "limited/001.gif: cannot write (File too large)" \
    bash -c "ulimit -f 2; exec \"\$0\" \"\$@\"" "$DEMO" --headless --data data --auto=300 \
    --record limited
check "no partial recording" test -z "$(ls -A limited)"
# Temporaries a killed run left are cleared at the start; one a live writer holds is not.
mkdir -p stale
touch -d '1 hour ago' stale/.zelkor-0123456789ab.tmp stale/.zelkor-aaaaaaaaaaaa.tmp
flock stale/.zelkor-aaaaaaaaaaaa.tmp sleep 30 &
holder=$!
sleep 0.2
expect 0 "" "$DEMO" "${run[@]}" --shots stale
kill "$holder"
check "a killed run's temporary is removed" test ! -e stale/.zelkor-0123456789ab.tmp
check "a live writer's temporary is kept" test -e stale/.zelkor-aaaaaaaaaaaa.tmp
expect 0 "" "$DEMO" "${run[@]}" --shots shots
check "every shot whole" no_partial_pngs shots
# Two runs into one directory: each file is one run's whole shot.
"$DEMO" "${run[@]}" --shots shared >/dev/null 2>&1 &
"$DEMO" "${run[@]}" --shots shared >/dev/null 2>&1
wait
check "two runs into one directory: every shot whole" no_partial_pngs shared
check "two runs into one directory: the same shots" diff -r shots shared

# Moments: bad times and files are refused before the run; the journal replays the run.
expect 2 "--at takes a number of milliseconds" "$DEMO" "${run[@]}" --at 1.5.2
expect 2 "--at takes a number of milliseconds" "$DEMO" "${run[@]}" --at 86400001
expect 2 "--save-keys nodir/k.keys: no directory nodir" "$DEMO" "${run[@]}" --save-keys nodir/k.keys
expect 2 "--verify takes its keys from the trace" "$DEMO" --verify x.trace --keys enter
expect 2 "a-file: not a frame trace" "$DEMO" --data data --verify a-file
expect 2 "--verify missing.trace: cannot read it" "$DEMO" --data data --verify missing.trace
expect 3 "key script used up" "$DEMO" --headless --data data --keys wait:700,enter,enter \
    --save-keys journal.keys --trace run.trace
expect 0 "" "$DEMO" --data data --verify run.trace
check "the journal is the keys the run took" test "$(cat journal.keys)" = wait:700,enter,enter

# A huge sparse font costs only what its header records, in memory and time.
cp -r data sparse
truncate -s 8G sparse/bold.fnt
# (A sanitizer build maps terabytes of shadow memory: no address-space limit there.)
limit=(prlimit --as=400000000)
if [[ ${ZK_SANITIZED:-0} == 1 ]]; then limit=(); fi
expect 0 "" timeout 20 "${limit[@]}" "$DEMO" --headless --data sparse --auto=10

# The picture file missing: one warning naming it and where it was looked for, then on.
mkdir nopicture
cp data/*.fnt data/*.FNT nopicture/
expect 0 "no LASSEN3.VGX in nopicture; the picture scenes will show no picture" \
    "$DEMO" --headless --data nopicture --auto=10

# A font that exists but cannot be read is error 70, not 53.
cp -r data locked
chmod 000 locked/bold.fnt
chmod 755 "$WORK"
if [[ $(id -u) == 0 ]]; then
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
else
    as_user=()
fi
expect 1 "Error 70 occurred (Permission denied: bold.fnt)" \
    "${as_user[@]}" "$DEMO" --headless --data locked --auto=10

# A platform error in zelkor-draw names its line, as a bad line does; names from a script are
# shown with their control characters escaped.
printf 'cls\npalette 16 0\n' >palette.txt
expect 1 "palette.txt:2: Error 5 occurred (Illegal function call)" \
    "$DRAW" --data data --out o.png palette.txt
printf 'VGXLOAD "a\\x00b\\x1b[2J" 0\n' >nul.txt
expect 0 'nul.txt:1: warning: VGXLOAD: cannot open a\x00b\x1B[2J.vgx' \
    "$DRAW" --data data --out o.png nul.txt
check "no raw control character on stderr" bash -c "! LC_ALL=C grep -q '[[:cntrl:]]' <(tr -d '\n' <'$WORK/err')"

# zelkor-font: a source's values and the effect parameters are bounded, with the line or the
# option named (a BBX offset of -2147483648 once reached signed overflow and wrote a font).
seed="$SEEDS/two-glyphs.bdf"
expect 1 "offset-int-min.bdf: line 11: BBX offset outside -1024..1024" \
    "$FONT" build --cell 8x16 -o f.fnt "$SEEDS/offset-int-min.bdf"
expect 1 "line 2: FONTBOUNDINGBOX outside -1024..1024" \
    "$FONT" build --cell 8x16 -o f.fnt "$SEEDS/offsets-near-int-max.bdf"
check "no font written from a refused source" test ! -e f.fnt
for shadow in 1,1,32767 32767,1 1,-9 1,1,-1; do
    expect 2 "--shadow: DX and DY must be from -8 to 8, GAP from 0 to 8" \
        timeout 10 "$FONT" build --cell 16x24 -o f.fnt --shadow "$shadow" "$seed"
done
expect 0 "" timeout 10 "$FONT" build --cell 16x24 -o f.fnt --shadow -8,8,8 "$seed"

# The asset tools write their output whole or leave it as it was: over the file size limit
# the previous font and picture stay, and no temporary is left (a plain write once left the
# first 1024 bytes).
VGX="$BIN/zelkor-vgx"
mkdir -p kept
cp data/bold.fnt kept/out.fnt
"$VGX" decode data/LASSEN3.VGX -o kept/in.png 2>/dev/null
cp data/LASSEN3.VGX kept/out.VGX
expect 1 "kept/out.fnt: cannot write (File too large)" \
    bash -c "ulimit -f 1; exec \"\$0\" \"\$@\"" "$FONT" build --cell 8x16 -o kept/out.fnt "$seed"
expect 1 "kept/out.VGX: cannot write (File too large)" \
    bash -c "ulimit -f 1; exec \"\$0\" \"\$@\"" "$VGX" encode kept/in.png -o kept/out.VGX
check "the font is as it was" cmp -s kept/out.fnt data/bold.fnt
check "the picture is as it was" cmp -s kept/out.VGX data/LASSEN3.VGX
check "no temporary left" test -z "$(ls -A kept | grep -v -x -e out.fnt -e out.VGX -e in.png)"
# A device or a pipe is written to, not replaced by a file (a pipe here: a fault must not
# take the machine's /dev/null with it).
mkfifo pipe
through_pipe() { # COMMAND...: writes into ./pipe, which stays a pipe and carries its output
    timeout 60 cat pipe >piped &
    expect 0 "" "$@"
    wait
    check "a pipe stays one: $1" test -p pipe
    check "the pipe carried the output: $1" test -s piped
}
through_pipe "$FONT" build --cell 8x16 -o pipe "$seed"
through_pipe "$DEMO" "${run[@]}" --save-keys pipe
# A link to a file is written through: the file it names changes, the link stays.
mkdir linked && echo old >linked/real.fnt && ln -s real.fnt linked/link.fnt
expect 0 "" "$FONT" build --cell 8x16 -o linked/link.fnt "$seed"
check "the link stays one" test -L linked/link.fnt
check "the file it names was written" test "$(wc -c <linked/real.fnt)" -gt 4

# zelkor-draw's shot takes a plain name, into the output directory.
for name in ../x.png /tmp/x.png sub/x.png ..; do
    printf 'cls\nshot %s\n' "$name" >bad.txt
    expect 2 "bad.txt:2: shot: takes a plain file name" "$DRAW" --data data --out o.png bad.txt
done
mkdir -p drawn
printf 'line 0 0 100 100 14\nshot x.png\n' >good.txt
expect 0 "" "$DRAW" --data data --out drawn/out.png good.txt
check "shot beside --out" whole_png drawn/x.png

# SIGTERM and SIGINT end a run alike: status 4, the final shot and the picture whole.
printf 'LogicBox 0 0 0 -32768 -1 15\n' >endless.txt
for signal in TERM INT; do
    "$DRAW" --data data --shots "sig$signal" --out "sig$signal/out.png" endless.txt \
        2>/dev/null &
    pid=$!
    sleep 1 # well into the box, past the start-up
    kill -s "$signal" "$pid"
    wait "$pid"
    status=$?
    check "SIG$signal: status $status, want 4" test "$status" = 4
    check "SIG$signal: final shot whole" whole_png "sig$signal/final.png"
    check "SIG$signal: picture whole" whole_png "sig$signal/out.png"
done

if ((failures > 0)); then
    echo "$failures edge cases failed" >&2
    exit 1
fi
echo "all edge cases behave"
