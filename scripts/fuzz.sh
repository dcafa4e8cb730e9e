#!/usr/bin/env bash
# Fuzzes the world-file loader and the ".guildblocks" reader with clang's
# libFuzzer (and AddressSanitizer) for a bounded time each, from the small seed
# corpora in tests/fuzz. Fails on any crash, hang (-timeout) or allocation over
# the cap (-rss_limit_mb, -malloc_limit_mb).
#   scripts/fuzz.sh [seconds per target, default 60]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
secs=${1:-60}
build=build-fuzz

# Only the library folders the targets link, built with clang.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DDM_SANITIZE="fuzzer-no-link,address" -DDM_FUZZ=ON >/dev/null
cmake --build "$build" --target fuzz_world_load fuzz_guild_blocks

status=0
for t in world_load guild_blocks; do
  work="$build/corpus_$t"
  mkdir -p "$work"
  echo "== fuzz $t for ${secs}s"
  # New inputs go to the work corpus; the seeds in the repository stay as they are.
  if ! ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=0" \
      "$build/tests/fuzz/fuzz_$t" "$work" "tests/fuzz/seeds_$t" \
      -max_total_time="$secs" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024 \
      -max_len=65536 -close_fd_mask=3 -print_final_stats=1 -artifact_prefix="$build/crash_$t-"; then
    echo "fuzz $t FAILED (artifacts: $build/crash_$t-*)"
    status=1
  fi
done
exit $status
