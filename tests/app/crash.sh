#!/usr/bin/env bash
# A game killed by SIGSEGV leaves its input recording so far, says where it and the log are, and
# the recording replays up to the frame of the crash.
#   crash.sh GAME SCRIPT FOLDER file|memory
# file: the game runs with --record; memory: without, so the recording goes to the data folder.
set -uo pipefail
game=$1 script=$2 dir=$3 mode=$4
rm -rf "$dir" && mkdir -p "$dir"
fail() { echo "crash test: $*" >&2; cat "$dir/stderr" >&2; exit 1; }
if [ "$mode" = file ]; then
  recording=$dir/recording.txt
  record=(--record "$recording")
else
  recording=$dir/data/crash-recording.txt
  record=()
fi
"$game" --headless --scene Level --seed 3 --seconds 1000000 --input-script "$script" "${record[@]}" \
  --data-dir "$dir/data" 2>"$dir/stderr" &
pid=$!
# Crashed once the script is played out and the undefended village has fallen (far sooner than in
# real time): every event of the script is then in the recording.
for _ in $(seq 2400); do
  grep -q 'scene "GameOver" loaded' "$dir/stderr" 2>/dev/null && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -SEGV "$pid"
wait "$pid"
status=$?
[ "$status" -ne 0 ] || fail "the game exited 0 after SIGSEGV"
grep -q "the game stopped: SIGSEGV" "$dir/stderr" || fail "no message about the crash"
grep -qF "The input recording so far is in $recording" "$dir/stderr" || fail "the message does not name $recording"
grep -qF "The log is in $dir/data/log.txt" "$dir/stderr" || fail "the message does not name the log"
grep -q "the game stopped: SIGSEGV" "$dir/data/log.txt" || fail "the log does not end with the crash"
grep -q "^# the game stopped here: SIGSEGV" "$recording" || fail "the recording does not say where it stops"
frames=$(sed -n 's/^#! frames \([0-9]*\)$/\1/p' "$recording" | tail -n 1)
[ -n "$frames" ] || fail "the recording does not say how many frames it covers"
grep -q "^[0-9.]* key t up" "$recording" || fail "the recording lacks the events played before the crash"
"$game" --headless --input-script "$recording" --data-dir "$dir/replay" --state-out "$dir/replay.json" \
  2>"$dir/replay.stderr" || fail "the replay failed: $(cat "$dir/replay.stderr")"
grep -q "line skipped" "$dir/replay.stderr" && fail "the replay skipped lines: $(cat "$dir/replay.stderr")"
echo "crash test ($mode): the recording covers $frames frames and replays"
