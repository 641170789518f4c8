#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the README's pictures in docs/images/ from the demo data: the level map
# (kestrova-export) and the editor's real windows, opened through its menu and
# buttons on a virtual display with a window manager and grabbed with their
# frames. Rerun it whenever a window's look changes, look at the pictures and
# commit them:
#   scripts/readme-images.sh
# The same windows at another scale of the "View" menu, into another folder
# (no level map):
#   scripts/readme-images.sh --scale 2 --out /tmp/scale-200
# The editor runs with settings and data folders of its own in a scratch folder,
# so neither your remembered window places nor a recovery file change a picture
# and the run leaves nothing behind.
set -euo pipefail
cd "$(dirname "$0")/.."
scale=1
out=docs/images
while [ $# -gt 0 ]; do
  case "$1" in
    --scale) scale=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    *) echo "usage: scripts/readme-images.sh [--scale 1|2|3] [--out DIR]" >&2; exit 2 ;;
  esac
done
[[ "$scale" =~ ^[123]$ ]] || { echo "readme-images: the scale is 1, 2 or 3" >&2; exit 2; }
./scripts/install-deps.sh openbox xdotool imagemagick x11-utils
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc 2>/dev/null || echo 2)" --target kestrova kestrova-export demo_data
bin=build/bin
mkdir -p "$out"
# No time stamps in the PNGs: a picture that shows the same is the same file.
png_options="-define png:exclude-chunks=date,time"

scratch=$(mktemp -d)
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
export XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data XDG_CACHE_HOME=$scratch/cache
export XDG_RUNTIME_DIR=$scratch/runtime HOME=$scratch/home
mkdir -p "$XDG_RUNTIME_DIR" "$HOME" && chmod 700 "$XDG_RUNTIME_DIR"
# The scale as the "View" menu keeps it for the next start.
mkdir -p "$XDG_CONFIG_HOME/kestrova"
printf '[view]\nscale=%d\n' $((100 * scale)) >"$XDG_CONFIG_HOME/kestrova/kestrova.conf"

if [ "$scale" = 1 ]; then
  # The level map: every screen with its enemies, and the same cut into rows of
  # four screens, which a page can show at full size.
  "$bin/kestrova-export" --dir "$bin" map "$out/level-map.png"
  convert "$out/level-map.png" -crop 1024x256 +repage -append $png_options "$out/level-map-rows.png"
fi

# A virtual display (the server picks a free number) and a window manager.
Xvfb -displayfd 3 -screen 0 $((1280 * scale))x$((1024 * scale))x24 -nolisten tcp \
  3>"$scratch/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -s "$scratch/display" ] && break; sleep 0.1; done
[ -s "$scratch/display" ] || { echo "readme-images: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(cat "$scratch/display")
unset WAYLAND_DISPLAY
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1
QT_QPA_PLATFORM=xcb "$bin/kestrova" >"$scratch/kestrova.log" 2>&1 &
pids+=($!)

# The window whose caption starts with $1, once it is shown.
window() {
  local id
  id=$(timeout 10 xdotool search --sync --onlyvisible --name "^$(sed 's/[]().*^$[]/\\&/g' <<<"$1")" | head -1)
  [ -n "$id" ] || { echo "readme-images: no window \"$1\" appeared" >&2; exit 1; }
  echo "$id"
}
# Screen position and size of a window's client area: X Y W H.
client() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
    /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}
# Moves the pointer to (dx, dy) of a window's client area, in the designed
# pixels (the scale's device pixels each).
point() {
  local x y w h
  read -r x y w h < <(client "$1")
  xdotool mousemove $((x + scale * $2)) $((y + scale * $3))
}
# Clicks at (dx, dy) of a window's client area, once the pointer is there.
click() {
  point "$@"
  sleep 0.2
  xdotool click 1
}
# Saves what the screen shows of a window and its frame as $out/$2.png, after
# raising it above the others; the pointer is not in the picture.
grab() {
  local x y w h left right top bottom
  xdotool windowraise "$1"
  sleep 0.7
  read -r x y w h < <(client "$1")
  read -r _ left right top bottom < <(xprop -id "$1" -notype \
    -f _NET_FRAME_EXTENTS 32c ' $0 $1 $2 $3\n' _NET_FRAME_EXTENTS)
  [[ "$left$right$top$bottom" =~ ^[0-9]+$ ]] || {
    echo "readme-images: the window manager gave window $1 no frame" >&2
    exit 1
  }
  import -window root -crop "$((w + left + right))x$((h + top + bottom))+$((x - left))+$((y - top))" \
    +repage $png_options "$out/$2.png"
  echo "saved $out/$2.png"
}
# Opens the main window's "Level Editor" menu by a click on its title, which
# lies at level_menu_x of the menu bar: move it when a menu comes before it.
level_menu_x=104
open_menu() {
  click "$main" "$level_menu_x" 9
  sleep 0.5
}
# Chooses item $1 (counted from 1) of that menu.
menu_item() {
  open_menu
  for _ in $(seq "$1"); do xdotool key Down; done
  xdotool key Return
}

main=$(window "velbrand.nes — Kestrova X")
sleep 1
# The menu open, "Tile Table" highlighted.
open_menu
xdotool key Down Down
grab "$main" main-window-menu
xdotool key Escape Escape
sleep 0.3

menu_item 2
tiles=$(window "Tile Table")
grab "$tiles" tile-table

# The TSA Table with block 0x21 selected (a click on the block grid selects,
# it changes nothing).
menu_item 3
tsa=$(window "TSA Table")
sleep 0.5
click "$tsa" 22 37
grab "$tsa" tsa-table

menu_item 1
sbd=$(window "SBD (Structure/Screen) Special Editor")

# The Enemy Editor with the first enemy of screen 0 under the pointer, which
# selects it; then its "Palette Chart.." button.
menu_item 4
enemies=$(window "Enemy Editor")
sleep 0.5
point "$enemies" $((8 + 2 + 144)) $((8 + 2 + 200))
grab "$enemies" enemy-editor

# The Inspector (Ctrl+I) on what lies under the pointer there, both windows
# moved apart so that the pointer stays on the picture.
xdotool key ctrl+i
inspector=$(window "Inspector")
xdotool windowmove --sync "$enemies" 0 0
xdotool windowmove --sync "$inspector" 0 $((660 * scale))
sleep 0.5
point "$enemies" $((8 + 2 + 145)) $((8 + 2 + 200))
sleep 0.3
grab "$inspector" pointer-facts
click "$enemies" $((408 + 72)) $((360 + 8))
chart=$(window "NES Palette Chart")
grab "$chart" palette-chart

# The "DumpRes" button: the main window's only control, so it has the focus.
xdotool windowactivate --sync "$main"
xdotool key space
dump=$(window "Resource Dump")
grab "$dump" resource-dump

# SBD Special last, as its paint changes the screens the other pictures show:
# structure 3 made current in the browser, then a left drag paints it over
# row 6 of layout 0.
xdotool windowactivate --sync "$sbd"
sleep 0.3
click "$sbd" $((8 + 2 + 3 * 64 + 20)) $((312 + 2 + 20))
point "$sbd" $((8 + 2 + 16)) $((8 + 2 + 6 * 32 + 16))
sleep 0.2
xdotool mousedown 1
for col in 1 2 3 4 5 6 7; do
  point "$sbd" $((8 + 2 + col * 32 + 16)) $((8 + 2 + 6 * 32 + 16))
  sleep 0.05
done
xdotool mouseup 1
point "$sbd" 600 450
grab "$sbd" sbd-editor

# The Level Map (Ctrl+M) after that paint: screen 0 shows the painted row.
xdotool key ctrl+m
map=$(window "Level Map")
sleep 0.5
grab "$map" level-map-window

if [ -s "$scratch/kestrova.log" ]; then
  echo "readme-images: the editor wrote:" >&2
  cat "$scratch/kestrova.log" >&2
fi
