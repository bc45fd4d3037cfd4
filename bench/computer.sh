#!/usr/bin/env bash
# The computer at the "CPU" colours: how often it wins against the random player, then
# the duel against the fixed opponents "random-movable" and "furthest-movable", each with
# the time of its choice of a figure. Builds what it needs into build/ first.
#   bench/computer.sh [GAMES] [SEED] [DUEL_GAMES]   # defaults 4,000, 1, 20,000
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# The benchmarks exist only in a build with the tests, which ./scripts/play.sh turns off.
cmake -S "$root" -B "$root/build" -DBUILD_TESTING=ON >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target gelassenix-bench-computer >/dev/null
taskset -c 0 "$root/build/gelassenix-bench-computer" "${1:-4000}" "${2:-1}"
taskset -c 0 "$root/build/gelassenix-bench-computer" --duel "${3:-20000}" "${2:-1}"
