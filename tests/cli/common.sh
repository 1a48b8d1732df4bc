# What the command-line tests share (sourced): BIN and ASSETS from the two arguments, a
# scratch WORK directory as the current one, and a count of failures.
#   . tests/cli/common.sh BIN_DIR ASSETS_DIR
set -uo pipefail
BIN=$(cd "$1" && pwd)
ASSETS=$(cd "$2" && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cd "$WORK" || exit 1
failures=0

check() { # check DESCRIPTION TEST...
    local what=$1
    shift
    if ! "$@"; then
        echo "FAIL: $what" >&2
        failures=$((failures + 1))
    fi
}
