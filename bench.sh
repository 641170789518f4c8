#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Release configuration and runs the benchmark program, which prints
# one table: every figure's ratio to the baseline measured in the same run, on
# each row loop this processor can run side by side (only the one KSTV_ROW_LOOP
# names, when it is set), its goal, and which figures miss. Then the figures of
# shown windows run again on an X display (xcb under Xvfb), as a second table;
# KSTV_BENCH_XCB=0 leaves that pass out. Arguments go to the program (e.g.
# --benchmark_repetitions=20 or --benchmark_filter=Drag; a filter applies to
# both passes). Exits with status 2 when a figure misses its goal.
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
status=0
build/bin/kestrova_bench "$@" || status=$?
[ "$status" -le 2 ] || exit "$status"

# The shown windows' figures on a real X server: what an X display adds to
# every repaint (the offscreen platform paints into memory only).
if [ "${KSTV_BENCH_XCB:-1}" != 0 ]; then
  shown='\.shown|\.click|\.event'
  for arg in "$@"; do
    case $arg in --benchmark_filter=*) shown=${arg#--benchmark_filter=} ;; esac
  done
  echo
  echo "== The shown windows on xcb (Xvfb)"
  xcb=0
  QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
    build/bin/kestrova_bench "$@" "--benchmark_filter=$shown" || xcb=$?
  [ "$xcb" -le 2 ] || exit "$xcb"
  [ "$xcb" -le "$status" ] || status=$xcb
fi
exit "$status"
