#!/usr/bin/env bash
# The speed of the scenario runner and the self-play soak, headless and through the real
# window (offscreen): steps per second over every scenario file, clicks per second of the
# soak. With BASELINE=path/to/another/build, the headless figures of that build are
# measured alongside, round by round, so a change can be shown not to slow them.
#   bench/window_mode.sh [ROUNDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-5}
build=$root/build
# The runner and the soak exist only in a build with the tests, which ./scripts/play.sh
# turns off.
cmake -S "$root" -B "$build" -DBUILD_TESTING=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target gelassenix-scenario gelassenix-selfplay >/dev/null
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_RUNTIME_DIR=$scratch QT_QPA_PLATFORM=offscreen

files=("$root"/tests/scenarios/*.scn)
# The steps a run executes: every command line, the lines of a repeat block as often as
# it repeats.
steps=$(awk '
  /^[ \t]*(#|$)/ { next }
  $1 == "repeat" { times = $2; inside = 1; next }
  $1 == "end" { inside = 0; next }
  { total += inside ? times : 1 }
  END { print total }' "${files[@]}")

nanoseconds() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null
  end=$(date +%s%N)
  echo $((end - start))
}
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
rate() { awk -v n="$1" -v ns="$2" 'BEGIN { printf "%d\n", n * 1e9 / ns }'; }
soakRate() { "$@" --no-progress | sed -n 's/^time: *[0-9.]* s, \([0-9,]*\) clicks.*/\1/p' | tr -d ,; }

echo "scenario files: ${#files[@]}, steps per run: $steps, rounds: $rounds"
for mode in headless window; do
  args=()
  [ "$mode" = window ] && args=(--window)
  for _ in $(seq "$rounds"); do
    rate "$steps" "$(nanoseconds "$build/gelassenix-scenario" "${args[@]}" "${files[@]}")"
    if [ -n "${BASELINE:-}" ] && [ "$mode" = headless ]; then
      rate "$steps" "$(nanoseconds "$BASELINE/gelassenix-scenario" "${files[@]}")" >>"$scratch/base"
    fi
  done | median | xargs printf "runner %-9s %8s steps/s\n" "$mode"
done
[ -f "$scratch/base" ] && median <"$scratch/base" | xargs printf "runner baseline  %8s steps/s\n"

for _ in $(seq "$rounds"); do
  soakRate "$build/gelassenix-selfplay" --games 300 --seed 7
  if [ -n "${BASELINE:-}" ]; then
    soakRate "$BASELINE/gelassenix-selfplay" --games 300 --seed 7 >>"$scratch/soakbase"
  fi
done | median | xargs printf "soak   headless  %8s clicks/s\n"
[ -f "$scratch/soakbase" ] && median <"$scratch/soakbase" | xargs printf "soak   baseline  %8s clicks/s\n"
soakRate "$build/gelassenix-selfplay" --window --games 3 --seed 7 |
  xargs printf "soak   window    %8s clicks/s\n"
