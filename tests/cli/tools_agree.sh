#!/usr/bin/env bash
# Every installed program takes the same common options and says the same things about a
# bad command line: -h/--help, --version, -o/--out for what it writes, a misspelt option
# or command answered with one line, the nearest name, and a pointer to --help.
#   tests/cli/tools_agree.sh BIN_DIR ASSETS_DIR
. "$(dirname "$0")/common.sh"

# expect STATUS STDERR COMMAND...: the status, and stderr exactly as given ("" for none).
expect() {
    local want=$1 said=$2
    shift 2
    "$@" >"$WORK/out" 2>"$WORK/err"
    local got=$?
    if [[ $got != "$want" || "$(cat "$WORK/err")" != "$said" ]]; then
        echo "FAIL: $* -> status $got (want $want), stderr:" >&2
        sed 's/^/    /' "$WORK/err" >&2
        echo "    wanted:" >&2
        echo "$said" | sed 's/^/    /' >&2
        failures=$((failures + 1))
    fi
}

for tool in zelkor-demo zelkor-draw zelkor-font zelkor-vgx zelkor-landscape zelkor-romsets \
    zelkor-sprites; do
    expect 0 "" "$BIN/$tool" --version
    check "$tool --version" grep -qx "$tool 4.5" "$WORK/out"
    for help in -h --help; do
        expect 0 "" "$BIN/$tool" "$help"
        check "$tool $help shows the usage" grep -q "^Usage" "$WORK/out"
    done
    # The demo writes directories of shots, never one file: it has no -o.
    [[ $tool == zelkor-demo ]] ||
        check "$tool --help names -o" grep -qE -- "(^|[ [])-o[ ,]" "$WORK/out"
done

# One line and the pointer to --help; the nearest option or command where one is near.
expect 2 "zelkor-demo: unknown option --heaadless (did you mean --headless?)
Try 'zelkor-demo --help'." "$BIN/zelkor-demo" --heaadless
expect 2 "zelkor-demo: --headless needs keys to type: add --auto or --keys SCRIPT
Try 'zelkor-demo --help'." "$BIN/zelkor-demo" --headless
expect 2 "zelkor-draw: unknown option '--otu' (did you mean --out?)
Try 'zelkor-draw --help'." "$BIN/zelkor-draw" --otu x.png script.zk
expect 2 "zelkor-font: unknown command 'biuld' (did you mean build?)
Try 'zelkor-font --help'." "$BIN/zelkor-font" biuld
expect 2 "zelkor-font: unknown option '--hollw' (did you mean --hollow?)
Try 'zelkor-font --help'." "$BIN/zelkor-font" build --cell 8x16 --hollw
expect 2 "zelkor-vgx: unknown option '--ditehr' (did you mean --dither?)
Try 'zelkor-vgx --help'." "$BIN/zelkor-vgx" ENCODE --ditehr in.png
expect 2 "zelkor-sprites: unknown option '--oot' (did you mean --out?)
Try 'zelkor-sprites --help'." "$BIN/zelkor-sprites" --oot x.bdf

# -o and --out (and --out=FILE) name what each tool writes; commands in any case.
expect 0 "" "$BIN/zelkor-font" Sheet "$ASSETS/bold.fnt" -o sheet.png
check "zelkor-font sheet -o" test -s sheet.png
expect 0 "" "$BIN/zelkor-vgx" decode "$ASSETS/LASSEN3.VGX" --out=picture.png
check "zelkor-vgx decode --out=" test -s picture.png
expect 0 "" "$BIN/zelkor-sprites" --out sprites.bdf
check "zelkor-sprites --out" test -s sprites.bdf
printf 'CLS\nshot mid\nshot named.png\n' >s.zk
expect 0 "" "$BIN/zelkor-draw" --data "$ASSETS" -o drawn.png s.zk
check "zelkor-draw -o" test -s drawn.png
check "shot NAME adds .png" test -s mid.png
check "shot NAME.png is kept" test -s named.png

# A file that is no picture is refused, not decoded into noise.
expect 1 "zelkor-vgx: sheet.png: not a VGX picture (its first 48 bytes are no palette)" \
    "$BIN/zelkor-vgx" decode sheet.png -o noise.png
check "no PNG of a file that is no picture" test ! -e noise.png

if ((failures > 0)); then
    echo "$failures cases failed" >&2
    exit 1
fi
echo "the tools agree"
