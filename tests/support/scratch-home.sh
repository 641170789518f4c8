# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the check scripts, the twin of ScratchHome.h: scratch_home FOLDER
# points HOME, XDG_CONFIG_HOME, XDG_DATA_HOME and XDG_CACHE_HOME into FOLDER
# for the script and every program it starts.
scratch_home() {
  local pair
  for pair in HOME:home XDG_CONFIG_HOME:config XDG_DATA_HOME:data XDG_CACHE_HOME:cache; do
    mkdir -p "$1/${pair#*:}"
    export "${pair%%:*}=$1/${pair#*:}"
  done
}
