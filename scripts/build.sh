#!/usr/bin/env bash
# Configures and builds everything into build/. In CI, warnings are errors.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
cmake -S "$root" -B "$root/build" -DGELASSENIX_WERROR="$werror" >/dev/null
cmake --build "$root/build" -j"$(nproc)"
