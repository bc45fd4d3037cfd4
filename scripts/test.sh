#!/usr/bin/env bash
# Installs what is missing, checks the format of the sources, builds everything and runs
# every test. Then builds again with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ (without the Qt front end, which those tests do not need) and runs the unit
# tests, the scenario files and a shorter self-play soak there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" --test
# Every C++ source keeps the project's format (.clang-format), before anything is built.
find "$root/src" "$root/tools" "$root/tests" "$root/bench" \( -name '*.cpp' -o -name '*.h' \) \
  -print0 | xargs -0 clang-format --dry-run --Werror
"$root/scripts/build.sh"
ctest --test-dir "$root/build" --output-on-failure -j"$(nproc)"

werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
cmake -S "$root" -B "$root/build-asan" -DGELASSENIX_SANITIZE=ON -DGELASSENIX_BUILD_QT=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGELASSENIX_WERROR="$werror" >/dev/null
cmake --build "$root/build-asan" -j"$(nproc)"
ctest --test-dir "$root/build-asan" --output-on-failure -j"$(nproc)"
