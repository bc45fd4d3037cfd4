#!/usr/bin/env bash
# Installs what is missing, checks the format of the sources, builds everything and runs
# every test. Then builds again with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ (without the Qt front end, which those tests do not need) and runs the unit
# tests, the scenario files and a shorter self-play soak there. Ends with the time each
# step took (docs/test-time.md says where it goes).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
steps=()
last=$SECONDS
step_done() { # NAME
  steps+=("$(printf '%-24s %5d s' "$1" $((SECONDS - last)))")
  last=$SECONDS
}

"$root/scripts/install-deps.sh" --test
step_done "installs"
# Every C++ source keeps the project's format (.clang-format), before anything is built.
find "$root/src" "$root/tools" "$root/tests" "$root/bench" \( -name '*.cpp' -o -name '*.h' \) \
  -print0 | xargs -0 clang-format --dry-run --Werror
step_done "format check"
"$root/scripts/build.sh"
step_done "configure and build"
ctest --test-dir "$root/build" --output-on-failure -j"$(nproc)"
step_done "tests"

werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
cmake -S "$root" -B "$root/build-asan" -DGELASSENIX_SANITIZE=ON -DGELASSENIX_BUILD_QT=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGELASSENIX_WERROR="$werror" >/dev/null
cmake --build "$root/build-asan" -j"$(nproc)"
step_done "sanitizer build"
ctest --test-dir "$root/build-asan" --output-on-failure -j"$(nproc)"
step_done "sanitizer tests"
echo "Time of each step:"
printf '  %s\n' "${steps[@]}"
echo "  in all                   $(printf '%5d' "$SECONDS") s"
