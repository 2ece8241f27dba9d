#!/usr/bin/env bash
# The drawn frame of the busiest wave in a real window with vsync off (a private Xvfb when there
# is no DISPLAY): runs drawn_frame_bench, which prints median, p90 and maximum of the game's work
# and of the present.
#   bench/drawn_frame.sh [BUILD_DIR] [FRAMES]     (default build-rel, 600 frames)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dir=${1:-$here/../build-rel}
frames=${2:-600}
[[ -x $dir/drawn_frame_bench ]] || { echo "no drawn_frame_bench in $dir" >&2; exit 1; }
source "$here/session.sh"
bench_display
echo "display $DISPLAY ($(command -v Xvfb >/dev/null && echo Xvfb or given))"
"$dir/drawn_frame_bench" --frames "$frames"
