#!/usr/bin/env bash
# Starts the real game under a private Xvfb, answers both greeting boxes with the
# keyboard, and checks that the main window is mapped with its menu bar. Leaves a
# screenshot of the window in the build folder for the README.
#   smoke_test.sh GAME_BINARY SCREENSHOT_PNG
set -euo pipefail

game=${1:?usage: smoke_test.sh GAME_BINARY SCREENSHOT_PNG}
shot=${2:?usage: smoke_test.sh GAME_BINARY SCREENSHOT_PNG}
for tool in Xvfb xdotool xwininfo import; do
  command -v "$tool" >/dev/null || { echo "smoke test needs $tool"; exit 1; }
done

pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; }
trap cleanup EXIT

workdir=$(mktemp -d)
trap 'cleanup; rm -rf "$workdir"' EXIT
# Xvfb picks a free display number itself and tells it when it is ready. Clients reach
# it through an abstract socket, so it leaves no /tmp/.X11-unix behind.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -nolisten unix \
  3>"$workdir/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 200); do [ -s "$workdir/display" ] && break; sleep 0.05; done
[ -s "$workdir/display" ] || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$(tr -d '[:space:]' <"$workdir/display")"

unset QT_QPA_PLATFORM
XDG_RUNTIME_DIR=$workdir "$game" >"$workdir/log" 2>&1 &
game_pid=$!
pids+=("$game_pid")

# Waits for a visible window whose name matches exactly, prints its id.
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

main=$(wait_for 'Gelassenix!!!')
box=$(wait_for 'Herzlich Willkommen')
xdotool windowfocus --sync "$box" key Return
gone 'Herzlich Willkommen'
box=$(wait_for 'Beginn')
xdotool windowfocus --sync "$box" key Return
gone 'Beginn'

# The window is up, its client area is the board's 698 x 560 and a menu bar lies above.
geometry=$(xwininfo -id "$main")
width=$(sed -n 's/ *Width: //p' <<<"$geometry")
height=$(sed -n 's/ *Height: //p' <<<"$geometry")
grep -q 'Map State: IsViewable' <<<"$geometry" || { echo "main window not mapped"; exit 1; }
[ "$width" -eq 698 ] || { echo "window width $width, expected 698"; exit 1; }
[ "$height" -gt 560 ] || { echo "window height $height leaves no room for a menu bar"; exit 1; }

# Opening the first menu maps a popup window: the menu bar is there and answers.
eval "$(xdotool getwindowgeometry --shell "$main")"
import -window "$main" "$shot"
xdotool mousemove "$((X + 25))" "$((Y + 8))" click 1
popup=
for _ in $(seq 100); do
  popup=$(xdotool search --onlyvisible --class gelassenix 2>/dev/null | while read -r id; do
    [ "$id" = "$main" ] || echo "$id"; done | head -n 1)
  [ -n "$popup" ] && break
  sleep 0.05
done
[ -n "$popup" ] || { echo "clicking the menu bar opened no menu"; exit 1; }
kill -0 "$game_pid" || { echo "game ended"; exit 1; }
echo "smoke test passed: window $width x $height, menu opens, screenshot $shot"
