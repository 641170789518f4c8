#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the formatting, builds everything and runs every test: the Release
# build, the same suite under AddressSanitizer and UndefinedBehaviorSanitizer
# (clang), and a short run of each fuzz target; then the window tests (the
# export tool's among them) and a shorter run of each fuzz target once more
# with the paint checks on (KSTV_CHECK_PAINT=1). The screen sessions run
# offscreen and on X under Xvfb (scripts/on-xvfb.sh). Each test program runs through
# ctest (a process per test) and once as a whole (what one test leaves behind
# reaches the next). Exits non-zero on any failure or sanitizer report.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
# KSTV_JOBS: parallel jobs (default: every core).
jobs=${KSTV_JOBS:-$(nproc 2>/dev/null || echo 2)}
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}

echo "== Formatting (.clang-format)"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
echo "== Licence lines (SPDX)"
./scripts/spdx-headers.sh --check

# Every test program of a build as one process each (the screen sessions,
# which make and end editors of their own, run through ctest only).
run_whole() {
  for program in unit_tests ui_tests; do
    echo "-- $1/bin/$program, whole"
    "$1/bin/$program" --gtest_brief=1 '--gtest_filter=-Shards/ScreenSession.*'
  done
}

echo "== Release build and tests"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"
run_whole build

echo "== Sanitizer build and tests"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DKSTV_SANITIZE=ON -DKSTV_FUZZ=ON -DKSTV_BENCH=OFF
cmake --build build-asan -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
ctest --test-dir build-asan --output-on-failure -j "$jobs"
run_whole build-asan

echo "== Fuzzing, 30 seconds a target"
for target in build-asan/bin/*_fuzz; do
  ./fuzz.sh "$(basename "$target")" 30
done
echo "== The window tests, the export tool's tests and the fuzz targets with the paint checks on"
export KSTV_CHECK_PAINT=1
ctest --test-dir build --output-on-failure -j "$jobs" -L ui
for target in build-asan/bin/*_fuzz; do
  ./fuzz.sh "$(basename "$target")" 5
done
unset KSTV_CHECK_PAINT
echo "== All tests passed"
