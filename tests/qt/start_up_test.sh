#!/usr/bin/env bash
# How the game starts, before any window: every display it cannot have ends the start in
# one German line on the error output and status 1, with nothing of Qt's or the system's
# English and no abort: no display named at all, an X display nobody serves or that turns
# the game away, a platform that does not exist or does not start. The game accepts Qt's
# standard command-line options, which may name the display or the platform themselves,
# and ignores any other argument. An X display that goes away during the game ends it with
# a German line and status 1 too. Every run is under `timeout`: a game that came up is
# still waiting at its greeting box when the time is over (status 124), one refused ends
# by itself long before.
#   start_up_test.sh GAME_BINARY PLATFORM_PLUGIN_FOLDER
# PLATFORM_PLUGIN_FOLDER holds the test's own platform plugin (failing_platform.cpp), which
# Qt finds as "gelassenix-versagt", and from QT_PLUGIN_PATH as "xcb" too, and which gives
# no platform.
# The German quotation marks „ “ of the game's lines are meant.
# shellcheck disable=SC1111
set -uo pipefail
game=${1:?usage: start_up_test.sh GAME_BINARY PLATFORM_PLUGIN_FOLDER}
plugins=${2:?usage: start_up_test.sh GAME_BINARY PLATFORM_PLUGIN_FOLDER}
# A start that aborts after all leaves no core file behind.
ulimit -c 0

workdir=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$workdir"
}
trap cleanup EXIT
chmod 700 "$workdir"

for tool in Xvfb xdotool xprop; do
  command -v "$tool" >/dev/null || { echo "FAIL the test needs $tool"; exit 1; }
done

no_display='gelassenix: Keine grafische Anzeige gefunden (DISPLAY ist nicht gesetzt); bitte das Spiel in einer Desktop-Sitzung starten.'
silent() { echo "gelassenix: Die grafische Anzeige „$1“ antwortet nicht; bitte das Spiel in einer Desktop-Sitzung starten."; }
unknown() { echo "gelassenix: Die Plattform „$1“ für die grafische Anzeige gibt es nicht; bitte das Spiel in einer Desktop-Sitzung starten."; }
failing() { echo "gelassenix: Die Plattform „$1“ für die grafische Anzeige lässt sich nicht starten; bitte das Spiel in einer Desktop-Sitzung starten."; }
lost() { echo "gelassenix: Die Verbindung zur grafischen Anzeige „$1“ ist abgebrochen; das Spiel ist beendet."; }

failures=0
# Reports a failure with the game's error output, from $workdir/err or ERR_FILE.
#   fail MESSAGE [ERR_FILE]
fail() {
  echo "FAIL $1"
  sed 's/^/  stderr: /' "${2:-$workdir/err}"
  failures=$((failures + 1))
}

# Runs the game for at most SECONDS with no display, platform or X cookie of the test's
# own environment, with the variables VAR=VALUE given, or with every display variable set
# empty when the first argument is "empty". Sets `status`; the output and the status are
# in out, err and status of the private folder `at`, by default $workdir.
#   [at=FOLDER] start [empty] SECONDS [VAR=VALUE...] [ARG...]
start() {
  local folder=${at:-$workdir}
  local environment=(-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE
    -u QT_PLUGIN_PATH -u QT_QPA_PLATFORM_PLUGIN_PATH XAUTHORITY="$folder/no-cookies")
  if [[ $1 == empty ]]; then
    environment+=(DISPLAY= WAYLAND_DISPLAY= QT_QPA_PLATFORM=)
    shift
  fi
  local seconds=$1
  shift
  while [[ ${1:-} =~ ^[A-Z_]+= ]]; do
    environment+=("$1")
    shift
  done
  # The subshell keeps the shell's note of a killed or aborted game out of the log.
  (
    env "${environment[@]}" XDG_RUNTIME_DIR="$folder" \
      timeout -k 5 "$seconds" "$game" "$@" >"$folder/out" 2>"$folder/err"
    echo $? >"$folder/status"
  ) 2>/dev/null
  status=$(<"$folder/status")
}

# The game was refused: status 1, nothing on stdout, and on stderr the line LINE alone.
#   refused CASE LINE
refused() {
  if [[ $status -ne 1 || -s $workdir/out || "$(cat "$workdir/err")" != "$2" ]]; then
    fail "$1: status $status, expected 1 and only the line: $2"
  fi
}

# Sets `number` to an X display nobody serves: no socket for it, in the file system or
# the abstract namespace, and no TCP port, which libxcb tries last.
unserved_display() {
  local n port
  for n in $(seq 97 160); do
    port=$(printf '%04X' $((6000 + n)))
    [ -e "/tmp/.X11-unix/X$n" ] && continue
    grep -q "/tmp/.X11-unix/X$n\$" /proc/net/unix && continue
    grep -q ":$port " /proc/net/tcp /proc/net/tcp6 2>/dev/null && continue
    number=":$n"
    return 0
  done
  return 1
}

# Starts an Xvfb with ARGS on a free display and sets `number` and `server_pid`. It waits
# only for Xvfb to report its number, which it does once clients may connect: a server
# that turns clients away could not be seen to answer.
#   start_server NAME ARG...
start_server() {
  local name=$1
  shift
  : >"$workdir/$name.number"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -nolisten unix "$@" \
    3>"$workdir/$name.number" >"$workdir/$name.log" 2>&1 &
  server_pid=$!
  pids+=("$server_pid")
  for _ in $(seq 400); do
    [ -s "$workdir/$name.number" ] && break
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.05
  done
  number=$(tr -d '[:space:]' <"$workdir/$name.number")
  [ -n "$number" ] || { sed "s/^/  $name: /" "$workdir/$name.log"; return 1; }
  number=":$number"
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
  refused "without a display ($variant)" "$no_display"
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
  if [[ $status -ne 124 ]] || grep -qE 'gelassenix:|invalid style' "$workdir/err"; then
    fail "Qt options ($variant): status $status, expected the game still running (124)"
  fi
done

unserved_display || { echo "FAIL no free X display number from :97 to :160"; exit 1; }
unserved=$number
# An X server that lets in only clients with its cookie, which the game's environment
# lacks (XAUTHORITY names no file): it answers every connection with a refusal.
printf '\xff\xff\x00\x00\x00\x00\x00\x12MIT-MAGIC-COOKIE-1\x00\x10gelassenix-kekse' >"$workdir/cookie"
start_server refusing -auth "$workdir/cookie" || { echo "FAIL the refusing Xvfb did not start"; exit 1; }
refusing=$number
# And one that lets every client in.
# shellcheck source-path=SCRIPTDIR source=private_display.sh
. "$(dirname "$0")/private_display.sh"
start_private_display || { echo "FAIL Xvfb did not start"; exit 1; }
answering=$DISPLAY
unset DISPLAY

# A display or platform that is named but cannot be had: the one German line naming it,
# in place of what Qt and libxcb write and of Qt's abort. Qt tries Wayland first where
# WAYLAND_DISPLAY is set, and every plugin of a list in turn, before it gives up.
#   case                   | environment                        | arguments                   | line
#   unserved DISPLAY       | DISPLAY=:97 (nobody serves it)     |                             | antwortet nicht
#   unserved -display      |                                    | -display :97                | antwortet nicht
#   unserved --display     |                                    | --display :97               | antwortet nicht
#   refusing DISPLAY       | DISPLAY of the refusing server     |                             | antwortet nicht
#   refusing -display      |                                    | -display (refusing server)  | antwortet nicht
#   Wayland first, unserved| DISPLAY=:97, WAYLAND_DISPLAY set   |                             | antwortet nicht
#   Wayland first, refusing| refusing DISPLAY, WAYLAND_DISPLAY  |                             | antwortet nicht
#   a list ending in X     | DISPLAY=:97, QT_QPA_PLATFORM=nosuch;xcb |                        | antwortet nicht
#   X without a display    | QT_QPA_PLATFORM=xcb                |                             | keine Anzeige
#   -platform nosuch       | DISPLAY=:97                        | -platform nosuch            | gibt es nicht
#   over QT_QPA_PLATFORM   | QT_QPA_PLATFORM=offscreen          | -platform nosuch            | gibt es nicht
#   QT_QPA_PLATFORM=nosuch |                                    |                             | gibt es nicht
#   a plugin that fails    | QT_PLUGIN_PATH (the test's plugin) | -platform gelassenix-versagt| lässt sich nicht starten
#   X answers, xcb fails   | DISPLAY answers, QT_PLUGIN_PATH    |                             | lässt sich nicht starten
#   its folder named       | QT_QPA_PLATFORM_PLUGIN_PATH, QT_QPA_PLATFORM=gelassenix-versagt | | lässt sich nicht starten
for variant in unserved-variable unserved-option unserved-double-dash refusing-variable \
  refusing-option wayland-unserved wayland-refusing list-ending-in-x x-without-display \
  platform-option platform-over-variable platform-variable failing-plugin failing-xcb \
  failing-plugin-folder; do
  case $variant in
    unserved-variable) start 20 DISPLAY="$unserved"; want=$(silent "$unserved") ;;
    unserved-option) start 20 -display "$unserved"; want=$(silent "$unserved") ;;
    unserved-double-dash) start 20 --display "$unserved"; want=$(silent "$unserved") ;;
    refusing-variable) start 20 DISPLAY="$refusing"; want=$(silent "$refusing") ;;
    refusing-option) start 20 -display "$refusing"; want=$(silent "$refusing") ;;
    wayland-unserved)
      start 20 DISPLAY="$unserved" WAYLAND_DISPLAY=wayland-gibt-es-nicht
      want=$(silent "$unserved")
      ;;
    wayland-refusing)
      start 20 DISPLAY="$refusing" WAYLAND_DISPLAY=wayland-gibt-es-nicht
      want=$(silent "$refusing")
      ;;
    list-ending-in-x)
      start 20 DISPLAY="$unserved" 'QT_QPA_PLATFORM=nosuch;xcb'
      want=$(silent "$unserved")
      ;;
    x-without-display) start 20 QT_QPA_PLATFORM=xcb; want=$no_display ;;
    platform-option) start 20 DISPLAY="$unserved" -platform nosuch; want=$(unknown nosuch) ;;
    platform-over-variable)
      start 20 QT_QPA_PLATFORM=offscreen -platform nosuch
      want=$(unknown nosuch)
      ;;
    platform-variable) start 20 QT_QPA_PLATFORM=nosuch; want=$(unknown nosuch) ;;
    failing-plugin)
      start 20 QT_PLUGIN_PATH="$(dirname "$plugins")" -platform gelassenix-versagt
      want=$(failing gelassenix-versagt)
      ;;
    failing-xcb)
      start 20 DISPLAY="$answering" QT_PLUGIN_PATH="$(dirname "$plugins")"
      want=$(failing xcb)
      ;;
    failing-plugin-folder)
      start 20 QT_QPA_PLATFORM_PLUGIN_PATH="$plugins" QT_QPA_PLATFORM=gelassenix-versagt
      want=$(failing gelassenix-versagt)
      ;;
  esac
  refused "$variant" "$want"
done

# Where Qt has another platform to take, a display that cannot be had stops nothing, and
# what Qt says reaches the error output as ever, while it starts and later: here its notes
# on a style and a style sheet that do not exist, the first given while the application
# is made, the second once the window is shown. The three run side by side, each in a
# folder of its own.
#   case                | environment                                     | arguments
#   a platform named    | DISPLAY=:97, QT_QPA_PLATFORM=offscreen          |
#   X after another     | DISPLAY=:97, QT_QPA_PLATFORM=offscreen;xcb      |
#   X before another    | refusing DISPLAY, QT_QPA_PLATFORM=xcb;offscreen | -style, -stylesheet
runs=()
for variant in named x-after x-before; do
  mkdir -m 700 "$workdir/$variant"
  (
    at=$workdir/$variant
    case $variant in
      named) start 3 DISPLAY="$unserved" QT_QPA_PLATFORM=offscreen ;;
      x-after) start 3 DISPLAY="$unserved" 'QT_QPA_PLATFORM=offscreen;xcb' ;;
      x-before)
        start 3 DISPLAY="$refusing" 'QT_QPA_PLATFORM=xcb;offscreen' -style kein-stil \
          -stylesheet "$at/kein-stil.qss"
        ;;
    esac
  ) &
  runs+=($!)
done
wait "${runs[@]}"
for variant in named x-after x-before; do
  status=$(<"$workdir/$variant/status")
  err=$workdir/$variant/err
  if [[ $status -ne 124 ]] || grep -q 'gelassenix:' "$err" ||
    { [[ $variant == x-before ]] && ! { grep -q "'kein-stil'" "$err" && grep -q 'kein-stil.qss' "$err"; }; }; then
    fail "another platform to take ($variant): status $status, expected the game still running (124)" "$err"
  fi
done

# On a real X display named by -display alone, DISPLAY unset, the game's greeting box
# comes up.
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE XDG_RUNTIME_DIR="$workdir" \
  timeout -k 5 60 "$game" -display "$answering" >"$workdir/greeting.out" 2>"$workdir/greeting.err" &
greeted=$!
pids+=("$greeted")
if ! DISPLAY=$answering timeout 30 xdotool search --sync --onlyvisible --name '^Herzlich Willkommen$' \
  >/dev/null 2>&1; then
  fail "-display $answering: no greeting box within 30 s" "$workdir/greeting.err"
fi
kill "$greeted" 2>/dev/null

# An X display that goes away under the game ends it with status 1 and the German line
# last, in place of Qt's English.
if ! start_server vanishing; then
  echo "FAIL the Xvfb to go away did not start"
  failures=$((failures + 1))
else
  vanishing=$number
  (
    env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE DISPLAY="$vanishing" \
      XDG_RUNTIME_DIR="$workdir" timeout -k 5 60 "$game" >"$workdir/out" 2>"$workdir/err"
    echo $? >"$workdir/status"
  ) 2>/dev/null &
  game_run=$!
  pids+=("$game_run")
  if ! DISPLAY=$vanishing timeout 30 xdotool search --sync --onlyvisible --name '^Herzlich Willkommen$' \
    >/dev/null 2>&1; then
    fail "the display to go away: no greeting box within 30 s"
  else
    kill "$server_pid"
    wait "$game_run"
    status=$(<"$workdir/status")
    if [[ $status -ne 1 || "$(tail -n 1 "$workdir/err")" != "$(lost "$vanishing")" ]] ||
      [[ $(grep -c 'gelassenix:' "$workdir/err") -ne 1 ]]; then
      fail "the display gone during the game: status $status, expected 1 and last: $(lost "$vanishing")"
    fi
  fi
fi

((failures == 0)) || exit 1
echo "start-up passed: one German line and status 1 without a display, for an X display" \
  "nobody serves or that refuses the game, for a platform that does not exist or does not" \
  "start, and when the display goes away; Qt's options -platform, --platform, -style," \
  "-reverse, -qwindowgeometry, -qwindowtitle and -display taken, a stray argument ignored"
