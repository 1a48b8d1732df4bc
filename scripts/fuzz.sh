#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, with address and undefined-behaviour sanitizers) and
# runs them one after another, sharing a time budget.
#   scripts/fuzz.sh [SECONDS [TARGET...]]   default: 60 s over all targets
# Targets: vgx (picture decoder), font_load (font files through the start-up load and the
# renderers), font_source (BDF and PSF sources), draw (zelkor-draw scripts), key_script.
# Environment: ZK_FUZZ_BUILD (build directory, default build-fuzz at the top of the tree),
# ZK_FUZZ_JOBS (parallel fuzzing processes per target, default 1).
# New inputs go to $ZK_FUZZ_BUILD/corpus-TARGET (the seeds in fuzz/corpus/TARGET stay as
# they are); a crash is written to $ZK_FUZZ_BUILD/artifacts/ and makes the script fail.
set -euo pipefail

seconds="${1:-60}"
shift || true
targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then targets=(vgx font_load font_source draw key_script); fi
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZK_FUZZ_BUILD:-$root/build-fuzz}"
jobs="${ZK_FUZZ_JOBS:-1}"

# The longest input worth trying, and seeds beyond fuzz/corpus/TARGET, per target.
declare -A max_len=([vgx]=4096 [font_load]=16384 [font_source]=8192 [draw]=1024 [key_script]=256)
declare -A seeds=([font_load]="$root/assets")

binaries=()
for t in "${targets[@]}"; do
    if [[ -z ${max_len[$t]:-} ]]; then
        echo "fuzz.sh: unknown target $t (vgx font_load font_source draw key_script)" >&2
        exit 2
    fi
    binaries+=("zk_fuzz_$t")
done

cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZK_BUILD_FUZZ=ON -DZK_BUILD_TESTS=OFF -DZK_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target "${binaries[@]}" -j"$(nproc)"

each=$((seconds / ${#targets[@]}))
if [[ $each -lt 1 ]]; then each=1; fi
mkdir -p "$build/artifacts"
for t in "${targets[@]}"; do
    echo "== fuzzing $t for $each s"
    corpus="$build/corpus-$t"
    mkdir -p "$corpus"
    args=(-max_total_time="$each" -max_len="${max_len[$t]}" -timeout=10 -rss_limit_mb=2048
          -print_final_stats=1 -artifact_prefix="$build/artifacts/$t-")
    if [[ "$jobs" -gt 1 ]]; then
        args+=(-jobs="$jobs" -workers="$jobs")
    fi
    # shellcheck disable=SC2086 # the extra seed directories are words
    "$build/bin/zk_fuzz_$t" "${args[@]}" "$corpus" "$root/fuzz/corpus/$t" ${seeds[$t]:-}
done
