#!/usr/bin/env bash
# Starts the real game under a private Xvfb with the openbox window manager, answers both
# greeting boxes with the keyboard, and checks that the main window is mapped with its
# menu bar, keeps its size when its frame is dragged, and that its title bar's maximise
# button shows the counters beyond the form's right edge and restores the form's size.
# Then pastes as X gives them: the X selection by the middle button and Ctrl+Shift+Insert,
# and a clipboard nobody holds by Ctrl+V, into the help panel and into the edit boxes.
# Leaves a screenshot of the window in the build folder for the README.
#   smoke_test.sh GAME_BINARY SCREENSHOT_PNG
set -euo pipefail

game=${1:?usage: smoke_test.sh GAME_BINARY SCREENSHOT_PNG}
shot=${2:?usage: smoke_test.sh GAME_BINARY SCREENSHOT_PNG}
for tool in Xvfb openbox xdotool xwininfo xprop import convert xclip; do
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
maximised="$width x $height"

# Pastes. Each selection (PRIMARY, the X selection; CLIPBOARD) is held by an xclip that
# offers one type alone, or by nobody: what X gives when no program holds it, which the
# game reads as data of no type at all.
read -r left top width height <<<"$normal"
declare -A holder=()
release() {
  [ -n "${holder[$1]:-}" ] || return 0
  kill "${holder[$1]}" 2>/dev/null || true
  wait "${holder[$1]}" 2>/dev/null || true
  holder[$1]=
}
# holds SELECTION TYPE FILE: xclip offers FILE's bytes as TYPE, and nothing else.
holds() {
  release "$1"
  xclip -quiet -selection "$1" -t "$2" -i "$3" >/dev/null 2>&1 &
  holder[$1]=$!
  pids+=("$!")
  for _ in $(seq 500); do
    xclip -o -selection "$1" -t TARGETS 2>/dev/null | grep -qx "$2" && return 0
    sleep 0.02
  done
  echo "xclip did not take the $1 selection"
  return 1
}
# held_by_nobody SELECTION: taken by a program that then ends, as a closed editor leaves it.
held_by_nobody() {
  holds "$1" text/plain "$workdir/marker" || return 1
  release "$1"
  for _ in $(seq 500); do
    xclip -o -selection "$1" -t TARGETS >/dev/null 2>&1 || return 0
    sleep 0.02
  done
  echo "the $1 selection is still held"
  return 1
}
printf 'vorher' >"$workdir/marker"
printf 'Ben\nzweite Zeile' >"$workdir/text"
printf 'Cem' >"$workdir/other-text"
printf 'file:///home/anna/Brett.png\r\n' >"$workdir/files"
# A point of the client area, from the form's coordinates.
point() { echo "$((left + $1)) $((top + menu_bar + $2))"; }
# read_at X Y: sets `shown` to the text of the box or panel at the form's X Y, read by
# Ctrl+A and Ctrl+C. The clipboard holds the marker until the game has copied, so the
# click before it was done, and again after, so that a later Ctrl+V finds no copy of the
# text it is to keep. The pause before the click keeps it from counting as a double click
# with the one before, which would select a word. On a machine busy with other tests a
# click or a key can come to the game before it is ready for it; a read that copied
# nothing is tried twice more.
read_at() {
  local try
  for try in 1 2 3; do
    holds clipboard text/plain "$workdir/marker" || return 1
    sleep 0.45
    # shellcheck disable=SC2046
    xdotool mousemove $(point "$1" "$2") click 1 key --delay 40 ctrl+a ctrl+c
    for _ in $(seq 200); do
      if ! kill -0 "$game_pid" 2>/dev/null; then
        echo "the game ended"
        cat "$workdir/log"
        return 1
      fi
      shown=$(xclip -o -selection clipboard 2>/dev/null || true)
      [ "$shown" != vorher ] && { holds clipboard text/plain "$workdir/marker"; return; }
      sleep 0.02
    done
  done
  echo "nothing copied at $1,$2"
  return 1
}
# paste ROUTE HELD X Y WANT: with the selection the route reads (PRIMARY for the middle
# button, alone or with Shift, and for Ctrl+Shift+Insert; CLIPBOARD for Ctrl+V) held by
# HELD (nobody, image, files, text: "Ben" and a second line, or other: "Cem"), a paste by
# ROUTE at the form's X Y leaves the box or panel there showing WANT.
paste() {
  local route=$1 held=$2 selection=primary file
  [ "$route" = ctrl+v ] && selection=clipboard
  case $held in
    nobody) held_by_nobody "$selection" || return 1 ;;
    image) holds "$selection" image/png "$shot" || return 1 ;;
    files) holds "$selection" text/uri-list "$workdir/files" || return 1 ;;
    text | other)
      file=$workdir/text
      [ "$held" = other ] && file=$workdir/other-text
      holds "$selection" UTF8_STRING "$file" || return 1
      ;;
  esac
  if [ "$route" = middle ]; then
    # shellcheck disable=SC2046
    xdotool mousemove $(point "$3" "$4") click --delay 0 2
  elif [ "$route" = shift+middle ]; then
    # shellcheck disable=SC2046
    xdotool mousemove $(point "$3" "$4") keydown shift click --delay 0 2 keyup shift
  else
    xdotool key "$route"
  fi
  read_at "$3" "$4" || { echo "after $route with $held at $3,$4"; return 1; }
  [ "$shown" = "$5" ] && return 0
  echo "after $route with $held at $3,$4: \"${shown:0:80}\", expected \"${5:0:80}\""
  return 1
}

# The help panel ("Hinweise" -> "zum Spiel", which takes the focus) keeps its text. Keys
# that come before the menu's pop-up is up go to the window instead; on a busy machine
# that can take long, so a second try follows a first that opened nothing.
open_help() { xdotool key --delay 150 F10 Right Return; }
open_help
read_at 312 516 || { xdotool key Escape Escape; sleep 1; open_help; read_at 312 516; } || exit 1
help=$shown
[ -n "$help" ] || { echo "the help panel shows nothing"; exit 1; }
for held in nobody files text; do paste middle "$held" 312 516 "$help" || exit 1; done
paste ctrl+shift+Insert nobody 312 516 "$help" || exit 1
paste ctrl+v nobody 312 516 "$help" || exit 1
# shellcheck disable=SC2046
xdotool mousemove $(point 660 516) click 1

# The read-only die number takes no text.
paste middle text 625 223 0 || exit 1

# A name box ("Start", one player, Schwarz) takes text alone, its first line; the middle
# button puts it where it clicks, behind the name, also where Shift with it has selected
# the whole name (read_at leaves it selected).
xdotool key F10 Return Return
box=$(wait_for 'Spieleranzahl') || exit 1
xdotool windowfocus --sync "$box" key Return
gone 'Spieleranzahl' || exit 1
# shellcheck disable=SC2046
xdotool mousemove $(point 92 512) click 1 mousemove $(point 632 512) click 1 key Down
box=$(wait_for 'Spielernamen') || exit 1
xdotool windowfocus --sync "$box" key Return
gone 'Spielernamen' || exit 1
# shellcheck disable=SC2046
xdotool mousemove $(point 72 538) click 1 type Anna
for held in nobody files; do paste middle "$held" 72 538 Anna || exit 1; done
for held in nobody image; do paste ctrl+shift+Insert "$held" 72 538 Anna || exit 1; done
paste ctrl+v nobody 72 538 Anna || exit 1
paste middle text 72 538 AnnaBen || exit 1
paste shift+middle text 72 538 AnnaBenBen || exit 1
paste ctrl+shift+Insert other 72 538 Cem || exit 1

kill -0 "$game_pid" || { echo "game ended"; exit 1; }
echo "smoke test passed: window $(cut -d' ' -f3 <<<"$normal") x" \
  "$(cut -d' ' -f4 <<<"$normal") with a menu bar that opens, kept when dragged, maximised" \
  "$maximised with the counters, restored; pastes by the middle button, Ctrl+Shift+Insert" \
  "and Ctrl+V safe in the help panel, the die number and a name box; screenshot $shot"
