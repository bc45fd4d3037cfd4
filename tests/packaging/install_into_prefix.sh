#!/usr/bin/env bash
# Installs the build into a scratch prefix whose path has a blank in it, as many home
# folders do, and checks what a desktop makes of it: the files and nothing else, both
# validators, and a start through the desktop entry itself, which must find the program
# and start it in the folder of its help texts.
#   install_into_prefix.sh BUILD_DIR SOURCE_DIR SCRATCH_DIR APP_ID
set -euo pipefail
build=${1:?} source=${2:?} scratch=${3:?} id=${4:?}
for tool in desktop-file-validate appstreamcli gio; do
  command -v "$tool" >/dev/null || { echo "this test needs $tool"; exit 1; }
done

rm -rf "$scratch"
prefix="$scratch/home of player/games"
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*"; exit 1; }

# The help texts' files as the table names them (src/shell/HelpTexts.h, read by
# cmake/HelpTexts.cmake).
mapfile -t texts < <(cut -f4 "$build/data/help-texts.tsv")
expected=$(
  {
    echo bin/gelassenix
    for t in "${texts[@]}"; do echo "share/gelassenix/$t"; done
    echo "share/applications/$id.desktop"
    echo "share/icons/hicolor/32x32/apps/$id.png"
    echo "share/icons/hicolor/scalable/apps/$id.svg"
    echo "share/metainfo/$id.metainfo.xml"
  } | sort
)
actual=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort)
[ "$actual" = "$expected" ] || fail "installed files differ:
$(diff <(echo "$expected") <(echo "$actual"))"
[ -x "$prefix/bin/gelassenix" ] || fail "bin/gelassenix is not executable"
for t in "${texts[@]}"; do
  cmp -s "$source/texts/$t" "$prefix/share/gelassenix/$t" || fail "share/gelassenix/$t is not texts/$t"
done

entry="$prefix/share/applications/$id.desktop"
path=$(sed -n 's/^Path=//p' "$entry")
[ "$path" = "$prefix/share/gelassenix" ] || fail "Path=$path, not the installed texts' folder"
grep -qx "Icon=$id" "$entry" || fail "the entry names another icon than $id"

report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
[ -z "$report" ] || fail "desktop-file-validate has remarks: $report"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
report=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli: $report"
grep -q "<id>$id</id>" "$metainfo" || fail "the metadata's id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the metadata does not launch $id.desktop"

# The game sits at its greeting box until it is ended; offscreen it needs no display.
game="$prefix/bin/gelassenix"
started() {
  for p in /proc/[0-9]*; do
    [ "$(readlink "$p/exe" 2>/dev/null)" = "$game" ] && echo "${p#/proc/}"
  done
  return 0
}
trap 'for p in $(started); do kill "$p"; done' EXIT
# Outside a desktop session Qt would make its runtime folder in /tmp and leave it there.
runtime="$scratch/runtime"
mkdir -m 700 "$runtime"
XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$runtime} QT_QPA_PLATFORM=offscreen gio launch "$entry" \
  >"$scratch/launch.log" 2>&1 ||
  fail "gio could not start the entry: $(cat "$scratch/launch.log")"
pid=
for _ in $(seq 100); do
  pid=$(started | head -n 1)
  [ -n "$pid" ] && break
  sleep 0.1
done
[ -n "$pid" ] || fail "the entry did not start $game: $(cat "$scratch/launch.log")"
cwd=$(readlink "/proc/$pid/cwd")
[ "$cwd" = "$prefix/share/gelassenix" ] || fail "the game started in $cwd, not beside its texts"
echo "PASS: installed into $prefix and started from its desktop entry in $cwd"
