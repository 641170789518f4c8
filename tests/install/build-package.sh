#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# build-package.sh BUILD_DIR OUT_DIR: the Debian package of the build, made
# afresh into OUT_DIR for the package checks (check-package.sh,
# check-lintian.sh, check-deb-start.sh).
set -euo pipefail
build=$1 out=$2
rm -rf "$out"
mkdir -p "$out"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >/dev/null
debs=("$out"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || {
  echo "package: cpack built no single .deb in $out" >&2
  exit 1
}
echo "built ${debs[0]}"
