#!/usr/bin/env bash
# The window monkey for as long as asked: a stream of a person's events at the real window
# (offscreen), checked after each, for a number of seconds or of events; reports the
# events made and the events per second, or the failure it found, with the seed and the
# events that replay it and the shortest prefix that still fails. Builds what it needs
# into build/ first (BUILD=build-asan for the sanitizer tree, built there beforehand).
#   bench/monkey.sh [--seconds T | --events N] [--seed S]   # default 60 seconds, seed 1
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/${BUILD:-build}
how=(--seconds 60)
seed=1
while [ $# -gt 0 ]; do
  case $1 in
    --seconds | --events) how=("$1" "$2") && shift 2 ;;
    --seed) seed=$2 && shift 2 ;;
    *) echo "usage: bench/monkey.sh [--seconds T | --events N] [--seed S]" >&2 && exit 2 ;;
  esac
done
if [ "${BUILD:-build}" = build ]; then
  # The monkey exists only in a build with the tests and the Qt front end, which
  # ./scripts/play.sh turns off.
  cmake -S "$root" -B "$build" -DBUILD_TESTING=ON >/dev/null
  cmake --build "$build" -j"$(nproc)" --target gelassenix-monkey >/dev/null
fi
# Qt's runtime folder would otherwise be left in /tmp when no desktop session gives one.
runtime=
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  runtime=$(mktemp -d)
  trap 'rm -rf "$runtime"' EXIT
fi
# One core, as the benchmarks measure.
XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$runtime} \
  taskset -c 0 "$build/gelassenix-monkey" --seed "$seed" "${how[@]}" --texts "$root/texts"
