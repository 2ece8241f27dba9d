#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test. With --sanitize, builds in
# build-asan with clang, AddressSanitizer, UndefinedBehaviorSanitizer and clang's float-cast and
# integer checks, and runs the tests there.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
dir=build
# Line tables, not full debug information: failures and sanitizer reports still name the file and
# line, and each file compiles about a fifth faster, which a two-core machine feels twice over.
flags=(-DHTV_TESTS=ON -DHTV_BENCH=ON "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-asan
  flags=(-DHTV_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DHTV_TESTS=ON -DHTV_BENCH=OFF)
  export CXX=clang++  # taken when the folder is configured for the first time
  # A folder configured with another compiler is configured afresh.
  if [ -f "$dir/CMakeCache.txt" ] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++' "$dir/CMakeCache.txt"; then
    rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
  fi
fi
# Four test processes a core: each makes the game's assets once for its share of the tests.
flags+=(-DHTV_TEST_SHARDS=$((4 * $(nproc))))
cmake -S . -B "$dir" "${flags[@]}" >/dev/null
cmake --build "$dir" -j"$(nproc)"
ctest --test-dir "$dir" --output-on-failure -j"$(nproc)"
