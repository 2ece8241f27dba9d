#!/usr/bin/env bash
# Installs what playing needs, builds the game quietly and starts it. Extra arguments go to the
# game (try --help). The build is shared with ./scripts/test.sh: a build folder that is new is set
# up without the tests and benchmarks, one that has them keeps them, and only the game is built.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh --play
flags=()
[ -f build/CMakeCache.txt ] || flags=(-DHTV_TESTS=OFF -DHTV_BENCH=OFF)
cmake -S . -B build "${flags[@]}" >/dev/null
echo "play: building the game (the first build takes a few minutes)"
log=build/play-build.log
if ! cmake --build build -j"$(nproc)" --target holdthevillage >"$log" 2>&1; then
  cat "$log" >&2
  echo "play: the build failed; its whole output is above and in $log" >&2
  exit 1
fi
exec ./build/holdthevillage "$@"
