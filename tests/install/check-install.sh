#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# check-install.sh BUILD_DIR APP_ID: installs the build into a scratch prefix
# and checks the tree a desktop and a user expect: both programs, the desktop
# entry and the metainfo valid where they land, the icon the entry names at
# every hicolor size, the manual pages, the documentation with every picture
# the README shows, and the demo data, on which the installed kestrova-export
# runs.
set -euo pipefail
source "$(dirname "$0")/../support/scratch-home.sh"
build=$1 id=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
scratch_home "$prefix/home"
fail() {
  echo "install tree: $*" >&2
  exit 1
}
cmake --install "$build" --prefix "$prefix" >/dev/null

for program in kestrova kestrova-export; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is missing"
  page=$prefix/share/man/man1/$program.1.gz
  [ -f "$page" ] || fail "$page is missing"
  man -l "$page" 2>&1 | grep -q "^SYNOPSIS" || fail "$page does not render"
done

entry=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
desktop-file-validate "$entry" || fail "$entry is not valid"
appstreamcli validate --no-net "$metainfo" >/dev/null || fail "$metainfo is not valid"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $id.desktop"
exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
[ -x "$prefix/bin/$exec_program" ] || fail "Exec=$exec_program is not an installed program"

icon=$(sed -n 's/^Icon=//p' "$entry")
for size in 16 22 24 32 48 64 128 256; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png
  [ -f "$png" ] || fail "$png is missing"
  # Width and height: the first two fields of the IHDR chunk, big-endian.
  read -r w0 w1 w2 w3 h0 h1 h2 h3 < <(od -An -tu1 -j16 -N8 "$png")
  [ $(((w0 << 24) | (w1 << 16) | (w2 << 8) | w3)) -eq "$size" ] &&
    [ $(((h0 << 24) | (h1 << 16) | (h2 << 8) | h3)) -eq "$size" ] ||
    fail "$png is not $size x $size"
done
[ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "the scalable icon is missing"

doc=$prefix/share/doc/kestrova
for file in README.md docs/config-language.md copyright changelog.gz; do
  [ -f "$doc/$file" ] || fail "$doc/$file is missing"
done
pictures=$(grep -o 'docs/images/[A-Za-z0-9_.-]*\.png' "$doc/README.md" | sort -u)
[ -n "$pictures" ] || fail "the README shows no picture"
for picture in $pictures; do
  [ -f "$doc/$picture" ] || fail "$doc/$picture, shown by the README, is missing"
done

demo=$prefix/share/kestrova/demo
listing=$("$prefix/bin/kestrova-export" --dir "$demo" listing)
[[ $listing == \$* ]] || fail "kestrova-export on the installed demo data printed: $listing"
# The installed editor opens the installed demo image: its start-up succeeds
# and the replayed close ends it (a failure would wait in its message box).
events=$prefix/close-events.txt
printf 'open EnemEd\nclose KSTV_Main\n' >"$events"
timeout 60 "$prefix/bin/kestrova" "$demo/velbrand.nes" \
  --events "$events" >/dev/null 2>&1 || fail "the installed kestrova did not open the installed demo image"
echo "install tree complete under $prefix"
