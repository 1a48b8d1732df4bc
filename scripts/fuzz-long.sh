#!/usr/bin/env bash
# A long local fuzzing run: every target (or the ones named) for HOURS each, with half the
# processor's cores. The corpora grow in build-fuzz/corpus-TARGET between runs.
#   scripts/fuzz-long.sh [HOURS [TARGET...]]   default: 1 hour a target
set -euo pipefail
hours="${1:-1}"
shift || true
targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then targets=(vgx font_load font_source draw key_script); fi
cores=$(nproc)
export ZK_FUZZ_JOBS="${ZK_FUZZ_JOBS:-$((cores > 1 ? cores / 2 : 1))}"
exec "$(dirname "${BASH_SOURCE[0]}")/fuzz.sh" $((hours * 3600 * ${#targets[@]})) "${targets[@]}"
