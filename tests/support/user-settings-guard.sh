#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# user-settings-guard.sh record|check STATE: the first and the last step of a
# test run. "record" keeps a digest of the user's own settings file
# (~/.config/kestrova/kestrova.conf, or "absent") in STATE; "check" fails
# when the file is no longer what STATE says.
set -euo pipefail
step=$1 state=$2
file=${XDG_CONFIG_HOME:-$HOME/.config}/kestrova/kestrova.conf
digest() {
  if [ -e "$file" ]; then sha256sum <"$file"; else echo absent; fi
}
case $step in
record) digest >"$state" ;;
check)
  [ "$(digest)" = "$(cat "$state")" ] || {
    echo "the user's own settings file \"$file\" changed during the test run" >&2
    exit 1
  }
  echo "\"$file\" is as it was before the tests"
  ;;
*) echo "usage: user-settings-guard.sh record|check STATE" >&2 && exit 2 ;;
esac
