#!/usr/bin/env bash
# Builds the libFuzzer targets (preset fuzz: clang, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs each for a fixed time, one after the other. Fails when a target finds a crash, a
# sanitizer report, a hang or a broken invariant; the input that did it is kept under
# build/fuzz/artifacts/. New inputs gather in build/fuzz/corpus/<target>, beside the seeds in
# fuzz/corpus/<target>.
#   scripts/fuzz.sh [seconds per target] [target ...] [-- more libFuzzer options]
set -euo pipefail
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$source_dir"

seconds=30
if [[ $# -gt 0 && "$1" =~ ^[0-9]+$ ]]; then
  seconds=$1
  shift
fi
targets=()
while [[ $# -gt 0 && "$1" != "--" ]]; do
  targets+=("$1")
  shift
done
[[ "${1:-}" == "--" ]] && shift
extra=("$@")

if ((${#targets[@]} == 0)); then
  for source in fuzz/fuzz_*.cpp; do
    name=$(basename "$source" .cpp)
    targets+=("${name#fuzz_}")
  done
fi
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"${FUZZ_BUILD_JOBS:-4}" --target "${targets[@]/#/fuzz_}"

mkdir -p build/fuzz/artifacts
failed=()
for target in "${targets[@]}"; do
  corpus=build/fuzz/corpus/$target
  mkdir -p "$corpus"
  options=(-max_total_time="$seconds" -timeout=10 -print_final_stats=1
           -artifact_prefix="build/fuzz/artifacts/$target-")
  [[ -f fuzz/$target.dict ]] && options+=(-dict="fuzz/$target.dict")
  echo "== fuzz_$target for $seconds s"
  if ! build/fuzz/fuzz/"fuzz_$target" "${options[@]}" "${extra[@]}" "$corpus" "fuzz/corpus/$target" \
      >"build/fuzz/$target.log" 2>&1; then
    failed+=("$target")
    tail -n 40 "build/fuzz/$target.log"
  else
    grep -E "^(Done|stat::number_of_executed_units)" "build/fuzz/$target.log" || true
  fi
done
if ((${#failed[@]} > 0)); then
  echo "Fuzzing found faults in: ${failed[*]} (inputs in build/fuzz/artifacts/)"
  exit 1
fi
