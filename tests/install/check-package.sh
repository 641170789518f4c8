#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# check-package.sh PACKAGE_DIR APP_ID: the package's control fields and
# contents: the Qt 6 libraries the programs link, the platform plugins and the
# windows' font are dependencies, and the files land under /usr: the programs
# with their manual pages, the copyright and the changelog, the demo where the
# programs look for it.
set -euo pipefail
dir=$1 id=$2
fail() {
  echo "package: $*" >&2
  exit 1
}
debs=("$dir"/*.deb)
deb=${debs[0]}

[ "$(dpkg-deb -f "$deb" Package)" = kestrova ] || fail "the package is not named kestrova"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins fonts-dejavu-extra \
  libstdc++6 libc6; do
  [[ ", $depends," == *", $library "* || ", $depends," == *", $library,"* ]] ||
    fail "Depends lacks $library: $depends"
done

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/kestrova ./usr/bin/kestrova-export \
  ./usr/share/man/man1/kestrova.1.gz ./usr/share/man/man1/kestrova-export.1.gz \
  "./usr/share/applications/$id.desktop" "./usr/share/metainfo/$id.metainfo.xml" \
  "./usr/share/icons/hicolor/256x256/apps/$id.png" ./usr/share/doc/kestrova/README.md \
  ./usr/share/doc/kestrova/copyright ./usr/share/doc/kestrova/changelog.gz \
  ./usr/share/kestrova/demo/velbrand.nes ./usr/share/kestrova/demo/kestrova.dat \
  ./usr/share/kestrova/demo/dravin31.pal; do
  grep -qxF "$path" <<<"$contents" || fail "$path is not in the package"
done
echo "$(basename "$deb"): Depends: $depends"
