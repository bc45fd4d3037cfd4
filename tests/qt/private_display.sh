# shellcheck shell=bash
# Sourced by the window tests: a private Xvfb, and openbox on it, that are known to
# answer before the test goes on. The caller has `pids` (killed on exit) and a private
# `workdir`.
#
# Under a full CTest run the machine is busy and a server or window manager now and then
# fails to come up on the first try (once: openbox could not open a display whose number
# Xvfb had just reported). That is the test bench's trouble, not the game's, so each is
# started afresh a few times, and every failed try is shown with its log. The CTest test
# private-display (private_display_test.sh) makes each slow on its first start, and makes
# each never come up, through stand-ins on PATH.
: "${workdir:?the caller sets workdir}"

# Runs CHECK every 50 ms for up to 20 s, as long as the process PID lives. Succeeds as
# soon as CHECK does.
#   await PID CHECK...
await() {
  local pid=$1
  shift
  for _ in $(seq 400); do
    "$@" && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}

# Shows why a try failed, with the log of the process it started, and ends that process.
#   give_up PID LOG MESSAGE
give_up() {
  echo "$3" >&2
  sed "s/^/  $(basename "$2" .log): /" "$2" >&2
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

display_reported() { [ -s "$workdir/display" ]; }
display_answers() { xprop -root _NET_SUPPORTED >/dev/null 2>&1; }
manager_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# Starts Xvfb on a free display and exports DISPLAY once the server answers a client; its
# screen is 1024 x 768 unless the caller sets `screen_size` (WIDTHxHEIGHT).
# -noreset: the server would otherwise reset itself whenever its last client leaves,
# and a client connecting during that reset is turned away.
start_private_display() {
  local try number server
  for try in 1 2 3; do
    : >"$workdir/display"
    # Xvfb picks a free display number itself and tells it when it is ready. Clients
    # reach it through an abstract socket, so it leaves no /tmp/.X11-unix behind.
    Xvfb -displayfd 3 -screen 0 "${screen_size:-1024x768}x24" -nolisten tcp -nolisten unix -noreset \
      3>"$workdir/display" >"$workdir/xvfb.log" 2>&1 &
    server=$!
    pids+=("$server")
    await "$server" display_reported || true
    number=$(tr -d '[:space:]' <"$workdir/display")
    if [ -n "$number" ]; then
      export DISPLAY=":$number"
      await "$server" display_answers && return 0
    fi
    give_up "$server" "$workdir/xvfb.log" "Xvfb try $try: no display that answers${number:+ (:$number)}"
  done
  return 1
}

# Starts openbox on DISPLAY and waits until it has taken the screen.
# The window manager keeps whatever it writes in the scratch folder.
start_window_manager() {
  local try manager
  for try in 1 2 3; do
    HOME=$workdir XDG_CONFIG_HOME=$workdir/config XDG_CACHE_HOME=$workdir/cache \
      XDG_DATA_HOME=$workdir/data openbox --sm-disable >"$workdir/openbox.log" 2>&1 &
    manager=$!
    pids+=("$manager")
    await "$manager" manager_ready && return 0
    give_up "$manager" "$workdir/openbox.log" "openbox try $try did not start"
  done
  return 1
}
