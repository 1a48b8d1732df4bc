#!/bin/sh
# The library as a user gets it: installs the build tree into a temporary prefix, moves the
# prefix (the package must not depend on where it was installed), compiles every installed
# header on its own, then builds examples/hello with find_package and with pkg-config and
# runs it. Usage: scripts/check-install.sh BUILD_DIR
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

echo "-- examples/hello with find_package"
cmake -S "$src/examples/hello" -B "$tmp/hello" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$tmp/hello" >/dev/null
(cd "$tmp/hello" && ./hello) && is_screen_png "$tmp/hello/hello.png"

echo "-- examples/hello with pkg-config"
PKG_CONFIG_PATH="$(dirname "$(find "$prefix" -name zelkor.pc)")"
export PKG_CONFIG_PATH
# shellcheck disable=SC2046
c++ -o "$tmp/hello-pc" "$src/examples/hello/hello.cpp" -DZELKOR_DATADIR="\"$prefix/share/zelkor\"" \
  $(pkg-config --cflags --libs zelkor)
(cd "$tmp" && ./hello-pc >/dev/null) && is_screen_png "$tmp/hello.png"
echo "   installed package OK"
