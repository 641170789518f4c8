#!/usr/bin/env bash
# check-package.sh BUILD_DIR APP_ID: builds the Debian package of the build
# into a scratch folder and checks its control fields and contents: the Qt 6
# libraries the programs link and the platform plugins are dependencies, and
# the files land under /usr.
set -euo pipefail
build=$1 id=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() {
  echo "package: $*" >&2
  exit 1
}
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >/dev/null
debs=("$out"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack built no single .deb in $out"
deb=${debs[0]}

[ "$(dpkg-deb -f "$deb" Package)" = kestrova ] || fail "the package is not named kestrova"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins libstdc++6 libc6; do
  [[ ", $depends," == *", $library "* || ", $depends," == *", $library,"* ]] ||
    fail "Depends lacks $library: $depends"
done

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/kestrova ./usr/bin/kestrova-export \
  "./usr/share/applications/$id.desktop" "./usr/share/metainfo/$id.metainfo.xml" \
  "./usr/share/icons/hicolor/256x256/apps/$id.png" ./usr/share/doc/kestrova/README.md \
  ./usr/share/doc/kestrova/demo/velbrand.nes; do
  grep -qxF "$path" <<<"$contents" || fail "$path is not in the package"
done
echo "$(basename "$deb"): Depends: $depends"
