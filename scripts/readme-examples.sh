#!/bin/sh
# Runs the README's shell blocks marked "CI runs this block as it stands", in order, as a
# user would: with HOME in a temporary directory, so ~/.local and ~/myfonts are scratch.
# Each block starts at the top of the source tree; then checks what they made.
# Usage: scripts/readme-examples.sh (after the build into build/)
set -eu
src=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

script="$tmp/readme.sh"
awk -v src="$src" '
  /<!-- CI runs this block as it stands/ { marked = 1; next }
  marked && /^```sh$/ { inside = 1; print "cd \"" src "\""; next }
  inside && /^```$/ { inside = 0; marked = 0; next }
  inside { print }
' "$src/README.md" >"$script"
[ "$(grep -c '^cd "' "$script")" -ge 3 ] || { echo "README blocks not found"; exit 1; }

# fontconfig looks under HOME only when the XDG directories are not set.
HOME="$tmp" env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME sh -eu "$script"

for f in myfonts/BIGHOLLO.FNT myfonts/hello.png myfonts/bold.psf myfonts/bold.bdf \
         myfonts/bold.otb .local/share/fonts/bold.otb screen-build/screen.png hello-build/hello.png; do
  [ -s "$tmp/$f" ] || { echo "the README's examples made no $f"; exit 1; }
done
# An independent reader of console fonts finds a character for every glyph but code 0.
if command -v psfgettable >/dev/null; then
  [ "$(psfgettable "$tmp/myfonts/bold.psf" | grep -c 'U+')" = 255 ] ||
    { echo "bold.psf: its Unicode table does not cover 255 glyphs"; exit 1; }
fi
echo "README examples OK"
