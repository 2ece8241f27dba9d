#!/usr/bin/env bash
# The headless speed of a bot's game and its peak memory: the bot plays difficulty 1 from a new game
# in a Release build until it wins the 100 waves or loses (or for SECONDS of game time), and the
# script prints the game seconds per wall second (the game's own "headless:" line) and the peak
# resident memory (/usr/bin/time -v). Targets: over 500x real time, under 100 MB.
#
#   bench/bot_speed.sh [BUILD_DIR] [SEED] [SECONDS]     (defaults: build-rel, 1, the whole game)
#
# BUILD_DIR is configured and built in Release first when it has no game yet. BOT_SPEED_CPUS
# (e.g. "0,1") pins the run to those cores with taskset. BOT_SPEED_STATE=FILE keeps the game's last
# state report there (two builds that play alike give the same file for the same seed). Beside the
# wall clock's speed the script prints the game's speed by its main thread's processor time over the
# same run, which waiting for a core on a busy machine does not lower.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-rel}
seed=${2:-1}
seconds=${3:-}
game="$build/holdthevillage"
if [ ! -x "$game" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DHTV_TESTS=OFF >/dev/null
  cmake --build "$build" -j"$(nproc)" --target holdthevillage >/dev/null
fi
[ -x /usr/bin/time ] || { echo "bot_speed: /usr/bin/time is missing (Debian package time)" >&2; exit 2; }
if grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$build/CMakeCache.txt" 2>/dev/null; then :; else
  echo "bot_speed: $build is not a Release build; its figures are not comparable" >&2
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
pin=()
[ -n "${BOT_SPEED_CPUS:-}" ] && pin=(taskset -c "$BOT_SPEED_CPUS")
args=(--headless --bot 1 --scene Level --slot 1 --seed "$seed" --data-dir "$dir/data")
[ -n "$seconds" ] && args+=(--seconds "$seconds")
[ -n "${BOT_SPEED_STATE:-}" ] && args+=(--state-out "$BOT_SPEED_STATE")
/usr/bin/time -v -o "$dir/time.txt" "${pin[@]}" "$game" "${args[@]}" >"$dir/out.txt" 2>&1
speed=$(grep -a '^headless:' "$dir/out.txt" | tail -1)
bycpu=$(grep -a '^headless processor time:' "$dir/out.txt" | tail -1 || true)
end=$(grep -a 'bot: the game is' "$dir/data/log.txt" | tail -1 || true)
rss=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$dir/time.txt")
cpu=$(awk -F': ' '/User time/ {u=$2} /System time/ {s=$2} END {print u + s}' "$dir/time.txt")
echo "bot_speed: seed $seed, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "  ${speed#headless: }"
echo "  ${end:-the run ended before the game did}"
[ -n "$bycpu" ] && echo "  ${bycpu#headless processor time: }"
echo "  processor time of the whole process ${cpu} s (start-up's threads included); peak resident memory $((rss / 1024)) MB ($rss kB)"
