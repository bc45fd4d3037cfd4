#!/usr/bin/env bash
# Every quoted #include under src/ and tools/ must name its header from src/ or tools/
# and stay in its own layer or point down to one the table below allows; anything else
# is named with its file and line.
#   check_layers.sh SOURCE_DIR
set -euo pipefail
cd "$1"

# The one table of arrows, docs/design.md's: what each layer may include besides itself,
# the layers its arrows reach and on from there. The computer sees the record and the
# board, never the turn engine it plays against; the Qt front end sees controls alone,
# never the game. Only app, the program's one composition root, puts the shell into
# the window. The tools are roots of their own for the developers (the harness builds
# the form, the runner's window mode and the icon drive the real window), so they stand
# above every library of src/; nothing under src/ includes a tool.
declare -A below=(
  [controls]=""
  [board]="controls"
  [engine]="board controls"
  [rules]="board"
  [computer]="rules board controls"
  [shell]="computer rules engine board controls"
  [qt]="controls"
  [app]="qt shell computer rules engine board controls"
  [tools]="qt shell computer rules engine board controls"
)

# Sets `layer` to the layer a path under src/ or tools/ lies in, or to nothing. It runs
# for every include, so it starts no process: the check stays fast enough to be run on
# every forbidden kind of include (check_layers_forbidden.sh).
layerOf() {
  layer=
  case $1 in
    src/*/*) layer=${1#src/} && layer=${layer%%/*} ;;
    tools/*) layer=tools ;;
  esac
}

includePattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)"'
failures=0
while IFS=: read -r file line text; do
  layerOf "$file"
  own=$layer
  [[ -n $own && -v below[$own] ]] || {
    echo "$file: lies in no layer of the table"
    failures=$((failures + 1))
    continue
  }
  [[ $text =~ $includePattern ]]
  header=${BASH_REMATCH[1]}
  # Every header is named one way, from its include root: src/ ("board/Geometry.h") or
  # tools/ ("scenario/Harness.h", "selfplay/Soak.h"), never from the including file's
  # own folder.
  if [[ -e src/$header ]]; then
    layerOf "src/$header"
    target=$layer
  elif [[ -e tools/$header ]]; then
    target=tools
  else
    target=
  fi
  if [[ -z $target ]]; then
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
done < <(grep -rnE --include='*.h' --include='*.cpp' "$includePattern" src tools | sort)

if ((failures > 0)); then
  echo "$failures include(s) against the layers"
  exit 1
fi
echo "every include keeps to the layers"
