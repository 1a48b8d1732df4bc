#!/bin/sh
# Installs what the project needs on Debian 12 and builds it into build/ (arguments go to
# cmake).
set -eu
cd "$(dirname "$0")"

PACKAGES="cmake g++ make pkg-config libsdl2-dev libpng-dev libgif-dev zlib1g-dev libgtest-dev libgmock-dev
  libbenchmark-dev clang libclang-rt-14-dev clang-format xvfb xdotool x11-apps imagemagick pcf2bdf kbd
  emscripten chromium libfreetype-dev fontconfig"
# The browser tests' driver comes from npm; a Node.js already on the machine is used as it is.
command -v node >/dev/null 2>&1 || PACKAGES="$PACKAGES nodejs"
command -v npm >/dev/null 2>&1 || PACKAGES="$PACKAGES npm"

SUDO=""
if [ "$(id -u)" != 0 ]; then SUDO="sudo"; fi
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends $missing
fi

# The pinned browser driver (puppeteer-core: it drives Debian's chromium, downloads none).
(cd web && npm ci --no-audit --no-fund --loglevel=error)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" # e.g. -DZK_WERROR=ON
cmake --build build -j"$(nproc)"
