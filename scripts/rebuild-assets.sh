#!/usr/bin/env bash
# Rebuilds every generated file under assets/ (and the contact sheets in docs/) from
# Debian 12 packages with the project's own tools. With --check, rebuilds into a scratch
# directory instead and fails unless the result is byte-identical to what is committed.
#
#   scripts/rebuild-assets.sh [--check] [--build-dir DIR] [--cache DIR]
#
# Needs: cmake and a C++ compiler, apt-get (package lists fetched: apt-get update), dpkg,
# pcf2bdf. The packages are fetched with apt-get download into the cache directory, at the
# pinned versions below, and checked against their SHA-256 sums.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
check=0
build="$root/build-assets"
cache=""
while [[ $# -gt 0 ]]; do
    case "$1" in
        --check) check=1 ;;
        --build-dir) build=$(realpath -m "$2"); shift ;;
        --cache) cache=$(realpath -m "$2"); shift ;;
        -h|--help) sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "rebuild-assets: unknown argument '$1'" >&2; exit 2 ;;
    esac
    shift
done
cache=${cache:-$build/asset-sources}

# package=version sha256
packages=(
    "vgabios=0.8a+ds-2 921cca705c76139df423782979c3e4fe93a246ae3adc143ba17a321decf3544b"
    "xfonts-terminus=4.48-3.1 93064db925c8f787cdf21a31774bab423e00c544dc842c162cb7a4b1bf8a4100"
    "xfonts-base=1:1.0.5+nmu1 24446137c63de94283dc808eef438918e243f518629844289a5af50a8e0aec23"
    "xfonts-100dpi=1:1.0.5 fcb97826afdd312bba1a4d13870be239767065880d523cddd91b882d2a1332ba"
    "fonts-spleen=1.9.1-1 30327f54c2ef1bf9b257cebe601df089b1791d68f05df5fa175bb7d8aa014cc6"
)

for tool in cmake apt-get dpkg-deb pcf2bdf sha256sum; do
    command -v "$tool" >/dev/null || { echo "rebuild-assets: '$tool' is needed" >&2; exit 1; }
done

echo "== tools"
tools=(zelkor-font zelkor-vgx zelkor-sprites zelkor-landscape zelkor-romsets)
if [[ ! -f "$build/CMakeCache.txt" ]]; then
    cmake -S "$root" -B "$build" -DZK_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target "${tools[@]}" -j"$(nproc)" >/dev/null
bin="$build/bin"

echo "== sources"
mkdir -p "$cache/debs"
src="$cache/root"
rm -rf "$src" && mkdir -p "$src"
for entry in "${packages[@]}"; do
    pkg=${entry% *} sum=${entry#* }
    name=${pkg%%=*}
    deb=$(ls "$cache/debs/${name}_"*.deb 2>/dev/null | head -n 1 || true)
    if [[ -z "$deb" ]] || ! echo "$sum  $deb" | sha256sum -c --status; then
        rm -f "$cache/debs/${name}_"*.deb
        if ! (cd "$cache/debs" && apt-get download -q "$pkg" >/dev/null 2>&1); then
            echo "rebuild-assets: apt-get download $pkg failed (run 'apt-get update' first?)" >&2
            exit 1
        fi
        deb=$(ls "$cache/debs/${name}_"*.deb)
    fi
    echo "$sum  $deb" | sha256sum -c --status || { echo "rebuild-assets: $deb: checksum differs" >&2; exit 1; }
    dpkg-deb -x "$deb" "$src"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [[ $check -eq 1 ]]; then out="$work/assets"; else out="$root/assets"; fi
mkdir -p "$out/rom" "$out/licenses" "$work/bdf"

misc="$src/usr/share/fonts/X11/misc" dpi="$src/usr/share/fonts/X11/100dpi"
for font in "$misc/ter-u16n_unicode" "$misc/ter-u16b_unicode" "$misc/ter-u20b_unicode" "$misc/ter-u24n_unicode" \
            "$misc/clB8x16" "$misc/clB8x8" "$misc/10x20" "$misc/spleen-12x24" \
            "$dpi/helvB12" "$dpi/ncenB12" "$dpi/lutBS12"; do
    pcf2bdf -o "$work/bdf/$(basename "$font").bdf" "$font.pcf.gz"
done
bdf="$work/bdf"

echo "== ROM character sets"
"$bin/zelkor-romsets" -o "$out/rom" "$src/usr/share/vgabios/vgabios.bin" >/dev/null

echo "== fonts"
font() { "$bin/zelkor-font" build -q "$@"; }
t="$work/step"
font --cell 8x16 -o "$out/thin2.fnt" "$bdf/ter-u16n_unicode.bdf"
font --cell 8x16 -o "$out/bold.fnt" "$bdf/ter-u16b_unicode.bdf"
# Clean Bold capitals over the bold face, and Clean's 8-pixel capitals as small capitals;
# the letters and digits with every horizontal stroke a row deeper, and the ends of their
# curves where the openings allow, so that no stroke is a hairline when the letters are
# blown up or striped (punctuation such as = would close up).
font --cell 8x16 -o "$t-caps1.fnt" --base "$out/bold.fnt" --codes 32-126 --baseline 12 "$bdf/clB8x16.bdf"
font --cell 8x16 -o "$t-caps2.fnt" --base "$t-caps1.fnt" --codes 48-57,65-90 --baseline 12 --bold-rows \
    "$bdf/clB8x16.bdf"
font --cell 8x16 -o "$t-caps3.fnt" --base "$t-caps2.fnt" --codes 97-122 --small-caps --baseline 12 \
    --bold-rows "$bdf/clB8x8.bdf"
# G and g redrawn with a bar that stays apart from the bowl.
font --cell 8x16 -o "$out/caps.fnt" --base "$t-caps3.fnt" --codes 71,103 --baseline 12 \
    "$root/assets/src/caps-g.bdf"
# Outlined letters. Terminus narrowed to five columns leaves room for a round outline and a
# blank column in 8 pixels, and its ten-row capitals keep a blank row between the outlines
# of their arms, so the letters stay open when the effects stripe, carve or stack them. The
# box and block characters are drawn, and the inverse cells (codes 8 and 10) fill the cell
# and stay solid.
font --cell 8x16 -o "$t-delux1.fnt" --round-hollow --narrow --area 0,0,7,16 --baseline 12 \
    --codes 1-7,9,11-175,224-255 "$bdf/ter-u16n_unicode.bdf"
font --cell 8x16 -o "$t-delux2.fnt" --base "$t-delux1.fnt" --box-drawing
font --cell 8x16 -o "$out/delux.fnt" --base "$t-delux2.fnt" --codes 8,10 "$bdf/ter-u16b_unicode.bdf"
# The 16x24 faces take the code page's symbols, Greek and mathematics from Terminus 20 bold,
# and their letters, accented ones included, from ISO 8859-1 sources: those encodings are
# the Unicode values, so --map cp437 finds them.
font --cell 16x24 -o "$t-sym.fnt" "$bdf/ter-u20b_unicode.bdf"
# New Century Schoolbook Bold.
font --cell 16x24 -o "$out/bigSerif.fnt" --base "$t-sym.fnt" --map cp437 --codes 32-175,224-255 \
    --box-drawing --trim-pitch 19 "$bdf/ncenB12.bdf"
# Helvetica Bold with a one-colour drop shadow kept a pixel clear of the letter.
font --cell 16x24 -o "$t-drop.fnt" --shadow 2,2,1 "$bdf/ter-u20b_unicode.bdf"
font --cell 16x24 -o "$out/BIGDrop.fnt" --base "$t-drop.fnt" --map cp437 --codes 32-175,224-255 \
    --shadow 2,2,1 --box-drawing "$bdf/helvB12.bdf"
# Spleen 12x24 hollowed: its two-pixel stems leave room inside them. Its brackets and
# braces fill the cell and could take no outline, so those and the symbols come from
# misc-fixed 10x20, hollowed alike.
font --cell 16x24 -o "$t-d2.fnt" --hollow --shadow 1,1 --box-drawing "$bdf/10x20.bdf"
font --cell 16x24 -o "$t-d2b.fnt" --base "$t-d2.fnt" --hollow --shadow 1,1 --baseline 17 \
    --codes 32-90,92,94-122,124,126-175,224-254 --trim-pitch 19 "$bdf/spleen-12x24.bdf"
# Spleen's m and w keep two-pixel gaps between their stems, so the outlines meet there;
# Terminus 24's one-pixel stems, four apart, give each stem a hollow of its own.
font --cell 16x24 -o "$out/BigD2.fnt" --base "$t-d2b.fnt" --hollow --shadow 1,1 --baseline 17 \
    --codes 109,119 --trim-pitch 19 "$bdf/ter-u24n_unicode.bdf"
# Lucida Sans Typewriter Bold centred on the tile's face, then the tile and the sprites.
font --cell 16x24 -o "$t-tile.fnt" --area 1,0,14,16 --align ink --baseline 14 --box-drawing \
    --trim-pitch 19 "$bdf/ter-u20b_unicode.bdf"
font --cell 16x24 -o "$t-tile2.fnt" --base "$t-tile.fnt" --map cp437 --codes 32-175,224-255 \
    --area 1,0,14,16 --align ink --baseline 14 --trim-pitch 19 "$bdf/lutBS12.bdf"
"$bin/zelkor-sprites" -o "$work/sprites.bdf"
font --cell 16x24 -o "$out/BIGtile.FNT" --base "$t-tile2.fnt" --map direct --baseline 24 --trim-pitch 19 \
    "$work/sprites.bdf"

echo "== picture"
"$bin/zelkor-landscape" -o "$work/lassen3.png" --palette-out "$work/lassen3.pal"
"$bin/zelkor-vgx" encode -q --dither --palette "$work/lassen3.pal" --reserve 12 "$work/lassen3.png" "$out/LASSEN3.VGX"

echo "== licences"
cp "$src/usr/share/doc/xfonts-terminus/copyright" "$out/licenses/OFL.txt"
cp "$src/usr/share/doc/xfonts-base/copyright" "$out/licenses/xfonts-base.copyright"
cp "$src/usr/share/doc/xfonts-100dpi/copyright" "$out/licenses/xfonts-100dpi.copyright"
cp "$src/usr/share/doc/fonts-spleen/copyright" "$out/licenses/fonts-spleen.copyright"
gzip -dc "$src/usr/share/doc/vgabios/README.gz" > "$out/rom/vgabios-README"
cp "$src/usr/share/doc/vgabios/copyright" "$out/rom/vgabios.copyright"

generated=(rom/rom8x8.bin rom/rom8x14.bin rom/rom8x16.bin rom/vgabios-README rom/vgabios.copyright
           thin2.fnt bold.fnt caps.fnt delux.fnt BIGDrop.fnt BigD2.fnt bigSerif.fnt BIGtile.FNT LASSEN3.VGX
           licenses/OFL.txt licenses/xfonts-base.copyright licenses/xfonts-100dpi.copyright
           licenses/fonts-spleen.copyright)

if [[ $check -eq 1 ]]; then
    echo "== comparing with the committed assets"
    failed=0
    for f in "${generated[@]}"; do
        if cmp -s "$out/$f" "$root/assets/$f"; then
            echo "same      assets/$f"
        else
            echo "DIFFERENT assets/$f"
            failed=1
        fi
    done
    if [[ $failed -ne 0 ]]; then
        echo "rebuild-assets: the rebuild differs from the committed assets" >&2
        exit 1
    fi
    echo "rebuild-assets: all ${#generated[@]} files are byte-identical"
    exit 0
fi

echo "== contact sheets"
mkdir -p "$root/docs/fonts"
for f in thin2.fnt bold.fnt caps.fnt delux.fnt BIGDrop.fnt BigD2.fnt bigSerif.fnt BIGtile.FNT; do
    "$bin/zelkor-font" sheet "$out/$f" "$root/docs/fonts/${f%.*}.png"
done
"$bin/zelkor-vgx" decode "$out/LASSEN3.VGX" "$root/docs/lassen3.png"
echo "rebuild-assets: wrote ${#generated[@]} files under assets/ and the sheets under docs/"
