#!/usr/bin/env bash
# Builds the libFuzzer programs with clang (when it is installed) and runs
# each for a while, starting from its seed corpus. Not part of the tests: the
# seed corpus itself runs in every build. Usage: scripts/fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
if ! command -v clang++ >/dev/null; then
  echo "clang++ is not installed; nothing to fuzz with" >&2
  exit 0
fi
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address" -DVELNORA_FUZZ=ON
cmake --build build-fuzz -j"$(nproc)" --target fuzz_csv fuzz_datafiles
for target in csv datafiles; do
  work="build-fuzz/corpus-$target"
  mkdir -p "$work"
  "build-fuzz/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=65536 \
    "$work" "tests/fuzz/corpus/$target"
done
echo "New crashing inputs go into tests/fuzz/corpus/<target>/ so the tests keep trying them."
