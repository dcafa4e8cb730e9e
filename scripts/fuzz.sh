#!/usr/bin/env bash
# Fuzzes the world-file loader, the ".guildblocks", ".npcs" and
# ".structures" and ".ge" readers with clang's libFuzzer (and AddressSanitizer) from small seed corpora,
# sharing one time budget evenly. Fails on any crash, hang (-timeout) or
# allocation over the cap (-rss_limit_mb, -malloc_limit_mb).
#   scripts/fuzz.sh [total seconds for all targets, default 180]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
targets=(world_load guild_blocks npc_load structures_load ge_load)
total=${1:-180}
secs=$(( total / ${#targets[@]} ))
(( secs > 0 )) || secs=1
build=build-fuzz

# Only the library folders the targets link, built with clang.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DDM_SANITIZE="fuzzer-no-link,address" -DDM_FUZZ=ON >/dev/null
cmake --build "$build" --target "${targets[@]/#/fuzz_}" npc_seed_writer

# Seeds in the repository, except the NPC files, which the game's writer makes.
seeds_world_load=tests/fuzz/seeds_world_load
seeds_guild_blocks=tests/fuzz/seeds_guild_blocks
seeds_structures_load=tests/fuzz/seeds_structures_load
seeds_ge_load=tests/fuzz/seeds_ge_load
seeds_npc_load="$build/seeds_npc_load"
rm -rf "$seeds_npc_load"
mkdir -p "$seeds_npc_load"
ASAN_OPTIONS=detect_leaks=1 "$build/tests/fuzz/npc_seed_writer" "$seeds_npc_load"

status=0
for t in "${targets[@]}"; do
  work="$build/corpus_$t"
  seeds_var="seeds_$t"
  mkdir -p "$work"
  echo "== fuzz $t for ${secs}s"
  # New inputs go to the work corpus; the seeds stay as they are.
  if ! ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=0" \
      "$build/tests/fuzz/fuzz_$t" "$work" "${!seeds_var}" \
      -max_total_time="$secs" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024 \
      -max_len=65536 -close_fd_mask=3 -print_final_stats=1 -artifact_prefix="$build/crash_$t-"; then
    echo "fuzz $t FAILED (artifacts: $build/crash_$t-*)"
    status=1
  fi
done
exit $status
