#!/usr/bin/env bash
# Start-up cost of the game against bench/baseline, a bare Qt program doing the same
# outward work, on a private Xvfb. See bench/README.md for how to read the output.
#
# Usage: bench/startup.sh [GAME_BINARY]
#   GAME_BINARY        default $GELASSENIX_BIN, else build/gelassenix
#   ROUNDS=15          measured rounds (each runs both programs once)
#   WARMUP=1           unmeasured rounds first, so that neither program pays for cold
#                      page and font caches alone
#   IDLE_SECONDS=3     length of the idle CPU sample
#   BENCH_DISPLAY=77   first X display number tried for the private server
#   BENCH_TIMEOUT=20   seconds to wait for any one window before giving up
#   BENCH_BUILD_DIR    where the baseline is built (default build/bench-baseline)
#   BASELINE_BIN       use this yardstick instead of building one
# Exit status: 0 goals met, 1 a goal missed, 2 the measurement itself failed.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)

game=${1:-${GELASSENIX_BIN:-$root/build/gelassenix}}
rounds=${ROUNDS:-15}
warmup=${WARMUP:-1}
idle_seconds=${IDLE_SECONDS:-3}
first_display=${BENCH_DISPLAY:-77}
timeout_s=${BENCH_TIMEOUT:-20}
build_dir=${BENCH_BUILD_DIR:-$root/build/bench-baseline}
# Below this, memory is read: long enough for what the first box triggers to settle.
settle_s=0.3
goal_ratio=1.2
goal_idle_ticks=1

die() {
    echo "startup.sh: $*" >&2
    exit 2
}

for n in "$rounds" "$warmup" "$idle_seconds" "$first_display" "$timeout_s"; do
    [[ $n =~ ^[0-9]+$ ]] || die "not a whole number: '$n'"
done
((rounds > 0)) || die "ROUNDS must be at least 1"

[[ -e $game ]] || die "game binary not found: $game
  build it (cmake --build build), or pass its path as the first argument or in GELASSENIX_BIN"
[[ -f $game && -x $game ]] || die "not an executable file: $game"
game=$(cd "$(dirname "$game")" && pwd)/$(basename "$game")

for tool in Xvfb xdpyinfo xdotool cmake; do
    command -v "$tool" >/dev/null || die "$tool is not installed"
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/gelassenix-bench.XXXXXX")
xvfb_pid=
app_pid=
watch_pid=
watch_fd=

stop() {
    local pid=$1
    [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null || return 0
    kill -TERM "$pid" 2>/dev/null || true
    for _ in {1..50}; do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.02
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

cleanup() {
    stop "$app_pid"
    stop "$watch_pid"
    stop "$xvfb_pid"
    rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 2' INT TERM HUP

# The watcher is built with the baseline even when BASELINE_BIN is given.
if ! { cmake -S "$here/baseline" -B "$build_dir" && cmake --build "$build_dir"; } \
    >"$scratch/build.log" 2>&1; then
    cat "$scratch/build.log" >&2
    die "building bench/baseline failed"
fi
mapwatch=$build_dir/mapwatch
baseline=${BASELINE_BIN:-$build_dir/baseline}
[[ -x $baseline ]] || die "baseline binary not found: $baseline"

start_xvfb() {
    local n
    for ((n = first_display; n < first_display + 20; n++)); do
        [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
        Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$scratch/xvfb.log" 2>&1 &
        xvfb_pid=$!
        for _ in {1..100}; do
            if xdpyinfo -display ":$n" >/dev/null 2>&1; then
                display=:$n
                return 0
            fi
            kill -0 "$xvfb_pid" 2>/dev/null || break
            sleep 0.05
        done
        stop "$xvfb_pid"
        xvfb_pid=
    done
    cat "$scratch/xvfb.log" >&2 2>/dev/null || true
    die "could not start Xvfb on any display from :$first_display"
}

start_xvfb
export DISPLAY=$display QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$scratch/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR

# Watcher events, keyed "map I" / "unmap I", value "WINDOW MICROSECONDS".
declare -A seen

start_watch() {
    seen=()
    exec {watch_fd}< <(exec "$mapwatch" $((timeout_s * 4000)) "$@")
    watch_pid=$!
    local line
    read -r -t "$timeout_s" -u "$watch_fd" line || die "window watcher did not start"
    [[ $line == ready ]] || die "window watcher said '$line'"
}

stop_watch() {
    stop "$watch_pid"
    watch_pid=
    exec {watch_fd}<&-
}

launch() {
    "$1" >"$scratch/app.log" 2>&1 &
    app_pid=$!
}

# Waits for watcher event "$1" (e.g. "map 0"), described to the user as "$3"; the program
# dying or the timeout ends the wait with a clear message instead of hanging the run.
await() {
    local want=$1 what=$2 event=$3 kind index window stamp
    local deadline=$((SECONDS + timeout_s))
    while [[ -z ${seen[$want]:-} ]]; do
        if read -r -t 0.2 -u "$watch_fd" kind index window stamp; then
            seen["$kind $index"]="$window $stamp"
            continue
        fi
        if ! kill -0 "$app_pid" 2>/dev/null; then
            cat "$scratch/app.log" >&2
            die "$what: the program exited before $event"
        fi
        ((SECONDS < deadline)) || die "$what: not seen within ${timeout_s}s: $event"
    done
}

vm_hwm_kb() {
    local key value _
    while read -r key value _; do
        if [[ $key == VmHWM: ]]; then
            echo "$value"
            return 0
        fi
    done <"/proc/$1/status"
    return 1
}

# utime + stime of all threads, in clock ticks.
cpu_ticks() {
    local stat
    stat=$(<"/proc/$1/stat")
    local -a fields
    read -r -a fields <<<"${stat##*) }"
    echo $((fields[11] + fields[12]))
}

# One start of "$1": sets start_us (exec to first box mapped) and peak_kb.
measure_start() {
    local bin=$1 t0
    start_watch "Herzlich Willkommen"
    t0=${EPOCHREALTIME/[.,]/}
    launch "$bin"
    await "map 0" "$bin" "box 'Herzlich Willkommen' shown"
    local stamp=${seen["map 0"]#* }
    start_us=$((stamp - t0))
    sleep "$settle_s"
    kill -0 "$app_pid" 2>/dev/null || die "$bin exited while its first greeting box was open"
    peak_kb=$(vm_hwm_kb "$app_pid") || die "cannot read VmHWM of $bin"
    stop "$app_pid"
    app_pid=
    stop_watch
}

# Answers both greeting boxes, then sets idle_ticks: CPU used over idle_seconds.
measure_idle() {
    local bin=$1 before
    start_watch "Herzlich Willkommen" "Beginn"
    launch "$bin"
    await "map 0" "$bin" "box 'Herzlich Willkommen' shown"
    xdotool windowfocus "${seen["map 0"]%% *}" key Return
    await "unmap 0" "$bin" "box 'Herzlich Willkommen' closed by Return"
    await "map 1" "$bin" "box 'Beginn' shown"
    xdotool windowfocus "${seen["map 1"]%% *}" key Return
    await "unmap 1" "$bin" "box 'Beginn' closed by Return"
    # Let the close of the last box and the repaint behind it finish.
    sleep 0.5
    kill -0 "$app_pid" 2>/dev/null || die "$bin exited after its greeting boxes were answered"
    before=$(cpu_ticks "$app_pid")
    sleep "$idle_seconds"
    idle_ticks=$(($(cpu_ticks "$app_pid") - before))
    stop "$app_pid"
    app_pid=
    stop_watch
}

echo "game:     $game"
echo "baseline: $baseline"
echo "display $display, $warmup warm-up + $rounds measured rounds, order alternating"

for ((r = 1; r <= warmup; r++)); do
    measure_start "$game"
    measure_start "$baseline"
done

game_us=() base_us=() game_kb=() base_kb=()
printf '%5s  %10s  %10s  %6s  %10s  %10s  %6s\n' \
    round game_ms base_ms ratio game_kB base_kB ratio
for ((r = 1; r <= rounds; r++)); do
    # Alternating who goes first cancels drift and any advantage of running second.
    if ((r % 2)); then order=(game base); else order=(base game); fi
    for who in "${order[@]}"; do
        if [[ $who == game ]]; then
            measure_start "$game"
            game_us+=("$start_us") game_kb+=("$peak_kb")
        else
            measure_start "$baseline"
            base_us+=("$start_us") base_kb+=("$peak_kb")
        fi
    done
    LC_ALL=C awk -v r="$r" -v gu="${game_us[-1]}" -v bu="${base_us[-1]}" \
        -v gk="${game_kb[-1]}" -v bk="${base_kb[-1]}" \
        'BEGIN { printf "%5d  %10.1f  %10.1f  %6.2f  %10d  %10d  %6.2f\n",
                 r, gu / 1000, bu / 1000, gu / bu, gk, bk, gk / bk }'
done

measure_idle "$game"
game_idle=$idle_ticks
measure_idle "$baseline"
base_idle=$idle_ticks

# The verdict rests on the median of the per-round ratios: the two programs of a round
# run back to back under the same load, so a burst of load elsewhere on the machine
# shifts both and cancels, where it would skew a ratio of two separate medians.
LC_ALL=C awk -v gu="${game_us[*]}" -v bu="${base_us[*]}" \
    -v gk="${game_kb[*]}" -v bk="${base_kb[*]}" \
    -v gi="$game_idle" -v bi="$base_idle" -v secs="$idle_seconds" \
    -v hz="$(getconf CLK_TCK)" -v goal="$goal_ratio" -v idle_goal="$goal_idle_ticks" '
function sorted(text, v,    n, i, j, t) {
    n = split(text, v, " ")
    for (i = 2; i <= n; i++)
        for (j = i; j > 1 && v[j - 1] + 0 > v[j] + 0; j--) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
    return n
}
function quantile(text, p,    v, n) {
    n = sorted(text, v)
    return v[1 + int(p * (n - 1) + 0.5)]
}
function median(text,    v, n) {
    n = sorted(text, v)
    return (n % 2) ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
}
function ratios(a, b,    x, y, n, i, out) {
    n = split(a, x, " "); split(b, y, " ")
    for (i = 1; i <= n; i++) out = out " " x[i] / y[i]
    return out
}
BEGIN {
    tm = median(ratios(gu, bu)); mm = median(ratios(gk, bk))
    spread = (quantile(bu, 0.75) - quantile(bu, 0.25)) / median(bu)
    print ""
    printf "%-34s %10s %10s %10s %10s\n", "", "game", "baseline", "ratio of", "median of"
    printf "%-34s %10s %10s %10s %10s\n", "", "median", "median", "medians", "ratios"
    printf "%-34s %10.1f %10.1f %10.2f %10.2f\n", "start to first box mapped (ms)",
        median(gu) / 1000, median(bu) / 1000, median(gu) / median(bu), tm
    printf "%-34s %10.1f %10.1f %10.2f %10.2f\n", "peak RSS, VmHWM (MiB)",
        median(gk) / 1024, median(bk) / 1024, median(gk) / median(bk), mm
    printf "%-34s %10d %10d   (%d ticks/s)\n", "idle CPU over " secs " s (ticks)", gi, bi, hz
    printf "baseline start time spread (interquartile range / median): %.0f%%\n", spread * 100
    if (spread > 0.2)
        print "WARNING: the machine was busy during the run; rerun on a quiet machine before trusting the verdict"
    ok = (tm <= goal && mm <= goal)
    printf "VERDICT: %s (goal: both ratios game/baseline at most %.1f; time %.2f, memory %.2f)\n",
        ok ? "PASS" : "FAIL", goal, tm, mm
    idle_ok = (gi <= idle_goal)
    printf "IDLE:    %s (goal: game at most %d tick in %d s without input; it used %d)\n",
        idle_ok ? "PASS" : "FAIL", idle_goal, secs, gi
    exit (ok && idle_ok) ? 0 : 1
}'
