#!/usr/bin/env bash
# Installs what is missing, builds the game alone (no tests, tools or benchmarks) and
# starts it. The game reads its help texts from the working directory, so it starts in
# texts/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" --game-only
cd "$root/texts"
exec "$root/build/gelassenix"
