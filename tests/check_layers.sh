#!/usr/bin/env bash
# Every include under src/ and tools/, in whatever spelling the compiler accepts, must
# name its header from src/ or tools/ and stay in its own layer or point down to one the
# table below allows; anything else is named with its file and line.
#   check_layers.sh SOURCE_DIR [COMPILER]
# COMPILER is the build's C++ compiler (CMake passes it; else $CXX, else c++). Only its
# preprocessor runs, so the check needs no build.
set -euo pipefail
cd "$1"
root=$PWD
compiler=${2:-${CXX:-c++}}

# The one table of arrows, docs/design.md's: what each layer may include besides itself,
# the layers its arrows reach and on from there. The computer sees the record and the
# board, never the turn engine it plays against; the Qt front end sees controls alone,
# never the game. The rules model stands on the board alone, and the engine never sees
# it: the engine is a statement of the rules of its own, so that the two can be held
# against each other. Only app, the program's one composition root, puts the shell into
# the window. The tools are roots of their own for the developers (the harness builds
# the form, the runner's window mode and the icon drive the real window), so they stand
# above every library of src/; nothing under src/ includes a tool.
declare -A below=(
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

# Sets `layer` to the layer a path under src/ or tools/ lies in, or to nothing. A file
# straight in src/ or tools/ lies in none: the folder its quoted names are first looked
# up in is the include root itself, so a name from its own folder could not be told from
# one from the root. It runs for every include, so it starts no process: the check stays
# fast enough to be run on every forbidden kind of include (check_layers_forbidden.sh).
layerOf() {
  layer=
  case $1 in
    src/*/*) layer=${1#src/} && layer=${layer%%/*} ;;
    tools/*/*) layer=tools ;;
  esac
}

mapfile -t files < <(find src tools -type f \( -name '*.h' -o -name '*.cpp' \) | LC_ALL=C sort)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The compiler reads every file at once, each through one translation unit that includes
# them all, and finds each header the file names: a copy of src/ and tools/ whose files
# are empty stands in for the include roots, so that a header's own includes are not
# taken for those of the file that names it, and the standard library and Qt are not
# read at all. A quoted name is looked up beside its file first, as in the build; there
# the real header is found, which is how a name from the file's own folder shows.
mkdir "$scratch/empty"
cp -r --attributes-only src tools "$scratch/empty/"
printf '#include "%s"\n' "${files[@]/#/$root/}" >"$scratch/all.cpp"
flags=(-std=c++20 -nostdinc -I "$scratch/empty/src" -I "$scratch/empty/tools")

# The build compiles some files both with and without its own macros (the runner and the
# soak with and without their window mode) and with and without NDEBUG, so both are read:
# an include in either branch of an #ifdef is one the compiler reads.
# The scope words (PRIVATE, ...) come along as macros that no file tests.
macros=(-DNDEBUG)
while read -ra words; do
  macros+=("${words[@]/#/-D}")
done < <(grep -rhozE --include=CMakeLists.txt 'target_compile_definitions\([^)]*' src tools |
  tr '\0\n' '\n ' | sed -E 's/^target_compile_definitions\([^ ]*//')

# Writes to the file NAME, for one set of macros, each include the compiler reads: the
# file, the line, the directive, the name as written, and the header found for it
# (absolute), or nothing.
#   readIncludes NAME [-DMACRO...]
readIncludes() {
  local out=$scratch/$1 outside=$scratch/$1-outside
  shift
  local deps
  # First without the headers outside the tree (the standard library, Qt), which the
  # compiler then names as written; they become empty files searched last of all. Read
  # for real, they would cost the time of a build, and a second include of one would be
  # skipped like a header found beside its file (below).
  deps=$("$compiler" "${flags[@]}" "$@" -M -MG -MT all "$scratch/all.cpp")
  local -a names missing=() folders=()
  read -ra names <<<"${deps//\\$'\n'/ }"
  local name
  for name in "${names[@]:1}"; do
    [[ $name == /* || /$name/ == */../* ]] && continue
    missing+=("$name")
    [[ $name == */* ]] && folders+=("${name%/*}")
  done
  mkdir "$outside" && (cd "$outside" && mkdir -p -- "${folders[@]}" . && touch -- "${missing[@]}" .)
  # With -dI every include the compiler reads is written out as it stands in its file
  # (tidied to one spelling), and the linemarkers around it tell the file and line: a
  # flag 1 enters a header, a flag 2 goes back to the file that named it, one without
  # a flag says which line comes next. A header entered right after its include is the
  # one the compiler found; one not entered was a file it had read already, and since
  # every header of the roots is empty and so read anew each time, that can only be a
  # real file of the tree, found beside the one that names it.
  "$compiler" "${flags[@]}" "$@" -idirafter "$outside" -E -dI "$scratch/all.cpp" |
    awk -v root="$root/" -v mirror="$scratch/empty/" '
    function normalise(path,   parts, n, i, kept, k, out) {
      if (path !~ /\/\./) return path
      n = split(path, parts, "/")
      k = 0
      for (i = 1; i <= n; i++) {
        if (parts[i] == "" || parts[i] == ".") continue
        if (parts[i] == "..") { if (k > 0) k--; continue }
        kept[++k] = parts[i]
      }
      out = ""
      for (i = 1; i <= k; i++) out = out "/" kept[i]
      return out
    }
    # Writes out the include last read, with the header found for it, when a file of
    # the tree names it and it is not a header outside the tree.
    function charge(header) {
      if (pending && index(parent, root) == 1 &&
          (header == "" || index(header, root) == 1 || index(header, mirror) == 1))
        printf "%s\t%d\t%s\t%s\t%s\n", parent, at, directive, name, header
      pending = 0
    }
    match($0, /^# [0-9]+ "/) {
      rest = substr($0, RLENGTH + 1)
      quote = index(rest, "\"")
      file = normalise(substr(rest, 1, quote - 1))
      split(substr(rest, quote + 1), flags, " ")
      if (flags[1] == 1) {
        charge(file)
        stack[++depth] = file
      } else if (flags[1] == 2) {
        depth--
      } else {
        stack[depth] = file
      }
      next_line = $2
      next
    }
    match($0, /^#(include|include_next|import) /) {
      charge("")
      pending = 1
      parent = stack[depth]
      at = next_line++
      directive = substr($0, 2, RLENGTH - 2)
      name = substr($0, RLENGTH + 2)
      name = substr(name, 1, match(name, /[">]/) - 1)
      next
    }
    { next_line++ }
    END { charge("") }' >"$out"
}

# Both at once, for the time it takes.
readIncludes plain &
jobs=($!)
readIncludes macros "${macros[@]}" &
jobs+=($!)
unread=0
for job in "${jobs[@]}"; do wait "$job" || unread=1; done
if ((unread)); then
  echo "the compiler ($compiler) cannot read the tree" >&2
  exit 1
fi
includes=$(sort -u "$scratch/plain" "$scratch/macros")

report=()
while IFS=$'\t' read -r parent line directive spelled header; do
  file=${parent#"$root/"}
  layerOf "$file"
  own=$layer
  [[ -n $own && -v below[$own] ]] || {
    report+=("$file:$line: includes \"$spelled\" from a file in no layer of the table")
    continue
  }
  # After an #import the compiler skips that header wherever it is named again, so that
  # it cannot be seen where those are found.
  if [[ $directive == import ]]; then
    report+=("$file:$line: imports \"$spelled\"; the tree takes #include alone")
    continue
  fi
  # Every header is named one way, from its include root: src/ ("board/Geometry.h") or
  # tools/ ("scenario/Harness.h", "selfplay/Soak.h"), never from the including file's
  # own folder.
  case $header in
    "$scratch/empty/src/"*) name=${header#"$scratch/empty/src/"} && layerOf "src/$name" ;;
    "$scratch/empty/tools/"*) name=${header#"$scratch/empty/tools/"} && layerOf "tools/$name" ;;
    *)
      report+=("$file:$line: names \"$spelled\" from its own folder, not from src/ or tools/")
      continue
      ;;
  esac
  target=$layer
  if [[ -z $target ]]; then
    report+=("$file:$line: cannot tell the layer of \"$name\"")
  elif [[ $target != "$own" && " ${below[$own]} " != *" $target "* ]]; then
    report+=("$file:$line: $own includes \"$name\" of $target; $own may include only: ${below[$own]:-nothing else}")
  fi
done <<<"$includes"

if ((${#report[@]} > 0)); then
  printf '%s\n' "${report[@]}" | sort -t: -k1,1 -k2,2n
  echo "${#report[@]} include(s) against the layers"
  exit 1
fi
echo "every include keeps to the layers"
