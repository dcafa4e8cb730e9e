#!/usr/bin/env bash
# Configures and builds into build/ (Release). Extra arguments go to cmake --build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
# Under CI the benchmarks are left out (DM_BENCH=OFF): nothing there runs them,
# and they are a tenth of the build; a developer's ./test.sh still compiles them.
bench=ON
[[ "${CI:-}" == "true" ]] && bench=OFF
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DDM_THREAD_RULE=ON "-DDM_BENCH=${DM_BENCH:-$bench}" >/dev/null
cmake --build build "$@"
