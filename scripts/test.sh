#!/usr/bin/env bash
# Installs what is missing, checks the format of the sources, builds everything and runs
# every test. Then builds again with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/, the Qt front end included, and runs there the unit tests, the scenario
# files in both modes, the window's tests and shorter soaks. Ends with the time each step
# took (docs/test-time.md says where it goes).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
steps=()
last=$SECONDS
step_done() { # NAME
  steps+=("$(printf '%-24s %5d s' "$1" $((SECONDS - last)))")
  last=$SECONDS
}

# What only running the tests needs (Xvfb, a window manager, ImageMagick, ...) is
# fetched and unpacked while the build keeps the cores busy.
"$root/scripts/install-deps.sh" --test-build
run_installs_log=$(mktemp)
trap 'rm -f "$run_installs_log"' EXIT
"$root/scripts/install-deps.sh" --test-run >"$run_installs_log" 2>&1 &
run_installs=$!
step_done "installs for the build"
# Every C++ source keeps the project's format (.clang-format), before anything is built.
find "$root/src" "$root/tools" "$root/tests" "$root/bench" \( -name '*.cpp' -o -name '*.h' \) \
  -print0 | xargs -0 clang-format --dry-run --Werror
step_done "format check"
"$root/scripts/build.sh"
step_done "configure and build"
run_installs_status=0
wait "$run_installs" || run_installs_status=$?
cat "$run_installs_log"
[ "$run_installs_status" -eq 0 ] || { echo "installing the tests' packages failed"; exit 1; }
step_done "installs for the tests"
ctest --test-dir "$root/build" --output-on-failure -j"$(nproc)"
step_done "tests"

werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
cmake -S "$root" -B "$root/build-asan" -DGELASSENIX_SANITIZE=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGELASSENIX_WERROR="$werror" >/dev/null
cmake --build "$root/build-asan" -j"$(nproc)"
step_done "sanitizer build"
ctest --test-dir "$root/build-asan" --output-on-failure -j"$(nproc)"
step_done "sanitizer tests"
echo "Time of each step:"
printf '  %s\n' "${steps[@]}"
echo "  in all                   $(printf '%5d' "$SECONDS") s"
