#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# check-deb-start.sh PACKAGE_DIR APP_ID: the package unpacked into a scratch
# root (dpkg -x), its programs started as a user's menu starts them: the
# editor from its desktop entry's Exec line with no file, and kestrova-export
# with no --dir or --image. The editor, finding no image in /usr/bin, opens
# on its start view (which offers the demo installed in share/kestrova/demo);
# kestrova-export reads that demo, and without it names where it looked.
set -euo pipefail
source "$(dirname "$0")/../support/scratch-home.sh"
dir=$1 id=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
scratch_home "$scratch"
fail() {
  echo "unpacked package: $*" >&2
  exit 1
}
root=$scratch/root
debs=("$dir"/*.deb)
dpkg -x "${debs[0]}" "$root"
[ ! -e "$root/usr/share/doc/kestrova/demo" ] || fail "the demo is still under /usr/share/doc"

# The menu's start: Exec with its field codes empty, the program from the root.
entry=$root/usr/share/applications/$id.desktop
read -r -a exec_line < <(sed -n 's/^Exec=//p' "$entry" | sed 's/%[fFuU]//g')
program=$root/usr/bin/${exec_line[0]}
[ -x "$program" ] || fail "Exec=${exec_line[0]} is not in /usr/bin"
# The main window paints and the editor ends (KSTV_EXIT_AT_FIRST_PAINT);
# a start-up failure would wait in its message box until the timeout.
status=0
err=$(QT_QPA_PLATFORM=offscreen KSTV_EXIT_AT_FIRST_PAINT=main timeout 60 \
  "$program" "${exec_line[@]:1}" 2>&1 >/dev/null) || status=$?
[ $status -eq 0 ] || fail "the editor started from the menu ended with status $status: $err"
if grep -q '^kestrova:' <<<"$err"; then fail "the editor said: $err"; fi
echo "the editor started from its menu entry opened its main window (the start view)"

listing=$("$root/usr/bin/kestrova-export" listing) ||
  fail "kestrova-export without --dir found no demo"
[[ $listing == \$0:* ]] || fail "kestrova-export listing printed: $listing"

rm -r "$root/usr/share/kestrova/demo"
status=0
err=$("$root/usr/bin/kestrova-export" listing 2>&1) || status=$?
[ $status -eq 1 ] || fail "kestrova-export without its demo ended with status $status"
[[ $err == *"\"$root/usr/bin\" or \"$root/usr/share/kestrova/demo\""*"usage: kestrova-export"* ]] ||
  fail "kestrova-export without its demo said: $err"
echo "kestrova-export without --dir reads the installed demo, and names both places without it"
