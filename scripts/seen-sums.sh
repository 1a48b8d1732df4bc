#!/bin/sh
# Prints a line as sha256sum does for each file in DIR, by name: for a PNG the sum of what it
# shows (its colour numbers and palette, as PIXELS, the zk_seen_pixels helper, writes them),
# for any other file the sum of its bytes. An encoder change that keeps the pixels keeps them.
# Usage: seen-sums.sh PIXELS DIR
set -eu
PIXELS=$1
DIR=$2
SEEN=$(mktemp)
trap 'rm -f "$SEEN"' EXIT
for f in $(ls "$DIR" | sort); do
  case $f in
    *.png)
      "$PIXELS" "$DIR/$f" >"$SEEN"
      sum=$(sha256sum <"$SEEN")
      ;;
    *) sum=$(sha256sum <"$DIR/$f") ;;
  esac
  echo "${sum%% *}  $f"
done
