#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# spdx-headers.sh [--check]: gives every tracked C++ file (.cpp, .h), CMake
# file and shell script the licence's SPDX line at its top: "// ..." or
# "# ...", after a script's "#!" line. With --check it changes nothing, names
# each file without the line and fails when there is one (./test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
tag='SPDX-License-Identifier: GPL-3.0-or-later'
check=false
[ "${1:-}" = --check ] && check=true
missing=0
while IFS= read -r -d '' file; do
  case $file in
  *.cpp | *.h) line="// $tag" ;;
  *) line="# $tag" ;;
  esac
  at=1
  [[ $(head -n1 "$file") == '#!'* ]] && at=2
  [ "$(sed -n "${at}p" "$file")" = "$line" ] && continue
  missing=$((missing + 1))
  if $check; then
    echo "no SPDX line: $file" >&2
  elif [ $at -eq 2 ]; then
    sed -i "1a $line" "$file"
  else
    sed -i "1i $line" "$file"
  fi
done < <(git ls-files -z -- '*.cpp' '*.h' '*.cmake' 'CMakeLists.txt' '*/CMakeLists.txt' '*.sh')
if $check && [ $missing -gt 0 ]; then
  echo "$missing files lack the line \"$tag\"; run scripts/spdx-headers.sh" >&2
  exit 1
fi
$check || echo "SPDX line added to $missing files"
