#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# check-lintian.sh PACKAGE_DIR: lintian on the package; any error or warning
# fails (information tags are printed, not counted).
set -euo pipefail
source "$(dirname "$0")/../support/scratch-home.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
scratch_home "$scratch"
debs=("$1"/*.deb)
status=0
said=$(lintian --info --fail-on error,warning "${debs[0]}" 2>&1) || status=$?
said=$(grep -v '^running with root privileges' <<<"$said" || true)
[ -z "$said" ] || echo "$said"
if [ $status -ne 0 ] || grep -q '^[EW]: ' <<<"$said"; then
  echo "lintian: errors or warnings on $(basename "${debs[0]}") (status $status)" >&2
  exit 1
fi
echo "lintian: no error and no warning on $(basename "${debs[0]}")"
