#!/usr/bin/env bash
# Builds the save record reader's fuzz target with clang (libFuzzer, ASan, UBSan) and runs it for
# SECONDS seconds (default 60) from the seed corpus in fuzz/corpus. Exits non-zero on a crash, a
# leak, a timeout or running out of memory; the input that did it is left in build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
seconds="${1:-60}"
out=build-fuzz
mkdir -p "$out/corpus"
sources=(fuzz/nrbf_reader_fuzz.cpp game/save/GameData.cpp engine/serial/NrbfReader.cpp
         engine/serial/NrbfWriter.cpp game/save/NrbfGameData.cpp
         engine/core/Assert.cpp engine/core/FatalReport.cpp engine/core/Log.cpp)
clang++ -std=c++20 -O1 -g -I. -Wall -Wextra -ffp-contract=off -DENGINE_ASSERTS=1 \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer \
    "${sources[@]}" -o "$out/nrbf_reader_fuzz"
# New inputs go to the working corpus; the seeds in fuzz/corpus stay as they are.
"$out/nrbf_reader_fuzz" "$out/corpus" fuzz/corpus -max_total_time="$seconds" -timeout=5 \
    -rss_limit_mb=1024 -max_len=65536 -artifact_prefix="$out/" -print_final_stats=1
