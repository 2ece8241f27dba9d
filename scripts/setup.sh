#!/usr/bin/env bash
# Installs the Debian packages that are missing. With --play, only what building and playing the
# game needs; without it, also the tests', benchmarks' and tools' needs: GoogleTest, Google
# Benchmark, clang and its sanitizer runtime (the sanitizer build and the fuzzer), Xvfb (window
# runs without a display), a German locale (the save files' locale tests), gnuplot (the balance
# charts), GNU time (the bot's peak memory) and Box2D (the trigger bench's peer).
set -euo pipefail
PLAY_PACKAGES=(build-essential cmake pkg-config libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev
               fonts-dejavu-core nlohmann-json3-dev)
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-dev xvfb xauth locales
               gnuplot-nox time libbox2d-dev)
play_only=0
[ "${1:-}" = "--play" ] && play_only=1
packages=("${PLAY_PACKAGES[@]}")
[ "$play_only" -eq 0 ] && packages+=("${TEST_PACKAGES[@]}")
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y "${missing[@]}"
fi
[ "$play_only" -eq 1 ] && exit 0
# A locale with a decimal comma, so the tests can show that save files do not depend on it.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  echo "setup: generating the de_DE.UTF-8 locale"
  $SUDO localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "setup: could not generate de_DE.UTF-8; its tests will be skipped"
fi
