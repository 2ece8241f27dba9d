#!/usr/bin/env bash
# Start-up of the real game, from exec to the first presented frame, with sound, in a window
# (a private Xvfb when there is no DISPLAY). The game logs the wall-clock time of its first present;
# this script notes the time just before exec, so the figure includes loading the program and its
# libraries. Each run starts the main menu with an empty data folder and quits after that frame.
#   bench/startup.sh [BINARY] [RUNS]      (default build-rel/holdthevillage, 10 runs)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=${1:-$here/../build-rel/holdthevillage}
runs=${2:-10}
[[ -x $bin ]] || { echo "no game binary at $bin (build it: cmake -B build-rel -DCMAKE_BUILD_TYPE=Release)" >&2; exit 1; }
source "$here/session.sh"
bench_display
bench_audio

load0=$(cut -d' ' -f1-3 /proc/loadavg)
"$bin" --seconds 0 --data-dir "$BENCH_TMP/warm" >/dev/null 2>&1 || true  # page cache, font cache
: >"$BENCH_TMP/total"
: >"$BENCH_TMP/game"
for i in $(seq "$runs"); do
    data="$BENCH_TMP/run$i"
    before=$(date +%s.%N)
    "$bin" --seconds 0 --data-dir "$data" >"$BENCH_TMP/out$i" 2>&1 || true
    line=$(grep -m1 "first frame presented" "$data/log.txt" || true)
    if [[ -z $line ]]; then
        echo "run $i: no first present logged:" >&2
        tail -5 "$BENCH_TMP/out$i" >&2
        exit 1
    fi
    if grep -q "audio: " "$data/log.txt"; then grep -m1 "audio: " "$data/log.txt" >&2; fi
    wall=$(sed -E 's/.*wall clock ([0-9.]+) s.*/\1/' <<<"$line")
    inGame=$(sed -E 's/.*presented at ([0-9.]+) ms.*/\1/' <<<"$line")
    awk -v a="$before" -v b="$wall" 'BEGIN { printf "%.1f\n", (b - a) * 1000 }' >>"$BENCH_TMP/total"
    echo "$inGame" >>"$BENCH_TMP/game"
    if [[ $line == *"main thread"* ]]; then
        sed -E 's/.*main thread ([0-9.]+) ms.*/\1/' <<<"$line" >>"$BENCH_TMP/cpuMain"
        sed -E 's/.*all threads ([0-9.]+) ms.*/\1/' <<<"$line" >>"$BENCH_TMP/cpuAll"
    fi
done
echo "start-up to the first presented frame ($runs runs, audio: $BENCH_AUDIO, display $DISPLAY)"
echo "  exec to first present, ms:  $(bench_stats <"$BENCH_TMP/total")"
echo "  main() to first present, ms: $(bench_stats <"$BENCH_TMP/game")"
if [[ -s $BENCH_TMP/cpuMain ]]; then
    echo "  processor time to first present, main thread, ms: $(bench_stats <"$BENCH_TMP/cpuMain")"
    echo "  processor time to first present, all threads, ms: $(bench_stats <"$BENCH_TMP/cpuAll")"
fi
echo "  load average before: $load0; after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "  phases of the last run:"
grep -E "start-up: |assets: |memory \(first" "$BENCH_TMP/run$runs/log.txt" | sed -E 's/^[^a-z]*(start-up|assets|memory)/    \1/'
