#!/usr/bin/env bash
# The monkey's stream is one run for one seed: two runs of the same seed and events start
# every event from the same state and do the same (each event line carries a digest of
# the state it starts from), and a run of fewer events is the start of a longer one, as a
# replay of a prefix needs. A third seed must differ, or the lines would prove nothing.
#   deterministic.sh MONKEY TEXTS
set -euo pipefail
monkey=$1 texts=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
run() { # SEED EVENTS OUT
  "$monkey" --child --seed "$1" --events "$2" --texts "$texts" 2>/dev/null | grep '^event ' >"$3"
}
run 7 1000 "$scratch/a"
run 7 1000 "$scratch/b"
run 7 400 "$scratch/prefix"
run 8 1000 "$scratch/other"
[ "$(wc -l <"$scratch/a")" -eq 1000 ] || { echo "FAIL: the run did not make 1000 events"; exit 1; }
if ! cmp -s "$scratch/a" "$scratch/b"; then
  echo "FAIL: two runs of seed 7 differ:"
  diff "$scratch/a" "$scratch/b" | head -5
  exit 1
fi
if ! cmp -s "$scratch/prefix" <(head -n 400 "$scratch/a"); then
  echo "FAIL: 400 events of seed 7 are not the start of its 1000:"
  diff "$scratch/prefix" <(head -n 400 "$scratch/a") | head -5
  exit 1
fi
if cmp -s "$scratch/a" "$scratch/other"; then
  echo "FAIL: seeds 7 and 8 made the same run"
  exit 1
fi
echo "seed 7 played twice alike, its 400 events the start of its 1000; seed 8 another run"
