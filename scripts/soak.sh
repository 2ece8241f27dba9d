#!/usr/bin/env bash
# The bot plays whole games headless, one a seed (seeds 1..SEEDS), until it wins the 100 waves or
# loses; after every wave end the save just written is continued in a fresh level and its state
# hash compared with the one saved (the game's --soak). A run fails on a crash, a hang (no end
# within SOAK_TIMEOUT seconds), a sanitizer report, a differing hash or an "ERROR: " line.
#
#   scripts/soak.sh [SEEDS] [DIFFICULTY] [BUILD_DIR]      (defaults: 20, 1, build)
#
# Each seed's folder under SOAK_OUT (default BUILD_DIR/soak) keeps its log, output and the
# per-wave figures (figures.csv) that scripts/balance.sh draws. SOAK_JOBS games run at once
# (default: the cores, at most 5); SOAK_SEED_FROM shifts the first seed; SOAK_WAVES=N ends each
# game after wave N (a shorter soak).
set -uo pipefail
cd "$(dirname "$0")/.."
seeds=${1:-20}
difficulty=${2:-1}
build=${3:-build}
game="$build/holdthevillage"
if [ ! -x "$game" ]; then
  echo "soak: no game at $game; build it first (cmake --build $build)" >&2
  exit 2
fi
case "$seeds$difficulty" in *[!0-9]*) echo "soak: SEEDS and DIFFICULTY are whole numbers" >&2; exit 2 ;; esac
out=${SOAK_OUT:-$build/soak}
timeout_s=${SOAK_TIMEOUT:-1800}
jobs=${SOAK_JOBS:-$(nproc)}
[ "$jobs" -gt 5 ] && jobs=5
first=${SOAK_SEED_FROM:-1}
mkdir -p "$out"

# One seed: plays it and prints one line "seed wave result checked masked differed seconds problems".
play() {
  local seed=$1 dir="$out/d$difficulty-s$1"
  rm -rf "$dir" && mkdir -p "$dir"
  local start end rc
  start=$(date +%s.%N)
  local waves=()
  [ -n "${SOAK_WAVES:-}" ] && waves=(--waves "$SOAK_WAVES")
  timeout --kill-after=30 "$timeout_s" "$game" --headless --bot "$difficulty" --soak "${waves[@]}" --scene Level --slot 1 \
    --seed "$seed" --data-dir "$dir" --figures "$dir/figures.csv" --state-out "$dir/state.json" \
    >"$dir/out.txt" 2>"$dir/err.txt"
  rc=$?
  end=$(date +%s.%N)
  local problems=""
  [ "$rc" -eq 124 ] || [ "$rc" -eq 137 ] && problems+=" hang"
  [ "$rc" -ne 0 ] && [ "$rc" -ne 124 ] && [ "$rc" -ne 137 ] && [ "$rc" -ne 3 ] && problems+=" exit-$rc"
  grep -qE 'runtime error:|AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer' "$dir/err.txt" "$dir/out.txt" && problems+=" sanitizer"
  grep -aq 'ERROR: ' "$dir/log.txt" "$dir/err.txt" "$dir/out.txt" 2>/dev/null && problems+=" ERROR-line"
  local line checked=0 masked=0 differed=0 wave=0 result=unfinished
  line=$(grep -a '^soak: ' "$dir/out.txt" | tail -1)
  if [ -n "$line" ]; then
    checked=$(sed -E 's/^soak: ([0-9]+) wave ends.*/\1/' <<<"$line")
    masked=$(sed -E 's/.*\(([0-9]+) with villagers.*/\1/' <<<"$line")
    differed=$(sed -E 's/.*, ([0-9]+) differed.*/\1/' <<<"$line")
    wave=$(sed -E 's/.*reached wave ([0-9]+).*/\1/' <<<"$line")
    result=$(sed -E 's/.*reached wave [0-9]+, (.*)$/\1/' <<<"$line")
  fi
  [ "$differed" != "0" ] && problems+=" hash"
  [ "$result" = "not finished" ] && [ -z "$problems" ] && problems+=" unfinished"
  printf '%s %s %s %s %s %s %.0f %s\n' "$seed" "$wave" "${result// /-}" "$checked" "$masked" "$differed" \
    "$(awk -v a="$start" -v b="$end" 'BEGIN {print b - a}')" "${problems:- ok}"
}
export -f play
export out difficulty game timeout_s SOAK_WAVES

SOAK_WAVES=${SOAK_WAVES:-}
echo "soak: $seeds seeds on difficulty $difficulty${SOAK_WAVES:+ (up to wave $SOAK_WAVES)}, $jobs at a time, with $game (folders in $out)"
results=$(seq "$first" $((first + seeds - 1)) | xargs -P "$jobs" -I{} bash -c 'play {}' | sort -n)
echo "seed  wave  result      checked  masked  differed  seconds  problems"
awk '{printf "%4s  %4s  %-10s  %7s  %6s  %8s  %7s  %s\n", $1, $2, $3, $4, $5, $6, $7, substr($0, index($0,$8))}' <<<"$results"
failed=$(awk '$8 != "ok"' <<<"$results" | wc -l)
won=$(awk '$3 == "won"' <<<"$results" | wc -l)
checked=$(awk '{s += $4} END {print s+0}' <<<"$results")
echo "soak: $won of $seeds seeds won; $checked save round trips checked; $failed seeds failed"
[ "$failed" -eq 0 ]
