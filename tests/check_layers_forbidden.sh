#!/usr/bin/env bash
# The layers check itself must hold to docs/design.md: in a scratch copy of src/ and
# tools/, one include of every kind the design forbids is added at a time, and the
# check must fail on it, naming the file and line; every kind the design allows must
# pass. The arrows are written here from the design's table, apart from the check's own
# table, so that a table loosened there (as once the computer's and the front end's
# were) fails here. Then each spelling and each condition under which the compiler
# reads an include, and each way a header may not be named.
#   check_layers_forbidden.sh SOURCE_DIR [COMPILER]
set -uo pipefail
source_dir=${1:?usage: check_layers_forbidden.sh SOURCE_DIR [COMPILER]}
compiler=("${@:2}")
# The check's own scratch files go beside the copy, so that what the system's /tmp
# holds cannot answer for a header the check must not find.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
copy=$work/tree
export TMPDIR=$work/tmp
mkdir "$copy" "$TMPDIR"
cp -r "$source_dir/src" "$source_dir/tools" "$copy/"
mkdir "$copy/tests" && cp "$source_dir/tests/check_layers.sh" "$copy/tests/"
# app/ has no header; a scratch one lets an include of it be written at all. The rules
# model may not have come yet, so it gets a header and a source of its own. Files
# straight in src/ and tools/ lie in no layer; with no include of their own the tree
# still passes. A folder whose files the compiler reads last of all (~ comes after every
# letter).
echo '#pragma once' >"$copy/src/app/Scratch.h"
mkdir -p "$copy/src/rules" "$copy/tools/~scratch"
echo '#pragma once' >"$copy/src/rules/Scratch.h"
echo '#include "rules/Scratch.h"' >"$copy/src/rules/Scratch.cpp"
echo '#pragma once' >"$copy/src/Scratch.h"
echo '#pragma once' >"$copy/tools/ToolsScratch.h"
echo '#pragma once' >"$copy/tools/~scratch/First.h"
: >"$copy/tools/~scratch/Last.cpp"

# What each layer may include besides itself, on docs/design.md's arrows.
declare -A allowed=(
  [controls]=""
  [board]="controls"
  [rules]="board"
  [engine]="board controls"
  [computer]="rules board controls"
  [shell]="rules computer engine board controls"
  [qt]="controls"
  [app]="qt shell rules computer engine board controls"
  [tools]="qt shell rules computer engine board controls"
)
# A file of each layer that gets the scratch include, and a header of each.
declare -A file=([controls]=src/controls/Form.cpp [board]=src/board/Geometry.cpp
  [rules]=src/rules/Scratch.cpp [engine]=src/engine/Turns.cpp
  [computer]=src/computer/Choice.h [shell]=src/shell/MainForm.cpp [qt]=src/qt/GameWindow.h
  [app]=src/app/main.cpp [tools]=tools/scenario/Runner.cpp)
declare -A header=([controls]=controls/Control.h [board]=board/Geometry.h
  [rules]=rules/Scratch.h [engine]=engine/TurnEngine.h [computer]=computer/Choice.h
  [shell]=shell/MainForm.h [qt]=qt/GameWindow.h [app]=app/Scratch.h
  [tools]=scenario/Harness.h)

check() { bash "$copy/tests/check_layers.sh" "$copy" "${compiler[@]}" 2>&1; }

out=$(check) || { echo "the tree itself fails the layers check: $out"; exit 1; }
# The check reads the tree and never writes to it.
touch "$copy/untouched"
wrong=0 forbidden=0 permitted=0
# Adds the lines TEXT (printf's escapes) to FILE of the copy, runs the check and puts
# the file back; `line` is the last line added but an #endif, `out` and `rc` what the
# check said.
tryWith() {
  local scratch=$copy/$1 before
  cp -p "$scratch" "$scratch.orig"
  before=$(wc -l <"$scratch")
  local -a added
  mapfile -t added < <(printf '%b\n' "$2")
  printf '%s\n' "${added[@]}" >>"$scratch"
  line=$((before + ${#added[@]}))
  [[ ${added[-1]} == '#endif' ]] && line=$((line - 1))
  out=$(check)
  rc=$?
  mv "$scratch.orig" "$scratch"
}
for own in "${!allowed[@]}"; do
  for target in "${!allowed[@]}"; do
    [[ $own == "$target" ]] && continue
    tryWith "${file[$own]}" "#include \"${header[$target]}\""
    if [[ " ${allowed[$own]} " == *" $target "* ]]; then
      permitted=$((permitted + 1))
      ((rc == 0)) || { echo "allowed $own -> $target was refused: $out"; wrong=$((wrong + 1)); }
    else
      forbidden=$((forbidden + 1))
      if ((rc == 0)) || ! grep -q "^${file[$own]}:$line: $own includes \"${header[$target]}\"" <<<"$out" ||
        ! grep -qx '1 include(s) against the layers' <<<"$out"; then
        echo "forbidden $own -> $target (${file[$own]}:$line) was not named: $out"
        wrong=$((wrong + 1))
      fi
    fi
  done
done

# FILE | the lines added (\n between them) | what the check must say, @ standing for the
# line of the include, or nothing where it must pass.
cases=0
while IFS='|' read -r at text expected; do
  [[ -z $at || $at == '#'* ]] && continue
  cases=$((cases + 1))
  tryWith "$at" "$text"
  expected=${expected//@/$line}
  if [[ -z $expected ]]; then
    ((rc == 0)) || { echo "$at: '$text' was refused: $out"; wrong=$((wrong + 1)); }
  elif ((rc == 0)) || ! grep -qF -- "$expected" <<<"$out"; then
    echo "$at: '$text' was not named as '$expected': $out"
    wrong=$((wrong + 1))
  fi
done <<'EOF'
# Any spelling the compiler reads.
src/board/Geometry.cpp|  #include "shell/MainForm.h"|src/board/Geometry.cpp:@: board includes "shell/MainForm.h"
src/app/main.cpp|  #include "shell/MainForm.h"|
src/board/Geometry.cpp|#  include "shell/MainForm.h"|src/board/Geometry.cpp:@: board includes "shell/MainForm.h"
src/app/main.cpp|#  include "shell/MainForm.h"|
src/board/Geometry.cpp|#include <shell/MainForm.h>|src/board/Geometry.cpp:@: board includes "shell/MainForm.h"
src/app/main.cpp|#include <shell/MainForm.h>|
src/board/Geometry.cpp|%:include "shell/MainForm.h"|src/board/Geometry.cpp:@: board includes "shell/MainForm.h"
src/app/main.cpp|%:include "shell/MainForm.h"|
src/board/Geometry.cpp|#define LAYERS_SCRATCH "shell/MainForm.h"\n#include LAYERS_SCRATCH|src/board/Geometry.cpp:@: board includes "shell/MainForm.h"
src/app/main.cpp|#define LAYERS_SCRATCH "shell/MainForm.h"\n#include LAYERS_SCRATCH|
src/board/Geometry.cpp|#include_next "shell/MainForm.h"|src/board/Geometry.cpp:@: board includes "shell/MainForm.h"
src/app/main.cpp|#include_next "shell/MainForm.h"|
src/board/Geometry.cpp|#include "board/../shell/MainForm.h"|src/board/Geometry.cpp:@: board includes "shell/MainForm.h"
src/app/main.cpp|#include "board/../shell/MainForm.h"|
src/board/Geometry.cpp|#include "./shell/MainForm.h"|src/board/Geometry.cpp:@: board includes "shell/MainForm.h"
src/app/main.cpp|#import "shell/MainForm.h"|src/app/main.cpp:@: imports "shell/MainForm.h"
# A header outside the tree, in folders of folders, is no layer's.
src/qt/GameWindow.h|#include <QtCore/private/qscratch_p.h>|
# Both ways the build compiles a file: with its own macros and NDEBUG, and without.
src/board/Geometry.cpp|#ifdef GELASSENIX_WINDOW_MODE\n#include "shell/MainForm.h"\n#endif|src/board/Geometry.cpp:@: board includes "shell/MainForm.h"
src/app/main.cpp|#ifdef GELASSENIX_WINDOW_MODE\n#include "shell/MainForm.h"\n#endif|
src/board/Geometry.cpp|#ifndef GELASSENIX_WINDOW_MODE\n#include "shell/MainForm.h"\n#endif|src/board/Geometry.cpp:@: board includes "shell/MainForm.h"
src/app/main.cpp|#ifndef GELASSENIX_WINDOW_MODE\n#include "shell/MainForm.h"\n#endif|
src/board/Geometry.cpp|#ifdef NDEBUG\n#include "shell/MainForm.h"\n#endif|src/board/Geometry.cpp:@: board includes "shell/MainForm.h"
src/app/main.cpp|#ifdef NDEBUG\n#include "shell/MainForm.h"\n#endif|
# A header is named from its include root, never from the file's own folder: one the
# compiler has read before (Colours.h comes before Geometry.cpp), and so does not read
# again, followed by another include, or last of all; one it has not read before; one
# through "..", even to a layer the table allows.
src/board/Geometry.cpp|#include "Colours.h"|src/board/Geometry.cpp:@: names "Colours.h" from its own folder
src/board/Geometry.cpp|#include "Colours.h"\n#include "shell/MainForm.h"|src/board/Geometry.cpp:@: board includes "shell/MainForm.h"
tools/~scratch/Last.cpp|#include "First.h"|tools/~scratch/Last.cpp:@: names "First.h" from its own folder
src/board/Geometry.cpp|#include "Path.h"|src/board/Geometry.cpp:@: names "Path.h" from its own folder
src/shell/MainForm.cpp|#include "../engine/TurnEngine.h"|src/shell/MainForm.cpp:@: names "../engine/TurnEngine.h" from its own folder
# A header or a file outside every layer, a header the compiler cannot find, a file it
# refuses.
src/board/Geometry.cpp|#include "Scratch.h"|src/board/Geometry.cpp:@: cannot tell the layer of "Scratch.h"
tools/scenario/Runner.cpp|#include "ToolsScratch.h"|tools/scenario/Runner.cpp:@: cannot tell the layer of "ToolsScratch.h"
src/Scratch.h|#include "board/Geometry.h"|src/Scratch.h:@: includes "board/Geometry.h" from a file in no layer
tools/ToolsScratch.h|#include "scenario/Harness.h"|tools/ToolsScratch.h:@: includes "scenario/Harness.h" from a file in no layer
src/board/Geometry.cpp|#include "../../NoSuchHeader.h"|cannot read the tree
src/board/Geometry.cpp|#error scratch|cannot read the tree
EOF
changed=$(find "$copy/src" "$copy/tools" -type f -newer "$copy/untouched")
[[ -z $changed ]] || { echo "the check wrote to the tree: $changed"; wrong=$((wrong + 1)); }

((wrong == 0)) || { echo "$wrong kinds of include judged wrongly"; exit 1; }
echo "all $forbidden forbidden kinds of include fail the layers check, all $permitted allowed" \
  "ones pass, and all $cases spellings, conditions and namings are judged right"
