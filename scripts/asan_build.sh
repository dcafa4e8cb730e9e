#!/usr/bin/env bash
# Configures and builds build-asan: the one instrumented build (clang, address
# and undefined-behaviour sanitizers, fuzzing coverage) that serves both the
# tests labelled READERS and the fuzz targets, so that the readers of outside
# bytes are compiled once for both. Extra arguments go to cmake --build.
#   scripts/asan_build.sh [--target ...]
# app/ comes last (the other folders' unity units keep their files, only the
# last grows): the tests labelled APP_READERS read outside bytes through its
# wiring (test.sh's -L "READERS|MEMORY" picks them, a pattern).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DDM_SANITIZE="address,undefined,fuzzer-no-link" -DDM_FUZZ=ON \
  "-DDM_SANITIZE_FOLDERS=kit;world;body;edit;render;items;script;ui;input;npc;environment;story;guilds;net;circuitry;mods;app" >/dev/null
cmake --build build-asan "$@"
