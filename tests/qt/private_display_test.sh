#!/usr/bin/env bash
# The private display of the window tests (private_display.sh) waits for an Xvfb or an
# openbox that is slow on its first start, as under a full CTest run, instead of giving
# up on it at once. Each case puts a stand-in on PATH that makes the real program slow the
# first time it runs and then runs it: a first try given up shows as a second start. An
# Xvfb or openbox that never comes up is given up after three tries, each shown with its
# log.
#   private_display_test.sh
set -euo pipefail

for tool in Xvfb openbox xprop; do
  command -v "$tool" >/dev/null || { echo "FAIL the test needs $tool"; exit 1; }
done
real_xvfb=$(command -v Xvfb)
real_openbox=$(command -v openbox)
real_xprop=$(command -v xprop)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}

# Writes a stand-in for a program into BIN: it notes each start in BIN/NAME.starts, then
# runs BODY (shell code that sees the real program as $real and its arguments as "$@").
#   stand_in BIN NAME REAL BODY
stand_in() {
  local bin=$1 name=$2 real=$3 body=$4
  cat >"$bin/$name" <<EOF
#!/usr/bin/env bash
real='$real'
echo started >>'$bin/$name.starts'
$body
EOF
  chmod +x "$bin/$name"
}

# The first start waits a second before it becomes the real program; later ones become
# it at once.
# shellcheck disable=SC2016 # $real and "$@" belong to the stand-in
slow_once() {
  printf '%s\n' "if [ ! -e '$1/$2.slowed' ]; then : >'$1/$2.slowed'; sleep 1; fi" 'exec "$real" "$@"'
}

starts() {
  if [ -e "$1/$2.starts" ]; then wc -l <"$1/$2.starts"; else echo 0; fi
}

# Runs STEPS (start_private_display, then start_window_manager when asked) in a subshell
# with the stand-ins of BIN first on PATH; leaves their status in DIR/status and their
# messages in DIR/err.
#   run_steps DIR BIN STEPS...
run_steps() {
  local dir=$1 bin=$2
  shift 2
  (
    workdir=$dir
    pids=()
    cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; }
    trap cleanup EXIT
    PATH=$bin:$PATH
    # shellcheck source-path=SCRIPTDIR source=private_display.sh
    . "$(dirname "$0")/private_display.sh"
    status=0
    for step in "$@"; do
      "$step" || { status=$?; break; }
    done
    # The display must answer a client that is no stand-in, and the manager, once
    # started, hold it.
    if [ "$status" -eq 0 ] && ! "$real_xprop" -root _NET_SUPPORTED >/dev/null 2>&1; then
      status=9
    elif [ "$status" -eq 0 ] && [[ " $* " == *" start_window_manager "* ]] &&
      ! "$real_xprop" -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
      status=10
    fi
    echo "$status" >"$dir/status"
  ) 2>"$dir/err" || true
}

# A case in which the stand-in named SLOW is slow once: one start of it, no try given up.
#   slow_case CASE SLOW STEPS...
slow_case() {
  local case=$1 slow=$2
  shift 2
  local dir=$scratch/$case before=$failures
  mkdir -p "$dir/bin"
  case $slow in
    Xvfb) stand_in "$dir/bin" Xvfb "$real_xvfb" "$(slow_once "$dir/bin" Xvfb)" ;;
    openbox) stand_in "$dir/bin" openbox "$real_openbox" "$(slow_once "$dir/bin" openbox)" ;;
    xprop)
      # The server is up, but refuses a client for its first twenty asks, about a second.
      stand_in "$dir/bin" xprop "$real_xprop" \
        "if [ \"\$(wc -l <'$dir/bin/xprop.starts')\" -le 20 ]; then exit 1; fi; exec \"\$real\" \"\$@\""
      # shellcheck disable=SC2016 # $real and "$@" belong to the stand-in
      stand_in "$dir/bin" Xvfb "$real_xvfb" 'exec "$real" "$@"'
      ;;
  esac
  run_steps "$dir" "$dir/bin" "$@"
  local status
  status=$(cat "$dir/status" 2>/dev/null || echo none)
  local first=$slow
  [ "$slow" = xprop ] && first=Xvfb
  if [ "$status" != 0 ]; then
    fail "$case: status $status, expected 0"
  elif [ "$(starts "$dir/bin" "$first")" -ne 1 ]; then
    fail "$case: $first started $(starts "$dir/bin" "$first") times: the first try was given up"
  elif [ "$slow" = xprop ] && [ "$(starts "$dir/bin" xprop)" -le 20 ]; then
    fail "$case: the display was not asked until it answered"
  fi
  if [ "$failures" -gt "$before" ]; then sed "s/^/  $case: /" "$dir/err"; fi
}

slow_case xvfb-slow-to-report Xvfb start_private_display
slow_case xvfb-slow-to-answer xprop start_private_display
slow_case openbox-slow-to-take-the-screen openbox start_private_display start_window_manager

# A program that ends at once: three tries, each given up with its log as soon as it has
# ended (the wait for a live one is 20 s a try), then failure.
#   never_case CASE NAME TRY_MESSAGE STEPS...
never_case() {
  local case=$1 name=$2 message=$3
  shift 3
  local dir=$scratch/$case before=$failures log
  log=$(tr '[:upper:]' '[:lower:]' <<<"$name")
  mkdir -p "$dir/bin"
  stand_in "$dir/bin" "$name" /bin/false 'echo "nothing here" >&2; exit 1'
  local began=$SECONDS
  run_steps "$dir" "$dir/bin" "$@"
  local took=$((SECONDS - began)) status
  status=$(cat "$dir/status" 2>/dev/null || echo none)
  if [ "$took" -gt 10 ]; then
    fail "$case: $took s to give up on a $name that had ended"
  elif [ "$status" != 1 ]; then
    fail "$case: status $status, expected 1"
  elif [ "$(starts "$dir/bin" "$name")" -ne 3 ]; then
    fail "$case: $name started $(starts "$dir/bin" "$name") times, expected 3"
  else
    for try in 1 2 3; do
      grep -q "^$name try $try$message" "$dir/err" || fail "$case: try $try not shown"
    done
    [ "$(grep -c "^  $log: nothing here\$" "$dir/err")" -eq 3 ] ||
      fail "$case: the log not shown with each try"
  fi
  if [ "$failures" -gt "$before" ]; then sed "s/^/  $case: /" "$dir/err"; fi
}

never_case xvfb-never Xvfb ": no display that answers" start_private_display
never_case openbox-never openbox " did not start" start_private_display start_window_manager

((failures == 0)) || exit 1
echo "private display passed: a slow first Xvfb, a display slow to answer and a slow first" \
  "openbox waited for; an Xvfb and an openbox that never come up given up after three tries"
