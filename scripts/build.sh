#!/usr/bin/env bash
# Configures and builds everything into build/. In CI, warnings are errors.
#   build.sh [--game-only]   only the game and what it installs: no tests (which need
#                            packages the game does not), tools or benchmarks
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
testing=ON
[ "${1:-}" = "--game-only" ] && testing=OFF
cmake -S "$root" -B "$root/build" -DGELASSENIX_WERROR="$werror" -DBUILD_TESTING="$testing" >/dev/null
cmake --build "$root/build" -j"$(nproc)"
