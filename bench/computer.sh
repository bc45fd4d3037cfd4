#!/usr/bin/env bash
# The computer at the "CPU" colours: the time of its choice of a figure, and how often it
# wins against the random player. Builds what it needs into build/ first.
#   bench/computer.sh [GAMES] [SEED]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$root" -B "$root/build" >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target gelassenix-bench-computer >/dev/null
taskset -c 0 "$root/build/gelassenix-bench-computer" "${1:-4000}" "${2:-1}"
