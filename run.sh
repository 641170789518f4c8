#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the editor (Release), generates the demo data beside it and opens it.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc 2>/dev/null || echo 2)" --target kestrova kestrova-export demo_data
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: running the editor on a virtual one (xvfb-run)." >&2
  exec xvfb-run -a build/bin/kestrova "$@"
fi
exec build/bin/kestrova "$@"
