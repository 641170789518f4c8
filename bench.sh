#!/usr/bin/env bash
# Builds the Release configuration and runs the benchmark program, which prints
# one table: every figure's ratio to the baseline measured in the same run, on
# each row loop this processor can run side by side (only the one KSTV_ROW_LOOP
# names, when it is set), its goal, and which figures miss. Arguments go to the
# program (e.g. --benchmark_repetitions=20 or --benchmark_filter=Drag). Exits
# with status 2 when a figure misses its goal.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}

log=$(mktemp)
trap 'rm -f "$log"' EXIT
echo "== Release build of kestrova_bench (build/)"
if ! { cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DKSTV_BENCH=ON &&
       cmake --build build -j "$jobs" --target kestrova_bench; } >"$log" 2>&1; then
  cat "$log"
  exit 1
fi
build/bin/kestrova_bench "$@"
