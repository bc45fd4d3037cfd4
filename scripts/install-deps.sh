#!/usr/bin/env bash
# Installs the Debian packages the game needs to build and run, and with --test also
# those its tests need. Installs nothing that is already there.
#   install-deps.sh [--test | --test-build | --test-run]
#     (none)        the game's build and run
#     --test        all of it: the game's and the tests'
#     --test-build  the game's, and what building the tests needs
#     --test-run    only what running the tests needs beyond that: scripts/test.sh
#                   installs these while it builds
set -euo pipefail

game=(cmake g++ make pkg-config qt6-base-dev libxcb1-dev qt6-translations-l10n fonts-liberation)
test_build=(libgtest-dev qt6-svg-dev clang-format)
test_run=(xvfb openbox xdotool xclip wmctrl x11-utils imagemagick desktop-file-utils appstream
  libglib2.0-bin dpkg-dev file adwaita-qt6)
case "${1:-}" in
  "") packages=("${game[@]}") ;;
  --test) packages=("${game[@]}" "${test_build[@]}" "${test_run[@]}") ;;
  --test-build) packages=("${game[@]}" "${test_build[@]}") ;;
  --test-run) packages=("${test_run[@]}") ;;
  *) echo "usage: install-deps.sh [--test | --test-build | --test-run]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
