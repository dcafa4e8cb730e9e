#!/usr/bin/env bash
# Installs what is missing, checks the tree's rules (includes point down the
# layers, GL tests never skip for a missing display, no class name is defined
# twice), builds, and runs every test: the unit and end-to-end tests of the
# Release build under a private Xvfb that this script starts and stops; the
# tests labelled THREADS and APP_THREADS under ThreadSanitizer; the tests
# labelled READERS, APP_READERS and MEMORY under the address and
# undefined-behaviour sanitizers, whose build also gives the fuzz targets,
# which run for a bounded time. Each phase's time is
# printed, and a table of them at the end.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
cd "$root"

jobs=$(nproc)
start=$(date +%s)
phases=()
phase_start=$start
# phase NAME: closes the phase before (recording its time) and opens NAME.
phase() {
  local now
  now=$(date +%s)
  if [[ -n "${phase_name:-}" ]]; then
    phases+=("$(printf '%-60s %6d s' "$phase_name" $(( now - phase_start )))")
    echo "-- $phase_name took $(( now - phase_start )) s"
  fi
  phase_name=$1
  phase_start=$now
  [[ -n "$phase_name" ]] && echo "== $phase_name"
  return 0
}
summary() {
  phase ""
  echo "== phase times"
  printf '%s\n' "${phases[@]}"
  echo "test.sh took $(( $(date +%s) - start )) s"
}

phase "install"
scripts/install_deps.sh --test

phase "checks: layers, hook slots, GL skips, class names"
scripts/check_layers.sh
scripts/check_slots.sh
scripts/check_gl_skips.sh
scripts/check_type_names.py

phase "build (Release)"
scripts/build.sh

phase "thread sanitizer: build"
# app/ and mods/ for the tests whose threads start through the game's wiring
# (APP_THREADS); they come last, so the other folders' unity units keep
# their files (only the last grows). ctest's -L is a pattern: THREADS picks
# APP_THREADS too.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDM_SANITIZE=thread \
  "-DDM_SANITIZE_FOLDERS=kit;world;body;edit;render;items;script;ui;input;npc;environment;story;guilds;net;circuitry;mods;app" >/dev/null
cmake --build build-tsan
phase "thread sanitizer: tests labelled THREADS and APP_THREADS"
# The GL tests among them run in the Release phase under the private X server:
# this phase has no display, and Mesa's own threads are not instrumented.
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tests/tsan.supp" \
  ctest --test-dir build-tsan --output-on-failure -j "$jobs" -L THREADS -LE gl

phase "address/undefined sanitizer and fuzzing: build"
scripts/asan_build.sh
phase "address/undefined sanitizer: tests labelled READERS, APP_READERS and MEMORY"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS="halt_on_error=1 print_stacktrace=1" \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" -L "READERS|MEMORY" -LE HOSTILE
phase "address/undefined sanitizer: a hostile player against the host endpoint"
# Ten seconds of a separate program that links only ENet sending what no
# player may send; the host runs instrumented and may not fault.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS="halt_on_error=1 print_stacktrace=1" \
  ctest --test-dir build-asan --output-on-failure -L HOSTILE

phase "fuzzing (bounded time)"
scripts/fuzz.sh 90 60

phase "tests (Release)"
# A private X server for the window tests, stopped whatever happens.
source scripts/xvfb.sh
start_private_xvfb
trap stop_private_xvfb EXIT
# The X server is up: a GL test that still finds no display fails, never skips.
export DM_REQUIRE_DISPLAY=1
# Each end-to-end case runs the game on an X server of its own; as many run
# side by side as half the cores allow (the software GL of one game keeps
# about two cores busy), one at a time on two cores.
e2e_slots=$(( jobs / 2 > 1 ? jobs / 2 : 1 ))
printf '{"version":{"major":1,"minor":0},"local":[{"e2e":[{"id":"slots","slots":%d}]}]}\n' "$e2e_slots" \
  > build/e2e_resources.json
ctest --test-dir build --output-on-failure -j "$jobs" --timeout 900 --resource-spec-file "$PWD/build/e2e_resources.json"
summary
