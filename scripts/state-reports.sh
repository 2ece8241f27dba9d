#!/usr/bin/env bash
# Records the state report of every example script (headless, seeds 3 and 7, 300 s) into a folder,
# or compares them with a folder recorded before: a change that must not alter the game's behaviour
# leaves every report byte for byte the same.
#   scripts/state-reports.sh record DIR [BINARY]
#   scripts/state-reports.sh compare DIR [BINARY]
set -euo pipefail
mode=${1:?record or compare}
dir=${2:?folder of reports}
bin=${3:-./build/holdthevillage}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$dir"
status=0
for script in "$here"/examples/*.txt; do
    name=$(basename "$script" .txt)
    for seed in 3 7; do
        out="$work/$name-$seed.json"
        "$bin" --headless --scene Level --seed "$seed" --seconds 300 --input-script "$script" \
            --state-out "$out" --data-dir "$work/data-$name-$seed" >/dev/null 2>&1
        if [[ $mode == record ]]; then
            cp "$out" "$dir/"
        elif cmp -s "$out" "$dir/$name-$seed.json"; then
            echo "same: $name seed $seed"
        else
            echo "DIFFERENT: $name seed $seed"
            status=1
        fi
    done
done
exit $status
