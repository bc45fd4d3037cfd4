#!/usr/bin/env bash
# The cost of a turn click: headless (handler, start fields and debug mirror) in clicks
# per second on one core, and in the real front end (offscreen) from click to window
# painted. Builds what it needs into build/ first.
#   bench/turns.sh [HEADLESS_CLICKS] [WINDOW_CLICKS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# The benchmarks exist only in a build with the tests, which ./scripts/play.sh turns off.
cmake -S "$root" -B "$root/build" -DBUILD_TESTING=ON >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target gelassenix-bench-clicks gelassenix-bench-window >/dev/null
echo "headless:"
taskset -c 0 "$root/build/gelassenix-bench-clicks" "${1:-2000000}"
echo "front end (offscreen):"
XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)} QT_QPA_PLATFORM=offscreen \
  "$root/build/gelassenix-bench-window" "${2:-3000}"
