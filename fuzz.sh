#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# ./fuzz.sh TARGET SECONDS: runs one fuzz target of the sanitizer build, seeded
# from its corpus folder (made from the demo data and the tests' fixtures).
# Findings are kept in build-asan/fuzz-findings/.
set -euo pipefail
cd "$(dirname "$0")"
target=${1:?usage: ./fuzz.sh TARGET SECONDS}
seconds=${2:?usage: ./fuzz.sh TARGET SECONDS}
if [ ! -x "build-asan/bin/$target" ]; then
  ./scripts/install-deps.sh
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DKSTV_SANITIZE=ON -DKSTV_FUZZ=ON -DKSTV_BENCH=OFF >/dev/null
  cmake --build build-asan --target "$target" kestrova-fuzz-seeds
fi
corpus=build-asan/fuzz-corpus/$target
findings=build-asan/fuzz-findings
log=build-asan/fuzz-$target.log
mkdir -p "$corpus" "$findings"
build-asan/bin/kestrova-fuzz-seeds "$target" "$corpus"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export QT_QPA_PLATFORM=offscreen
# Inputs grow to what each target's format needs, no further; a target's
# dictionary, where it has one, holds the words of its input.
case "$target" in
  config_loader_fuzz | startup_fuzz) max_len=65536 ;;
  events_fuzz | ips_fuzz) max_len=4096 ;;
  *) max_len=1024 ;;
esac
options=(-max_len="$max_len")
[ -f "fuzz/$target.dict" ] && options+=(-dict="fuzz/$target.dict")
status=0
"build-asan/bin/$target" "${options[@]}" -max_total_time="$seconds" -timeout=20 \
  -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" \
  >"$log" 2>&1 || status=$?
grep -E 'stat::number_of_executed_units|stat::peak_rss_mb|^#[0-9]+ +DONE' "$log" | sed "s/^/$target: /"
if [ "$status" -ne 0 ]; then
  echo "$target: FAILED (status $status); the report:" >&2
  grep -A40 -E '^==[0-9]+==|runtime error|deadly signal' "$log" | head -80 >&2
fi
exit "$status"
