#!/usr/bin/env bash
# Installs what is missing, checks that includes point down the layers, builds,
# and runs every test: unit tests, the ThreadSanitizer build of the concurrency
# tests, the script language and the NPC file and kinds under AddressSanitizer and
# UndefinedBehaviorSanitizer, the fuzz targets for a bounded time, and the
# window tests under a private Xvfb that this script starts and stops.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
cd "$root"
scripts/install_deps.sh --test

jobs=$(nproc)
start=$(date +%s)

echo "== layers"
scripts/check_layers.sh

echo "== build"
scripts/build.sh

echo "== thread sanitizer build"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDM_SANITIZE=thread >/dev/null
cmake --build build-tsan
echo "== thread sanitizer tests"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" ctest --test-dir build-tsan --output-on-failure -j "$jobs"

echo "== address and undefined-behaviour sanitizer: script language"
cmake -S . -B build-asan-script -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDM_SANITIZE="address,undefined" \
  -DDM_SANITIZE_FOLDERS=script >/dev/null
cmake --build build-asan-script --target test_script
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS="halt_on_error=1 print_stacktrace=1" \
  build-asan-script/tests/script/test_script --gtest_brief=1

echo "== address and undefined-behaviour sanitizer: NPC file and NPC kinds from packets and mods, world store"
cmake -S . -B build-asan-npc -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDM_SANITIZE="address,undefined" \
  "-DDM_SANITIZE_FOLDERS=world;render;items;input;npc" >/dev/null
cmake --build build-asan-npc --target test_npc_file test_npc_kinds test_spawn_threads test_world_concurrency
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS="halt_on_error=1 print_stacktrace=1" \
  build-asan-npc/tests/npc/test_npc_file --gtest_brief=1
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS="halt_on_error=1 print_stacktrace=1" \
  build-asan-npc/tests/npc/test_npc_kinds --gtest_brief=1
# The spawn-queue drain at the NPC ceiling: held NPCs never move.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS="halt_on_error=1 print_stacktrace=1" \
  build-asan-npc/tests/creature_steps/test_spawn_threads --gtest_brief=1
# Readers, a writer, unloads and resets together: no read of a freed chunk.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS="halt_on_error=1 print_stacktrace=1" \
  build-asan-npc/tests/world/test_world_concurrency --gtest_brief=1

echo "== fuzzing (one bounded time shared by the targets)"
scripts/fuzz.sh 90
tests/fuzz/run_script_fuzz.sh 60

echo "== tests"
# A private X server for the window tests, stopped whatever happens.
source scripts/xvfb.sh
start_private_xvfb
trap stop_private_xvfb EXIT
# The X server is up: a GL test that still finds no display fails, never skips.
export DM_REQUIRE_DISPLAY=1
ctest --test-dir build --output-on-failure -j "$jobs" --timeout 900
echo "test.sh took $(( $(date +%s) - start )) s"
