# shellcheck shell=bash
# Sourced by the tests of the real game's window, after private_display.sh has a display
# and openbox up: starts the game, answers both greeting boxes with the keyboard, and
# tells where its main window stands. The caller has `pids` (killed on exit) and a
# private `workdir`.
: "${workdir:?the caller sets workdir}"

# Waits for a visible window whose name matches exactly, prints its id.
#   wait_for NAME
wait_for() {
  local name=$1 id
  for _ in $(seq 200); do
    id=$(xdotool search --onlyvisible --name "^${name}\$" 2>/dev/null | head -n 1 || true)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    kill -0 "$game_pid" 2>/dev/null || { echo "game ended early" >&2; cat "$workdir/log" >&2; return 1; }
    sleep 0.05
  done
  echo "no window \"$name\" within 10 s" >&2
  return 1
}
gone() {
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.05
  done
  echo "window \"$1\" still open" >&2
  return 1
}

# Starts GAME on DISPLAY and answers both greeting boxes with Return; sets `game_pid`
# and `main`, the id of the main window. Its messages go to $workdir/log.
#   start_game GAME
start_game() {
  local box texts game
  unset QT_QPA_PLATFORM
  # Started where its help texts are, as scripts/play.sh starts it.
  texts=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../texts" && pwd)
  game=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
  (cd "$texts" && XDG_RUNTIME_DIR=$workdir exec "$game") >"$workdir/log" 2>&1 &
  game_pid=$!
  pids+=("$game_pid")
  main=$(wait_for 'Gelassenix!!!') || return 1
  box=$(wait_for 'Herzlich Willkommen') || return 1
  xdotool windowfocus --sync "$box" key Return
  gone 'Herzlich Willkommen' || return 1
  box=$(wait_for 'Beginn') || return 1
  xdotool windowfocus --sync "$box" key Return
  gone 'Beginn'
}

# Prints the main window's left, top, width and height, without the window manager's
# frame; fails when the window is not mapped.
client_geometry() {
  local info
  info=$(xwininfo -id "$main")
  grep -q 'Map State: IsViewable' <<<"$info" || { echo "main window not mapped" >&2; return 1; }
  sed -n -e 's/ *Absolute upper-left X: *//p' -e 's/ *Absolute upper-left Y: *//p' \
    -e 's/ *Width: //p' -e 's/ *Height: //p' <<<"$info" | tr '\n' ' '
  echo
}

# The frame as the window manager draws it: left, right, top and bottom.
frame() { xprop -id "$main" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g'; }

# Waits until the window is at "LEFT TOP WIDTH HEIGHT", or has WIDTH HEIGHT
# anywhere; else fails with MESSAGE.
#   settles_at "LEFT TOP WIDTH HEIGHT" MESSAGE    settles_at WIDTH HEIGHT MESSAGE
settles_at() {
  local want message now
  if [ $# -eq 3 ]; then want="$1 $2" message=$3; else want=$1 message=$2; fi
  for _ in $(seq 60); do
    now=$(client_geometry)
    if [ "${now% }" = "$want" ] || [ "$(cut -d' ' -f3,4 <<<"$now")" = "$want" ]; then return 0; fi
    sleep 0.05
  done
  echo "$message: the window is at $now, expected $want"
  return 1
}

# Openbox's default theme puts the maximise button second from the right of the title
# bar, its centre 27 pixels left of the frame's right edge and 10 below its top. Its
# first mouse button maximises in both directions, the middle one vertically only, the
# right one horizontally only; each restores what it maximised.
#   click_maximise_button [BUTTON]
click_maximise_button() {
  local geometry fr ft
  read -r _ fr ft _ < <(frame)
  read -r -a geometry < <(client_geometry)
  xdotool mousemove "$((geometry[0] + geometry[2] + fr - 27))" "$((geometry[1] - ft + 10))" \
    click "${1:-1}"
}
