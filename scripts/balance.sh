#!/usr/bin/env bash
# The balance report: the bot plays SEEDS games on each difficulty (through scripts/soak.sh, so
# every wave end is also a save round trip), and the figures of each wave end are gathered into
# docs/balance/: waves.csv (every seed's line), means.csv (the mean over the seeds that reached
# the wave, by difficulty and wave), life.csv (the kingdom's life over whole games, a lost game
# counting 0) and PNG charts drawn with gnuplot.
#
#   scripts/balance.sh [SEEDS] [BUILD_DIR] [DIFFICULTIES]     (defaults: 5, build, "1 2 3")
#
# BALANCE_FROM=DIR draws the charts from the seed folders of an earlier run instead of playing.
set -euo pipefail
cd "$(dirname "$0")/.."
seeds=${1:-5}
build=${2:-build}
difficulties=${3:-1 2 3}
docs=docs/balance
command -v gnuplot >/dev/null || { echo "balance: gnuplot is missing (scripts/setup.sh installs it)" >&2; exit 2; }
mkdir -p "$docs"
runs=${BALANCE_FROM:-$build/balance}
if [ -z "${BALANCE_FROM:-}" ]; then
  for d in $difficulties; do
    SOAK_OUT="$runs" ./scripts/soak.sh "$seeds" "$d" "$build" || echo "balance: the soak of difficulty $d reported problems (see above)"
  done
fi

# Every seed's figures in one file, the header once.
files=$(ls "$runs"/d*-s*/figures.csv 2>/dev/null || true)
[ -n "$files" ] || { echo "balance: no figures in $runs" >&2; exit 1; }
first=$(echo "$files" | head -1)
{ head -1 "$first"; for f in $files; do tail -n +2 "$f"; done; } > "$docs/waves.csv"

# The means by difficulty and wave, and how many seeds reached the wave.
awk -F, 'NR == 1 { for (i = 1; i <= NF; ++i) name[i] = $i; n = NF; next }
  { key = $1 "," $3; cnt[key]++; for (i = 4; i <= n; ++i) sum[key, i] += $i; keys[key] = 1 }
  END {
    printf "difficulty,wave,seeds"; for (i = 4; i <= n; ++i) printf ",%s", name[i]; printf "\n";
    for (k in keys) { printf "%s,%d", k, cnt[k]; for (i = 4; i <= n; ++i) printf ",%.1f", sum[k, i] / cnt[k]; printf "\n" }
  }' "$docs/waves.csv" | { read -r header; echo "$header"; sort -t, -k1,1n -k2,2n; } > "$docs/means.csv"

# The life a kingdom has over whole games: a lost game counts 0 from the wave it fell in (the
# means above only see the games still playing); a game that stopped for another reason (a soak
# failure) is left out from where it stopped. life.csv: difficulty, wave, games, mean and lowest.
for dir in "$runs"/d*-s*; do
  [ -f "$dir/figures.csv" ] || continue
  lost=0
  grep -aqE 'the game is lost|, lost$' "$dir/out.txt" "$dir/log.txt" 2>/dev/null && lost=1
  awk -F, -v lost=$lost 'NR > 1 { d = $1; w = $3; print d "," w "," $8 }
    END { if (lost && w < 100) for (x = w + 1; x <= 100; ++x) print d "," x ",0" }' "$dir/figures.csv"
done | awk -F, '{ k = $1 "," $2; n[k]++; s[k] += $3; if (!(k in lo) || $3 < lo[k]) lo[k] = $3 }
  END { print "difficulty,wave,games,life,lowest"; for (k in n) printf "%s,%d,%.1f,%.1f\n", k, n[k], s[k] / n[k], lo[k] }' |
  { read -r header; echo "$header"; sort -t, -k1,1n -k2,2n; } > "$docs/life.csv"

# Columns of means.csv: 1 difficulty, 2 wave, 3 seeds, 4 gameTime, 5 waveSeconds, 6 gold, 7 income,
# 8 life, 9 infantry, 10 archers, 11 ballistas, 12 gladiators, 13 villagers, 14.. kills by source.
col() { head -1 "$docs/means.csv" | tr ',' '\n' | grep -nx "$1" | cut -d: -f1; }
plot_by_difficulty() {  # file title ylabel column [extra gnuplot line]
  local lines="" d
  for d in $difficulties; do
    lines+="'$docs/means.csv' using 2:(\$1 == $d ? \$$4 : 1/0) with lines lw 2 title 'difficulty $d', "
  done
  gnuplot <<GP
set terminal pngcairo noenhanced size 900,500 font "DejaVu Sans,11"
set output "$docs/$1"
set datafile separator ","
set key top left
set grid
set title "$2"
set xlabel "wave"
set ylabel "$3"
set xrange [1:100]
${5:-}
plot ${lines%, }
GP
}
plot_by_difficulty gold.png "Gold in hand at each wave end (mean over seeds)" "gold" "$(col gold)"
plot_by_difficulty income.png "Income paid at each wave end" "gold per wave" "$(col income)"
lines=""
for d in $difficulties; do
  lines+="'$docs/life.csv' using 2:(\$1 == $d ? \$4 : 1/0) with lines lw 2 lc $d title 'difficulty $d, mean', "
  lines+="'$docs/life.csv' using 2:(\$1 == $d ? \$5 : 1/0) with lines lw 1 dt 2 lc $d title 'difficulty $d, lowest', "
done
gnuplot <<GP
set terminal pngcairo noenhanced size 900,500 font "DejaVu Sans,11"
set output "$docs/life.png"
set datafile separator ","
set key bottom left
set grid
set title "Kingdom's life at each wave end over the bot's games (a lost game counts 0 from then on)"
set xlabel "wave"
set ylabel "life"
set xrange [1:100]
set yrange [0:1050]
plot ${lines%, }
GP
plot_by_difficulty duration.png "Wave length (game seconds from its start to its last enemy)" "seconds" "$(col waveSeconds)"
plot_by_difficulty reached.png "Seeds still playing at each wave" "seeds" 3

for d in $difficulties; do
  gnuplot <<GP
set terminal pngcairo noenhanced size 900,500 font "DejaVu Sans,11"
set output "$docs/army-d$d.png"
set datafile separator ","
set key top left
set grid
set title "Army at each wave end, difficulty $d"
set xlabel "wave"
set ylabel "units"
set xrange [1:100]
f(c) = (\$1 == $d ? column(c) : 1/0)
plot for [c in "$(col infantry) $(col archers) $(col ballistas) $(col gladiators) $(col villagers)"] \
  '$docs/means.csv' using 2:(f(int(c))) with lines lw 2 title columnhead(int(c))
GP
  kills=""
  for k in infantry towers archers ballistas hero arrowRain eagles warrior gladiators dog kidArchers other; do
    kills+=" $(col kills_$k)"
  done
  gnuplot <<GP
set terminal pngcairo noenhanced size 900,500 font "DejaVu Sans,11"
set output "$docs/kills-d$d.png"
set datafile separator ","
set key top left
set grid
set title "Enemies killed so far, by source, difficulty $d (the winter level counts afresh)"
set xlabel "wave"
set ylabel "kills"
set xrange [1:100]
f(c) = (\$1 == $d ? column(c) : 1/0)
# Twelve sources and eight colours: the lines after the eighth dashed, so no two look alike.
set for [i = 9:16] linetype i dashtype 2
plot for [c in "$kills"] '$docs/means.csv' using 2:(f(int(c))) with lines lw 2 title columnhead(int(c))
GP
done
echo "balance: charts and tables in $docs/ from $(echo "$files" | wc -w) games"
ls "$docs"
