#!/usr/bin/env bash
# Installs the Debian packages the game needs to build and run, and with --test also
# those its tests need. Installs nothing that is already there.
set -euo pipefail

packages=(cmake g++ make pkg-config qt6-base-dev libxcb1-dev qt6-translations-l10n fonts-liberation)
if [ "${1:-}" = "--test" ]; then
  packages+=(libgtest-dev xvfb openbox xdotool xclip wmctrl x11-utils imagemagick desktop-file-utils appstream
    libglib2.0-bin dpkg-dev file qt6-svg-dev clang-format adwaita-qt6)
fi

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
