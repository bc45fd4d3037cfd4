#!/usr/bin/env bash
# "Spielhilfen" in the real game under a private Xvfb with the openbox window manager,
# driven by the keyboard: ticked from the menu, a help text opens in a window of its own,
# right beside the game's window where the screen has room there, is the active window,
# can be resized, comes to the front and takes the keys again when its entry is chosen once
# more, and closes with Escape, the game's window active again. The course's window opens
# beside the game's window, where that stands when it opens: on its left, with no room on
# its right.
#   help_window_test.sh GAME_BINARY [SCREENSHOT_PNG]
set -euo pipefail

game=${1:?usage: help_window_test.sh GAME_BINARY [SCREENSHOT_PNG]}
shot=${2:-}
for tool in Xvfb openbox xdotool xwininfo xprop; do
  command -v "$tool" >/dev/null || { echo "help window test needs $tool"; exit 1; }
done

pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; }
workdir=$(mktemp -d)
trap 'cleanup; rm -rf "$workdir"' EXIT
# Room for a help window beside the game's window.
screen_size=1600x900
# shellcheck source-path=SCRIPTDIR source=private_display.sh
. "$(dirname "$0")/private_display.sh"
start_private_display || { echo "Xvfb did not start"; exit 1; }
start_window_manager || { echo "openbox did not start"; exit 1; }
# shellcheck source-path=SCRIPTDIR source=real_game.sh
. "$(dirname "$0")/real_game.sh"
start_game "$game" || exit 1

active_name() { xdotool getactivewindow getwindowname 2>/dev/null || true; }
# Waits until the window named NAME is the active one; else fails with MESSAGE.
becomes_active() {
  for _ in $(seq 100); do
    [ "$(active_name)" = "$1" ] && return 0
    sleep 0.05
  done
  echo "$2: the active window is \"$(active_name)\", not \"$1\""
  return 1
}
geometry_of() { # ID: left top width height
  xwininfo -id "$1" | sed -n -e 's/ *Absolute upper-left X: *//p' -e 's/ *Absolute upper-left Y: *//p' \
    -e 's/ *Width: //p' -e 's/ *Height: //p' | tr '\n' ' '
  echo
}

# "Programm" → "Spielhilfen"; the game's window moved near the screen's left edge; then
# "Hinweise" → "zum Spiel", by the keys.
xdotool windowactivate --sync "$main" key F10 Down Down Down Down Return
sleep 0.3
xdotool windowmove --sync "$main" 20 60
sleep 0.3
xdotool windowactivate --sync "$main" key F10 Right Return
help=$(wait_for 'Hinweise: zum Spiel') || exit 1
becomes_active 'Hinweise: zum Spiel' "a help window just opened" || exit 1

# Right beside the game's window: its gap and the frames between them.
read -r main_left _ main_width _ < <(geometry_of "$main")
read -r help_left help_top help_width help_height < <(geometry_of "$help")
main_right=$((main_left + main_width))
if [ "$help_left" -lt "$main_right" ] || [ "$help_left" -gt "$((main_right + 16))" ]; then
  echo "the help window at x $help_left is not right beside the game's window, whose right" \
    "edge is at x $main_right"
  exit 1
fi

# A person may make it larger.
xdotool windowsize --sync "$help" "$((help_width + 80))" "$((help_height + 60))"
sleep 0.3
read -r _ _ wider taller < <(geometry_of "$help")
[ "$wider" -gt "$help_width" ] && [ "$taller" -gt "$help_height" ] ||
  { echo "the help window kept its size $help_width x $help_height: $wider x $taller"; exit 1; }

[ -n "$shot" ] && import -window root "$shot"

# Back in the game's window, the same entry brings the help window to the front again.
xdotool windowactivate --sync "$main"
becomes_active 'Gelassenix!!!' "the game's window activated" || exit 1
xdotool key F10 Right Return
becomes_active 'Hinweise: zum Spiel' "its entry chosen again" || exit 1

# Escape closes it, and the game's window is the active one again.
xdotool key Escape
gone 'Hinweise: zum Spiel' || exit 1
becomes_active 'Gelassenix!!!' "the help window closed" || exit 1

# The game's window moved near the screen's right edge: "Info" → "Spielverlauf" opens the
# course right beside it on its left.
xdotool windowmove --sync "$main" 880 60
sleep 0.3
xdotool windowactivate --sync "$main" key F10 Right Right Down Down Return
course=$(wait_for 'Spielverlauf') || exit 1
read -r main_left _ _ _ < <(geometry_of "$main")
read -r course_left _ course_width _ < <(geometry_of "$course")
course_right=$((course_left + course_width))
if [ "$course_right" -gt "$main_left" ] || [ "$course_right" -lt "$((main_left - 16))" ]; then
  echo "the course's window, its right edge at x $course_right, is not right beside the" \
    "game's window at x $main_left"
  exit 1
fi
kill -0 "$game_pid" || { echo "the game ended"; cat "$workdir/log"; exit 1; }
echo "help window: opened beside the game, active, resized, brought to the front, closed;" \
  "the course beside the game"
