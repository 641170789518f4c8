#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws the application icon from the demo art into data/icons/hicolor/ (every
# hicolor PNG size and the SVG). Rerun it when the art changes and commit the
# files; the test icon_matches_drawing fails until they match.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc 2>/dev/null || echo 2)" --target kestrova-icon
build/bin/kestrova-icon data/icons/hicolor
echo "icons written to data/icons/hicolor/"
