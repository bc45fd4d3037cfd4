#!/usr/bin/env bash
# Every quoted #include under src/ and tools/ must name its header from src/ or tools/
# and stay in its own layer or point down to one the table below allows; anything else
# is named with its file and line.
#   check_layers.sh SOURCE_DIR
set -euo pipefail
cd "$1"

# The one table of arrows: what each layer may include besides itself. The tools drive
# the real window (the runner's window mode, the icon), so they stand above qt.
declare -A below=(
  [controls]=""
  [board]="controls"
  [engine]="board controls"
  [computer]="engine board controls"
  [shell]="computer engine board controls"
  [qt]="shell computer engine board controls"
  [app]="qt shell computer engine board controls"
  [tools]="qt shell computer engine board controls"
)

layerOf() {
  case $1 in
    src/*/*) local rest=${1#src/} && echo "${rest%%/*}" ;;
    tools/*) echo tools ;;
  esac
}

failures=0
while IFS=: read -r file line text; do
  own=$(layerOf "$file")
  [[ -n $own && -v below[$own] ]] || {
    echo "$file: lies in no layer of the table"
    failures=$((failures + 1))
    continue
  }
  header=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)".*/\1/' <<<"$text")
  # Every header is named one way, from its include root: src/ ("board/Geometry.h") or
  # tools/ ("scenario/Harness.h", "selfplay/Soak.h"), never from the including file's
  # own folder.
  if [[ -e src/$header ]]; then
    target=$(layerOf "src/$header")
  elif [[ -e tools/$header ]]; then
    target=tools
  else
    echo "$file:$line: cannot tell the layer of \"$header\""
    failures=$((failures + 1))
    continue
  fi
  [[ $target == "$own" ]] && continue
  if [[ " ${below[$own]} " != *" $target "* ]]; then
    echo "$file:$line: $own includes \"$header\" of $target; $own may include only:" \
      "${below[$own]:-nothing else}"
    failures=$((failures + 1))
  fi
done < <(grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' src tools | sort)

if ((failures > 0)); then
  echo "$failures include(s) against the layers"
  exit 1
fi
echo "every include keeps to the layers"
