#!/usr/bin/env bash
# Makes the help files of the size-limit scenario and the scenario itself in a folder of
# the build tree: files of a megabyte, a sparse one of gigabytes and a FIFO have no
# place in the repository.
# Each file takes the name the help texts' table gives its entry, from HELP_TEXTS, the
# table as cmake/HelpTexts.cmake wrote it out.
#   make_files.sh TEMPLATE FOLDER HELP_TEXTS
set -euo pipefail
usage="usage: make_files.sh TEMPLATE FOLDER HELP_TEXTS"
template=${1:?$usage}
folder=${2:?$usage}
rows=${3:?$usage}
template=$(realpath "$template")
rows=$(realpath "$rows")
fileOf() { awk -F'\t' -v entry="$1" '$2 == entry { print $4 }' "$rows"; }

rm -rf "$folder"
mkdir -p "$folder"
folder=$(realpath "$folder")
# Qt's private runtime folder for the window mode, which would otherwise land in /tmp.
mkdir -m 700 "$folder/runtime"
cd "$folder"

# Lines of exactly 50 bytes in Windows-1252 (umlauts, sharp s, euro and en dash are one
# byte each), ended by CR LF; the same lines in UTF-8, joined by the scenario's \n, are
# what the memo must show.
line() { printf "Zeile %05d: W$1rfel, F$2den, Gr$3$4e $5 5 $6 Gelassen" "$7"; }
cp1252() { line '\374' '\344' '\366' '\337' '\200' '\226' "$1"; }
utf8() { line '\303\274' '\303\244' '\303\266' '\303\237' '\342\202\254' '\342\200\223' "$1"; }

for ((i = 1; i <= 21000; i++)); do
  cp1252 "$i"
  printf '\r\n'
done >lines.cp1252
[ "$(head -c 50 lines.cp1252 | wc -c)" -eq 50 ] && [ "$(head -n 1 lines.cp1252 | wc -c)" -eq 50 ] ||
  { echo "a line is not 50 bytes long"; exit 1; }
head -c 1000000 lines.cp1252 >"$(fileOf Spielanleitung1)"
head -c 1048577 lines.cp1252 >"$(fileOf zuFehlern1)"
rm lines.cp1252
for ((i = 1; i <= 20000; i++)); do
  [ "$i" -eq 1 ] || printf '\\n'
  utf8 "$i"
done >anleitung.expected

printf 'Hinweise zum Spiel, kurz gefa\337t\r\n' >"$(fileOf zumSpiel1)"
truncate -s 3G "$(fileOf zuBesonderheiten1)"
mkfifo "$(fileOf AutorKontaktetc1)"

placeholder='expect Memo1 text @ANLEITUNG@'
grep -qx "$placeholder" "$template" || { echo "$template has no line $placeholder"; exit 1; }
while IFS= read -r row; do
  if [ "$row" = "$placeholder" ]; then
    printf 'expect Memo1 text "%s"\n' "$(cat anleitung.expected)"
  else
    printf '%s\n' "$row"
  fi
done <"$template" >help_limits.scn
rm anleitung.expected
