#!/usr/bin/env bash
# How the game starts, before any window: without a display it prints one German line
# and ends with status 1; it accepts Qt's standard command-line options, which may name
# the display or the platform themselves, and ignores any other argument. Every run is
# under `timeout`: a game that came up is still waiting at its greeting box when the
# time is over (status 124), one refused ends by itself long before.
#   start_up_test.sh GAME_BINARY
set -uo pipefail
game=${1:?usage: start_up_test.sh GAME_BINARY}
# Qt aborts on a platform it cannot load; no core file is wanted from that.
ulimit -c 0

workdir=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$workdir"
}
trap cleanup EXIT
chmod 700 "$workdir"

line='gelassenix: Keine grafische Anzeige gefunden (DISPLAY ist nicht gesetzt); bitte das Spiel in einer Desktop-Sitzung starten.'
failures=0
fail() {
  echo "FAIL $1"
  sed 's/^/  stderr: /' "$workdir/err"
  failures=$((failures + 1))
}

# Runs the game with no display in its environment, or with empty variables when the
# first argument is "empty", for at most SECONDS. Sets `status`; the output is in
# $workdir/out and $workdir/err.
#   start [empty] SECONDS ARG...
start() {
  local environment=(-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
  if [[ $1 == empty ]]; then
    environment=(DISPLAY= WAYLAND_DISPLAY= QT_QPA_PLATFORM=)
    shift
  fi
  local seconds=$1
  shift
  # The subshell keeps the shell's note of a killed or aborted game out of the log.
  (
    env "${environment[@]}" XDG_RUNTIME_DIR="$workdir" \
      timeout -k 5 "$seconds" "$game" "$@" >"$workdir/out" 2>"$workdir/err"
    echo $? >"$workdir/status"
  ) 2>/dev/null
  status=$(<"$workdir/status")
}

# Without a display: exactly the one line on stderr, nothing on stdout, status 1. An
# argument that is no Qt option changes nothing.
#   case               | environment           | arguments
#   no display at all  | variables unset       | none
#   empty variables    | DISPLAY= ... set ""   | none
#   a stray argument   | variables unset       | --gibt-es-nicht wert
for variant in unset empty stray; do
  case $variant in
    unset) start 20 ;;
    empty) start empty 20 ;;
    stray) start 20 --gibt-es-nicht wert ;;
  esac
  if [[ $status -ne 1 || -s $workdir/out || "$(cat "$workdir/err")" != "$line" ]]; then
    fail "without a display ($variant): status $status, expected 1 and the one German line"
  fi
done

# Qt's options name the platform or the display themselves: the game then starts with
# no display in its environment, and takes the other Qt options and stray arguments in
# its stride. It is still running when `timeout` ends it (124).
#   -platform offscreen   | the plain option
#   --platform offscreen  | Qt's double-dash spelling, with -style, -reverse,
#                         | -qwindowgeometry, -qwindowtitle and a stray argument
for variant in single double; do
  case $variant in
    single) start 3 -platform offscreen ;;
    double)
      start 3 --platform offscreen -style Fusion -reverse -qwindowgeometry 698x560+20+20 \
        -qwindowtitle Titel --gibt-es-nicht wert
      ;;
  esac
  if [[ $status -ne 124 ]] || grep -qE 'Keine grafische Anzeige|invalid style' "$workdir/err"; then
    fail "Qt options ($variant): status $status, expected the game still running (124)"
  fi
done

# The options reach Qt, which answers for what they name: a platform that does not
# exist, and an X display nobody serves, end the start with Qt's own message naming
# them, not with the game's line.
#   -platform gibt-es-nicht | Qt: Could not find the Qt platform plugin "gibt-es-nicht"
#   -display :9876          | Qt: could not connect to display :9876
for variant in platform display; do
  case $variant in
    platform)
      start 20 -platform gibt-es-nicht
      want='"gibt-es-nicht"'
      ;;
    display)
      start 20 -display :9876
      want='display :9876'
      ;;
  esac
  if [[ $status -eq 0 || $status -eq 1 || $status -eq 124 ]] || ! grep -qF "$want" "$workdir/err" ||
    grep -q 'Keine grafische Anzeige' "$workdir/err"; then
    fail "-$variant naming nothing: status $status, expected Qt's message with $want"
  fi
done

# On a real X display named by -display alone, DISPLAY unset, the game's greeting box
# comes up.
# shellcheck source-path=SCRIPTDIR source=private_display.sh
. "$(dirname "$0")/private_display.sh"
if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null || ! command -v xprop >/dev/null; then
  echo "FAIL the test needs Xvfb, xdotool and xprop"
  failures=$((failures + 1))
elif ! start_private_display; then
  echo "FAIL Xvfb did not start"
  failures=$((failures + 1))
else
  display=$DISPLAY
  unset DISPLAY
  env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$workdir" \
    timeout -k 5 60 "$game" -display "$display" >"$workdir/out" 2>"$workdir/err" &
  pids+=($!)
  if ! DISPLAY=$display timeout 30 xdotool search --sync --onlyvisible --name '^Herzlich Willkommen$' \
    >/dev/null 2>&1; then
    fail "-display $display: no greeting box within 30 s"
  fi
fi

((failures == 0)) || exit 1
echo "start-up passed: the German line and status 1 without a display; Qt's options" \
  "-platform, --platform, -style, -reverse, -qwindowgeometry, -qwindowtitle and -display" \
  "taken, a stray argument ignored"
