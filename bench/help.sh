#!/usr/bin/env bash
# The time from a click on a help entry to its text shown in the real window
# (offscreen), for a text of 1,000,000 bytes. Builds what it needs into build/ first.
#   bench/help.sh [ROUNDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# The benchmarks exist only in a build with the tests, which ./scripts/play.sh turns off.
cmake -S "$root" -B "$root/build" -DBUILD_TESTING=ON >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target gelassenix-bench-help >/dev/null
# Qt's runtime folder would otherwise be left in /tmp when no desktop session gives one.
runtime=
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  runtime=$(mktemp -d)
  trap 'rm -rf "$runtime"' EXIT
fi
XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$runtime} QT_QPA_PLATFORM=offscreen \
  "$root/build/gelassenix-bench-help" "${1:-15}"
