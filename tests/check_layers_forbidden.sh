#!/usr/bin/env bash
# The layers check itself must hold to docs/design.md: in a scratch copy of src/ and
# tools/, one include of every kind the design forbids is added at a time, and the
# check must fail on it, naming the file and line; every kind the design allows must
# pass. The arrows are written here from the design's table, apart from the check's own
# table, so that a table loosened there (as once the computer's and the front end's
# were) fails here.
#   check_layers_forbidden.sh SOURCE_DIR
set -uo pipefail
source_dir=${1:?usage: check_layers_forbidden.sh SOURCE_DIR}
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
cp -r "$source_dir/src" "$source_dir/tools" "$copy/"
mkdir "$copy/tests" && cp "$source_dir/tests/check_layers.sh" "$copy/tests/"
# app/ has no header; a scratch one lets an include of it be written at all.
echo '#pragma once' >"$copy/src/app/Scratch.h"

# What each layer may include besides itself, on docs/design.md's arrows.
declare -A allowed=(
  [controls]=""
  [board]="controls"
  [engine]="board controls"
  [computer]="board controls"
  [shell]="computer engine board controls"
  [qt]="controls"
  [app]="qt shell computer engine board controls"
  [tools]="qt shell computer engine board controls"
)
# A file of each layer that gets the scratch include, and a header of each.
declare -A file=([controls]=src/controls/Form.cpp [board]=src/board/Geometry.cpp
  [engine]=src/engine/Turns.cpp [computer]=src/computer/Choice.h
  [shell]=src/shell/MainForm.cpp [qt]=src/qt/GameWindow.h [app]=src/app/main.cpp
  [tools]=tools/scenario/Runner.cpp)
declare -A header=([controls]=controls/Control.h [board]=board/Geometry.h
  [engine]=engine/TurnEngine.h [computer]=computer/Choice.h [shell]=shell/MainForm.h
  [qt]=qt/GameWindow.h [app]=app/Scratch.h [tools]=scenario/Harness.h)

bash "$copy/tests/check_layers.sh" "$copy" >/dev/null ||
  { echo "the tree itself fails the layers check"; exit 1; }
wrong=0 forbidden=0 permitted=0
for own in "${!allowed[@]}"; do
  for target in "${!allowed[@]}"; do
    [[ $own == "$target" ]] && continue
    scratch=$copy/${file[$own]}
    cp "$scratch" "$scratch.orig"
    printf '#include "%s"\n' "${header[$target]}" >>"$scratch"
    line=$(wc -l <"$scratch")
    out=$(bash "$copy/tests/check_layers.sh" "$copy" 2>&1)
    rc=$?
    mv "$scratch.orig" "$scratch"
    if [[ " ${allowed[$own]} " == *" $target "* ]]; then
      permitted=$((permitted + 1))
      ((rc == 0)) || { echo "allowed $own -> $target was refused: $out"; wrong=$((wrong + 1)); }
    else
      forbidden=$((forbidden + 1))
      if ((rc == 0)) || ! grep -q "^${file[$own]}:$line: $own includes \"${header[$target]}\"" <<<"$out"; then
        echo "forbidden $own -> $target (${file[$own]}:$line) was not named: $out"
        wrong=$((wrong + 1))
      fi
    fi
  done
done
((wrong == 0)) || { echo "$wrong of $((forbidden + permitted)) kinds of include judged wrongly"; exit 1; }
echo "all $forbidden forbidden kinds of include fail the layers check, all $permitted allowed ones pass"
