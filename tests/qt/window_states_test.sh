#!/usr/bin/env bash
# Puts the real game's window, under a private Xvfb with openbox, into every state the
# window manager offers, in several orders: maximised vertically only, horizontally only,
# in both directions and restored, through _NET_WM_STATE messages (wmctrl), through the
# title bar's maximise button with each mouse button, and resized by the window manager
# while maximised in one direction. After each step it checks the state and the size the
# window manager reports, and the picture of the whole client area: a red window covers
# the screen and goes, so that every pixel the game does not paint anew stays red or
# stale, and then the client area must equal the picture of the maximised window pixel
# for pixel, as far as it reaches: the area beyond the form painted as a maximised
# window's, every control in its place.
#   window_states_test.sh GAME_BINARY
set -euo pipefail

game=${1:?usage: window_states_test.sh GAME_BINARY}
for tool in Xvfb openbox xdotool xwininfo xprop xev wmctrl xmessage import convert compare; do
  command -v "$tool" >/dev/null || { echo "FAIL the test needs $tool"; exit 1; }
done

pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; }
workdir=$(mktemp -d)
trap 'cleanup; rm -rf "$workdir"' EXIT
# shellcheck source-path=SCRIPTDIR source=private_display.sh
. "$(dirname "$0")/private_display.sh"
# shellcheck source-path=SCRIPTDIR source=real_game.sh
. "$(dirname "$0")/real_game.sh"
start_private_display || { echo "FAIL Xvfb did not start"; exit 1; }
start_window_manager || { echo "FAIL openbox did not start"; exit 1; }
start_game "$game" || { echo "FAIL the game did not come up"; exit 1; }

read -r screen_width screen_height <<<"$(xwininfo -root | sed -n 's/ *Width: //p; s/ *Height: //p' | tr '\n' ' ')"
read -r left top width height < <(client_geometry)
[ "$width" -eq 698 ] || { echo "FAIL the window starts $width wide, not 698"; exit 1; }
menu_bar=$((height - 560))

# Which of the two maximised directions _NET_WM_STATE holds: "none", "vert", "horz" or
# "both".
directions() {
  local state
  state=$(xprop -id "$main" _NET_WM_STATE)
  case "$(grep -c MAXIMIZED_VERT <<<"$state")$(grep -c MAXIMIZED_HORZ <<<"$state")" in
    00) echo none ;;
    10) echo vert ;;
    01) echo horz ;;
    *) echo both ;;
  esac
}

# The size the window should have in DIRECTIONS with the frame it has now: the screen's,
# less the frame, in each maximised direction, the form's (with the menu bar) in the other.
expected_size() {
  local fl fr ft fb w=$width h=$height
  read -r fl fr ft fb < <(frame)
  case $1 in vert | both) h=$((screen_height - ft - fb)) ;; esac
  case $1 in horz | both) w=$((screen_width - fl - fr)) ;; esac
  echo "$w $h"
}

# Covers the whole screen with a red window that no window manager places; uncover
# takes it away again: whatever the game leaves unpainted stays red. Fails when the
# cover never showed.
cover() {
  local before id=
  before=$(xwininfo -root -children | awk '/^ +0x/ {print $1}')
  xmessage -xrm '*overrideRedirect: true' -geometry "${screen_width}x${screen_height}+0+0" \
    -bg red -fg red cover 2>/dev/null &
  red=$!
  for _ in $(seq 100); do
    id=$(xwininfo -root -children | awk '/^ +0x/ {print $1}' | grep -vxF -f <(echo "$before") | head -n 1 || true)
    [ -n "$id" ] && xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && return 0
    sleep 0.02
  done
  uncover
  echo "the red cover never showed"
  return 1
}
uncover() {
  kill "$red"
  wait "$red" 2>/dev/null || true
}

# How many pixels of the area LEFT TOP WIDTH HEIGHT of the screen differ from the
# maximised window's client area at the same place in the window: a picture of the
# screen is taken now.
#   differing LEFT TOP WIDTH HEIGHT
differing() {
  import -window root "$workdir/screen.png"
  compare -metric AE "$workdir/screen.png[${3}x${4}+${1}+${2}]" \
    "$workdir/reference.png[${3}x${4}+0+0]" null: 2>&1 || true
}

# Notes every ConfigureNotify the window gets into FILE, from the moment watch returns
# until unwatch, which prints how many came. The window gets a property of the test's
# own, and watch waits for xev to tell it.
#   watch FILE   unwatch FILE
watch() {
  xev -id "$main" -event structure -event property >"$1" 2>&1 &
  watcher=$!
  for i in $(seq 100); do
    xprop -id "$main" -f _GELASSENIX_TEST_WATCH 32c -set _GELASSENIX_TEST_WATCH "$i"
    sleep 0.02
    grep -q _GELASSENIX_TEST_WATCH "$1" && return 0
  done
  echo "xev never started"
  return 1
}
unwatch() {
  kill "$watcher"
  wait "$watcher" 2>/dev/null || true
  grep -c ConfigureNotify "$1" || true
}

# The reference: the window maximised in both directions, the whole form and the debug
# mirror beyond it, with the window's background right of and below the form.
wmctrl -i -r "$main" -b add,maximized_vert,maximized_horz
for _ in $(seq 60); do [ "$(directions)" = both ] && break; sleep 0.05; done
# shellcheck disable=SC2046 # two numbers
settles_at $(expected_size both) "maximised" || exit 1
read -r ref_left ref_top ref_width ref_height < <(client_geometry)
xdotool mousemove 0 0
sleep 0.3
cover || { echo "FAIL maximised: the red cover never showed"; exit 1; }
uncover
sleep 0.5
import -window root "$workdir/screen.png"
convert "$workdir/screen.png" -crop "${ref_width}x${ref_height}+${ref_left}+${ref_top}" +repage \
  "$workdir/reference.png"
# At form coordinates: a known pixel of each kind, checked in the reference so that the
# comparisons below compare against a window drawn right.
#   what                                         x    y    colour
reference_points=(
  "the green start field, on the board          380  20   008000"
  "the red start field, on the board            566 263  FF0000"
  "the board's background                       100 300  F0F0F0"
  "Rot's home count box, beyond the form        948 298  FFFFFF"
  "the background right of the form             701 300  F0F0F0"
  "the background below the form                300 620  F0F0F0"
  "the background beyond both edges             990 700  F0F0F0"
)
for point in "${reference_points[@]}"; do
  read -r -a fields <<<"$point"
  n=${#fields[@]}
  x=${fields[n - 3]} y=$((fields[n - 2] + menu_bar)) colour=${fields[n - 1]}
  seen=$(convert "$workdir/reference.png" -format "%[hex:u.p{$x,$y}]" info:)
  [ "$seen" = "$colour" ] ||
    { echo "FAIL maximised, ${fields[*]:0:n-3} at $x,$y is $seen, not $colour"; exit 1; }
done

# The comparison sees what the cover leaves: under the red window every pixel of the
# client area differs but those of the red start fields.
cover || { echo "FAIL maximised: the red cover never showed"; exit 1; }
covered=$(differing "$ref_left" "$ref_top" "$ref_width" "$ref_height")
uncover
[ "$covered" -gt $((ref_width * ref_height * 9 / 10)) ] ||
  { echo "FAIL under the red cover only $covered pixels differ from the maximised window's"; exit 1; }

failures=0
fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}

# Checks that the window is maximised in DIRECTIONS at its size, that the window manager
# configured it on the way there (seen by the watch the caller started into
# $workdir/step-events), then that its client area, after a cover, shows what the
# maximised window shows there, while the window manager configures it no more.
# Restored, the window stands where the window manager puts it back: in each direction
# it had maximised where the window stood when last restored, in the other where it
# stood before the step (BEFORE: its left and top then, and the directions it was
# maximised in).
#   check_state STEP DIRECTIONS BEFORE_LEFT BEFORE_TOP BEFORE_DIRECTIONS
check_state() {
  local step=$1 want=$2 left=$3 top=$4 size now area differ configured
  for _ in $(seq 60); do [ "$(directions)" = "$want" ] && break; sleep 0.05; done
  [ "$(directions)" = "$want" ] || { fail "$step: the window is maximised $(directions), not $want"; return; }
  if [ "$want" = none ]; then
    case $5 in horz | both) left=$normal_left ;; esac
    case $5 in vert | both) top=$normal_top ;; esac
    settles_at "$left $top $width $height" "$step" >"$workdir/settled" ||
      { fail "$(cat "$workdir/settled")"; return; }
  else
    size=$(expected_size "$want")
    # shellcheck disable=SC2086 # two numbers
    settles_at $size "$step" >"$workdir/settled" || { fail "$(cat "$workdir/settled")"; return; }
  fi
  configured=$(unwatch "$workdir/step-events")
  [ "$configured" -gt 0 ] || { fail "$step: the watch saw the window manager configure nothing"; return; }
  xdotool mousemove 0 0
  # From here on the window and the window manager are at rest: a window that went on
  # asking for a size it has, or for one it cannot have, is answered with ConfigureNotify.
  watch "$workdir/rest-events" || { fail "$step: $(unwatch "$workdir/rest-events")"; return; }
  cover || { unwatch "$workdir/rest-events" >/dev/null; fail "$step: the red cover never showed"; return; }
  uncover
  read -r -a area < <(client_geometry)
  for _ in $(seq 20); do
    sleep 0.05
    differ=$(differing "${area[@]}")
    [ "$differ" = 0 ] && break
  done
  # A size the window asks for comes a moment after the window manager's: one asked
  # wrongly shows here, if not already in the picture.
  now=$(client_geometry)
  configured=$(unwatch "$workdir/rest-events")
  if [ "$differ" != 0 ]; then
    cp "$workdir/screen.png" "${TMPDIR:-/tmp}/window_states_failed.png"
    fail "$step: $differ pixels of the client area (${area[*]}) differ from the maximised window's" \
      "(screen left in ${TMPDIR:-/tmp}/window_states_failed.png)"
  elif [ "${now% }" != "${area[*]}" ]; then
    fail "$step: the window went on from ${area[*]} to $now"
  elif [ "$configured" != 0 ]; then
    fail "$step: at ${area[*]}, the window manager configured the window $configured more times"
  elif [ "$want" = none ]; then
    normal_left=$left normal_top=$top
  fi
}

wm_state() { wmctrl -i -r "$main" -b "$1"; }
# The window manager gives the window another WIDTH or HEIGHT (-1: as it is), as a pager
# or a drag of the frame's right or bottom edge does: the frame's top left stays put.
wm_resize() {
  local fl ft geometry
  read -r fl _ ft _ < <(frame)
  read -r -a geometry < <(client_geometry)
  wmctrl -i -r "$main" -e "1,$((geometry[0] - fl)),$((geometry[1] - ft)),$1,$2"
}
# The window manager gives the window a place and a size, as a pager does: the frame's
# LEFT TOP and the client's WIDTH HEIGHT.
wm_place() { wmctrl -i -r "$main" -e "1,$1,$2,$3,$4"; }
# The window manager gives the window COUNT widths one after the other, each once the
# window has refused the last.
wm_resize_in_a_row() {
  for i in $(seq "$1"); do
    wm_resize $((760 + 5 * i)) -1
    for _ in $(seq 50); do
      [ "$(client_geometry | cut -d' ' -f3)" = "$width" ] && break
      sleep 0.02
    done
  done
}
# Openbox resizes a window when Alt and the right mouse button drag anywhere on it; from
# the middle of its right part, only the right edge follows, PIXELS to the right (left,
# when negative), and a maximised window keeps only its height maximised. The window
# manager sets the size of the mouse's place again after the window's request. The game
# sees Alt pressed and released alone, which opens its first menu; two Escapes close it.
#   alt_drag_right_edge PIXELS
alt_drag_right_edge() {
  local geometry x y
  read -r -a geometry < <(client_geometry)
  x=$((geometry[0] + geometry[2] - 30)) y=$((geometry[1] + geometry[3] / 2))
  xdotool mousemove "$x" "$y" keydown alt mousedown 3 sleep 0.1 mousemove $((x + $1 / 10)) "$y" \
    sleep 0.1 mousemove $((x + $1)) "$y" sleep 0.1 mouseup 3 keyup alt
  sleep 0.2
  xdotool key Escape key Escape
}
# Each step: what is done, and the directions the window is maximised in after it, in
# three orders through the states, then by the title bar's maximise button and by the
# window manager's resizing.
#   step                                             directions after it
steps=(
  "wm_state remove,maximized_vert,maximized_horz     none"
  "wm_state add,maximized_vert                       vert"
  "wm_state add,maximized_horz                       both"
  "wm_state remove,maximized_horz                    vert"
  "wm_state remove,maximized_vert                    none"
  "wm_state add,maximized_horz                       horz"
  "wm_state add,maximized_vert                       both"
  "wm_state remove,maximized_vert                    horz"
  "wm_state remove,maximized_horz                    none"
  "wm_place 100 60 900 650                           none"
  "click_maximise_button 2                           vert"
  "wm_resize 800 -1                                  vert"
  "wm_resize_in_a_row 25                             vert"
  "click_maximise_button 2                           none"
  "click_maximise_button 3                           horz"
  "wm_resize -1 620                                  horz"
  "click_maximise_button 3                           none"
  "click_maximise_button 1                           both"
  "alt_drag_right_edge -200                          vert"
  "click_maximise_button 2                           none"
  "alt_drag_right_edge 150                           none"
)
normal_left=$left normal_top=$top
for step in "${steps[@]}"; do
  read -r -a fields <<<"$step"
  n=${#fields[@]}
  read -r -a before < <(client_geometry)
  before_directions=$(directions)
  watch "$workdir/step-events" || { echo "FAIL $(unwatch "$workdir/step-events")"; exit 1; }
  "${fields[@]:0:n-1}"
  check_state "${fields[*]:0:n-1}" "${fields[n - 1]}" "${before[0]}" "${before[1]}" "$before_directions"
done

kill -0 "$game_pid" 2>/dev/null || fail "the game ended"
if [ "$failures" -gt 0 ]; then
  echo "$failures of ${#steps[@]} steps failed"
  exit 1
fi
echo "window states passed: ${#steps[@]} steps through every maximised direction, each drawn whole"
