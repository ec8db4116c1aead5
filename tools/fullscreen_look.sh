#!/usr/bin/env bash
# Looks at fullscreen in a real window: starts a virtual X server of 1600x900 (with
# --window-manager also openbox on it; without, a bare server as on a kiosk), opens the game,
# and with xdotool presses F11, holds and lets go of the start button, comes back with F11 and
# with Escape, saving a picture of the whole screen at each step.
#
#   tools/fullscreen_look.sh [OUT_DIR] [--window-manager]
#
# Default OUT_DIR: build/screenshots/fullscreen. Needs a built build/app/tumblewreck, xvfb, xdotool,
# x11-utils and imagemagick (scripts/setup installs them), and openbox for --window-manager.
# Two games are opened: the first holds the start button after coming back from fullscreen, the
# second in fullscreen (a launched run has no start button left).
set -euo pipefail
cd "$(dirname "$0")/.."

out=${1:-build/screenshots/fullscreen}
manager=${2:-}
game=${GAME:-build/app/tumblewreck}
mkdir -p "$out"
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display number and writes it when it takes clients.
Xvfb -displayfd 3 -screen 0 1600x900x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
if [ "$manager" = "--window-manager" ]; then
  openbox >"$work/openbox.log" 2>&1 &
  pids+=($!)
  sleep 1
fi
echo "X server $DISPLAY${manager:+ with openbox}"

screen_w=1600 screen_h=900
shot() {  # name
  sleep 0.8
  import -window root "$out/$1.png"
  echo "wrote $out/$1.png"
}
# The start button's centre on screen: 84 canvas pixels above the bottom middle of the window,
# the canvas scaled to fit 1280x720 into the window.
start_button() {  # window: x y width height
  python3 -c "import sys; x,y,w,h=map(int,sys.argv[1:]); s=min(w/1280,h/720); print(round(x+w/2), round(y+h-84*s))" "$@"
}
window_place() {  # x y width height of the game's window on screen, inside any frame
  local id
  id=$(xdotool search --name '^Tumblewreck$' | head -n1)
  xwininfo -id "$id" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}'
}
hold_start() {  # name of the picture taken while held
  read -r bx by < <(start_button $(window_place))
  xdotool mousemove "$bx" "$by" mousedown 1
  shot "$1"
  xdotool mouseup 1
}
open_game() {
  rm -rf "$work/data"
  SDL_AUDIODRIVER=dummy "$game" --mute --seed 1 --data-dir "$work/data" >"$work/game.log" 2>&1 &
  game_pid=$!
  pids+=("$game_pid")
  for _ in $(seq 100); do xdotool search --name '^Tumblewreck$' >/dev/null 2>&1 && break; sleep 0.1; done
  sleep 1.5
  xdotool mousemove $((screen_w / 2)) $((screen_h / 2))  # keys go where the pointer is without a manager
}
close_game() {
  kill "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
}

open_game
shot 01-windowed
xdotool key F11
shot 02-fullscreen
xdotool key F11
shot 03-windowed-after-f11
hold_start 04-windowed-start-held
shot 05-windowed-launched
close_game

open_game
xdotool key F11
shot 06-fullscreen-again
hold_start 07-fullscreen-start-held
shot 08-fullscreen-launched
xdotool key Escape
shot 09-windowed-after-escape
xdotool key Escape
shot 10-escape-in-a-window
xdotool key F11
shot 11-fullscreen-third-time
xdotool key Escape
shot 12-windowed-at-the-end
echo "window now: $(window_place)"
close_game
