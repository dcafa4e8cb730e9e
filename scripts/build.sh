#!/usr/bin/env bash
# Configures and builds into build/ (Release). Extra arguments go to cmake --build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DDM_THREAD_RULE=ON >/dev/null
cmake --build build "$@"
