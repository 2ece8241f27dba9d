#!/usr/bin/env bash
# Builds the Debian package: a Release build of the game and its tools in build-release (without
# the tests and benchmarks), then `cpack -G DEB` there. Prints the package's path; install it with
#   sudo apt-get install ./build-release/holdthevillage_<version>_<arch>.deb
# (or `sudo dpkg -i` it, then `sudo apt-get -f install` for what it depends on).
# JOBS=N limits the build to N jobs (default: every core).
# Needs what ./scripts/setup.sh --play installs, plus dpkg-dev (dpkg-shlibdeps names the exact
# library packages the binaries link against; without it the package names them itself).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build-release
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DHTV_TESTS=OFF -DHTV_BENCH=OFF >/dev/null
log="$dir/package-build.log"
if ! cmake --build "$dir" -j"${JOBS:-$(nproc)}" >"$log" 2>&1; then
  cat "$log" >&2
  echo "package: the build failed; its whole output is above and in $log" >&2
  exit 1
fi
if ! (cd "$dir" && cpack -G DEB) >>"$log" 2>&1; then
  cat "$log" >&2
  echo "package: cpack failed; its whole output is above and in $log" >&2
  exit 1
fi
package=$(ls -t "$dir"/holdthevillage_*.deb | head -n 1)
echo "package: $package"
if command -v dpkg-deb >/dev/null; then dpkg-deb --info "$package" | sed -n '/Package:/,$p'; fi
