#!/usr/bin/env bash
# Starts the real game under a private Xvfb with the openbox window manager, answers both
# greeting boxes with the keyboard, and checks that the main window is mapped with its
# menu bar, keeps its size when its frame is dragged, and that its title bar's maximise
# button shows the counters beyond the form's right edge and restores the form's size.
# Leaves a screenshot of the window in the build folder for the README.
#   smoke_test.sh GAME_BINARY SCREENSHOT_PNG
set -euo pipefail

game=${1:?usage: smoke_test.sh GAME_BINARY SCREENSHOT_PNG}
shot=${2:?usage: smoke_test.sh GAME_BINARY SCREENSHOT_PNG}
for tool in Xvfb openbox xdotool xwininfo xprop import convert; do
  command -v "$tool" >/dev/null || { echo "smoke test needs $tool"; exit 1; }
done

pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; }
trap cleanup EXIT

workdir=$(mktemp -d)
trap 'cleanup; rm -rf "$workdir"' EXIT
# shellcheck source-path=SCRIPTDIR source=private_display.sh
. "$(dirname "$0")/private_display.sh"
start_private_display || { echo "Xvfb did not start"; exit 1; }
start_window_manager || { echo "openbox did not start"; exit 1; }

# shellcheck source-path=SCRIPTDIR source=real_game.sh
. "$(dirname "$0")/real_game.sh"
start_game "$game" || exit 1

# The window is up, its client area is the board's 698 x 560 and a menu bar lies above.
read -r left top width height < <(client_geometry)
[ "$width" -eq 698 ] || { echo "window width $width, expected 698"; exit 1; }
[ "$height" -gt 560 ] || { echo "window height $height leaves no room for a menu bar"; exit 1; }
normal="$left $top $width $height"
menu_bar=$((height - 560))

# The window manager offers maximise, which it does only for a window it may resize.
actions=$(xprop -id "$main" _NET_WM_ALLOWED_ACTIONS)
for action in MAXIMIZE_HORZ MAXIMIZE_VERT MINIMIZE CLOSE; do
  grep -q "_NET_WM_ACTION_$action" <<<"$actions" || { echo "no $action in $actions"; exit 1; }
done

# Opening the first menu maps a popup window: the menu bar is there and answers.
import -window "$main" "$shot"
xdotool mousemove "$((left + 25))" "$((top + 8))" click 1
popup=
for _ in $(seq 100); do
  popup=$(xdotool search --onlyvisible --class gelassenix 2>/dev/null | while read -r id; do
    [ "$id" = "$main" ] || echo "$id"; done | head -n 1)
  [ -n "$popup" ] && break
  sleep 0.05
done
[ -n "$popup" ] || { echo "clicking the menu bar opened no menu"; exit 1; }
xdotool key Escape key Escape

# A drag of the frame's lower right corner leaves the window at the form's size.
read -r fl fr ft fb < <(frame)
corner_x=$((left + width + fr - 3))
corner_y=$((top + height + fb - 2))
xdotool mousemove "$corner_x" "$corner_y" mousedown 1
sleep 0.2
xdotool mousemove "$((corner_x + 60))" "$((corner_y + 40))"
sleep 0.2
xdotool mousemove "$((corner_x + 120))" "$((corner_y + 80))"
sleep 0.2
xdotool mouseup 1
sleep 0.3
settles_at "$normal" "after a drag of the frame's corner" || exit 1

click_maximise_button 1
for _ in $(seq 60); do
  xprop -id "$main" _NET_WM_STATE | grep -q MAXIMIZED_HORZ && break
  sleep 0.05
done
state=$(xprop -id "$main" _NET_WM_STATE)
grep -q MAXIMIZED_HORZ <<<"$state" && grep -q MAXIMIZED_VERT <<<"$state" ||
  { echo "the maximise button did not maximise: $state"; exit 1; }
# Maximised, the window fills the whole screen but for the frame.
read -r fl fr ft fb < <(frame)
screen_width=$(xwininfo -root | sed -n 's/ *Width: //p')
screen_height=$(xwininfo -root | sed -n 's/ *Height: //p')
settles_at $((screen_width - fl - fr)) $((screen_height - ft - fb)) "maximised" || exit 1
read -r left top width height < <(client_geometry)

# Maximised, the counters beyond x 698 are seen: Rot's home count box (at 920,288 of the
# client area, 57 x 21) is white, the window's background left of the first counter
# column is the button face.
sleep 0.3
import -window root "$workdir/maximised.png"
pixel() { convert "$workdir/maximised.png" -format "%[hex:u.p{$((left + $1)),$((top + $2))}]" info:; }
[ "$(pixel 948 $((menu_bar + 298)))" = FFFFFF ] ||
  { echo "maximised, no counter box at 948,298: $(pixel 948 $((menu_bar + 298)))"; exit 1; }
[ "$(pixel 701 $((menu_bar + 300)))" = F0F0F0 ] ||
  { echo "maximised, no background at 701,300: $(pixel 701 $((menu_bar + 300)))"; exit 1; }

# The same button restores the form's size where the window stood.
click_maximise_button 1
settles_at "$normal" "restored" || exit 1
kill -0 "$game_pid" || { echo "game ended"; exit 1; }
echo "smoke test passed: window $(cut -d' ' -f3 <<<"$normal") x" \
  "$(cut -d' ' -f4 <<<"$normal") with a menu bar that opens, kept when dragged, maximised" \
  "$width x $height with the counters, restored; screenshot $shot"
