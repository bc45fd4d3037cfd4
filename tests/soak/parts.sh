#!/bin/sh
# A soak played in two parts (--first-game) plays the games of one run: the clicks and
# the wins of the parts add up to the whole run's.
set -eu
soak=$1
summary() {
  "$soak" --seed 9 --no-progress "$@" | awk '
    /^clicks:/ { gsub(",", "", $2); clicks = $2 }
    /^wins:/ { s = $3; g = $5; n = $7; r = $9 }
    END { gsub(",", "", s); gsub(",", "", g); gsub(",", "", n); print clicks, s, g, n, r }'
}
whole=$(summary --games 6)
first=$(summary --games 4)
second=$(summary --games 2 --first-game 4)
sum=$(printf '%s\n%s\n' "$first" "$second" |
  awk '{ for (i = 1; i <= NF; ++i) t[i] += $i } END { print t[1], t[2], t[3], t[4], t[5] }')
echo "whole: $whole; parts: $first + $second = $sum"
case "$whole" in
  "0 0 0 0 0" | "") echo "the whole run reported nothing"; exit 1 ;;
esac
[ "$whole" = "$sum" ]
