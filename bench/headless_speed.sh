#!/usr/bin/env bash
# Headless game speed of the real game: a scripted game (scripts/examples/village-defence.txt, seed
# 3, 300 s of game time) that is still in the level when it ends, ten runs. The game logs the game
# time it ran and the real time it took, start-up left out; a run that does not end in "Level"
# fails the benchmark.
#   bench/headless_speed.sh [BINARY] [RUNS] [SECONDS] [SCRIPT]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=${1:-$here/../build-rel/holdthevillage}
runs=${2:-10}
seconds=${3:-300}
script=${4:-$here/../scripts/examples/village-defence.txt}
[[ -x $bin ]] || { echo "no game binary at $bin" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
: >"$tmp/real"
: >"$tmp/speed"
for i in $(seq "$runs"); do
    "$bin" --headless --scene Level --seed 3 --seconds "$seconds" --input-script "$script" \
        --data-dir "$tmp/run$i" >"$tmp/out$i" 2>&1
    line=$(grep -m1 "^headless: " "$tmp/run$i/log.txt" || true)
    [[ -n $line ]] || { echo "run $i: no speed logged" >&2; tail -3 "$tmp/out$i" >&2; exit 1; }
    [[ $line == *"ending in Level" ]] || { echo "run $i left the level: $line" >&2; exit 1; }
    sed -E 's/.* in ([0-9.]+) s .*/\1/' <<<"$line" | awk '{ printf "%.1f\n", $1 * 1000 }' >>"$tmp/real"
    sed -E 's/.*\(([0-9.]+)x real time.*/\1/' <<<"$line" >>"$tmp/speed"
done
stats() {
    sort -g | awk '{ v[NR] = $1 } END {
        m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "median %.1f  p90 %.1f  max %.1f  (n %d)\n", m, v[int(0.9 * NR + 0.999999)], v[NR], NR }'
}
echo "headless game speed: $(basename "$script"), seed 3, $seconds s of game time, ends in Level"
echo "  real time of the run, ms:      $(stats <"$tmp/real")"
echo "  times real time (higher is faster): median $(sort -g "$tmp/speed" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }')x, slowest run $(sort -g "$tmp/speed" | head -1)x"
