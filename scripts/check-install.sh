#!/bin/sh
# The library as a user gets it: installs the build tree into a temporary prefix, moves the
# prefix (the package must not depend on where it was installed), compiles every installed
# header on its own, builds examples/screen and examples/hello with find_package and with
# pkg-config and runs them, compiles and runs the README's C++ blocks, and checks that the
# README's table of programs names every installed one.
# Usage: scripts/check-install.sh BUILD_DIR
set -eu
build=$(cd "${1:?usage: check-install.sh BUILD_DIR}" && pwd)
src=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

cmake --install "$build" --prefix "$tmp/staged" >/dev/null
mv "$tmp/staged" "$tmp/prefix"
prefix="$tmp/prefix"
# A PNG of 640x480: width and height as the IHDR chunk records them.
is_screen_png() { [ "$(od -An -tx1 -j16 -N8 "$1" | tr -d ' \n')" = "00000280000001e0" ]; }

echo "-- each installed header compiles on its own"
count=0
for h in $(cd "$prefix/include" && find zelkor -name '*.h' | sort); do
  echo "#include <$h>" | c++ -std=c++20 -fsyntax-only -I"$prefix/include" -I"$prefix/include/zelkor" \
    -x c++ - || { echo "not self-contained: $h"; exit 1; }
  count=$((count + 1))
done
echo "   $count headers"

for example in screen hello; do
  echo "-- examples/$example with find_package"
  cmake -S "$src/examples/$example" -B "$tmp/$example" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
  cmake --build "$tmp/$example" >/dev/null
  (cd "$tmp/$example" && "./$example" >/dev/null) && is_screen_png "$tmp/$example/$example.png"
done

PKG_CONFIG_PATH="$(dirname "$(find "$prefix" -name zelkor.pc)")"
export PKG_CONFIG_PATH
# c++ SOURCE OUT: as the README says, with pkg-config and the data folder named.
compile() {
  # shellcheck disable=SC2046
  c++ -Wall -Wextra -Werror -o "$2" "$1" -DZELKOR_DATADIR="\"$prefix/share/zelkor\"" \
    $(pkg-config --cflags --libs zelkor)
}
echo "-- examples/hello with pkg-config"
compile "$src/examples/hello/hello.cpp" "$tmp/hello-pc"
(cd "$tmp" && ./hello-pc >/dev/null) && is_screen_png "$tmp/hello.png"

echo "-- the README's C++ blocks, compiled and run as they stand"
awk -v dir="$tmp" '
  /<!-- CI compiles and runs this block as it stands/ { marked = 1; next }
  marked && /^```cpp$/ { inside = 1; n++; out = dir "/readme-" n ".cpp"; next }
  inside && /^```$/ { inside = 0; marked = 0; close(out); next }
  inside { print > out }
' "$src/README.md"
[ -f "$tmp/readme-2.cpp" ] || { echo "the README's C++ blocks not found"; exit 1; }
cmp -s "$tmp/readme-1.cpp" "$src/examples/screen/screen.cpp" ||
  { echo "the README's first program is not examples/screen/screen.cpp"; exit 1; }
for block in "$tmp"/readme-*.cpp; do
  compile "$block" "${block%.cpp}"
  (cd "$tmp" && "${block%.cpp}" >/dev/null) || { echo "$(basename "$block") failed"; exit 1; }
done

echo "-- every installed program in the README's table of programs"
for program in "$prefix/bin"/*; do
  grep -q "^| \`$(basename "$program")\` |" "$src/README.md" ||
    { echo "README: no row for $(basename "$program") in the table of programs"; exit 1; }
done
echo "   installed package OK"
