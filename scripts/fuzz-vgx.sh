#!/usr/bin/env bash
# Builds the picture decoder's fuzzer (clang, libFuzzer with address and undefined-behaviour
# sanitizers) and runs it for a bounded time.
#   scripts/fuzz-vgx.sh [SECONDS]      default 60
# Environment: ZK_FUZZ_BUILD (build directory, default build-fuzz at the top of the tree),
# ZK_FUZZ_JOBS (parallel fuzzing processes, default 1).
# New inputs go to $ZK_FUZZ_BUILD/corpus-vgx (the seeds in fuzz/corpus/vgx stay as they are);
# a crash is written to $ZK_FUZZ_BUILD/artifacts/ and makes the script fail.
set -euo pipefail

seconds="${1:-60}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZK_FUZZ_BUILD:-$root/build-fuzz}"
jobs="${ZK_FUZZ_JOBS:-1}"

cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZK_BUILD_FUZZ=ON -DZK_BUILD_TESTS=OFF -DZK_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target zk_fuzz_vgx -j"$(nproc)"

corpus="$build/corpus-vgx"
mkdir -p "$corpus" "$build/artifacts"
args=(-max_total_time="$seconds" -max_len=4096 -timeout=10 -print_final_stats=1
      -artifact_prefix="$build/artifacts/")
if [[ "$jobs" -gt 1 ]]; then
    args+=(-jobs="$jobs" -workers="$jobs")
fi
exec "$build/bin/zk_fuzz_vgx" "${args[@]}" "$corpus" "$root/fuzz/corpus/vgx"
