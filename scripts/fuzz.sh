#!/usr/bin/env bash
# Fuzzes the readers of outside bytes with clang's libFuzzer under the address
# and undefined-behaviour sanitizers: the world-file loader, the ".guildblocks", ".panelblocks",
# ".npcs", ".structures" and ".ge" readers, the group and region files' reader,
# the block claims file's reader, the reputation file's reader, the roles and identities files' readers, the
# guild file's reader,
# the network endpoint's packet handling as host and as client, every packet
# reader of the catalogue with its writer, the leaderboard
# data body, the terminal
# shell's commands on a populated circuitry, the circuitry state text, the
# ".shops" and ".portals" files, the mod data file,
# and the script compiler and virtual machine. The targets come from build-asan
# (scripts/asan_build.sh), the build the READERS tests use too. Fails on any
# crash, hang (-timeout), sanitizer report or allocation over the cap
# (-rss_limit_mb, -malloc_limit_mb).
#   scripts/fuzz.sh [seconds for the file readers together, default 90]
#                   [seconds for each script target, default 60]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
file_targets=(world_load guild_blocks panel_blocks npc_load structures_load ge_load group_perms_load block_perms_load reputation_load roles_load guilds_load net_host
              net_client packet_codec terminal_command mod_data state_text shops_load chunk_transfer leaderboard_data portal_file)
script_targets=(script_compile script_run)
file_total=${1:-90}
script_secs=${2:-60}
file_secs=$(( file_total / ${#file_targets[@]} ))
(( file_secs > 0 )) || file_secs=1
build=build-asan

all=("${file_targets[@]}" "${script_targets[@]}")
scripts/asan_build.sh --target "${all[@]/#/fuzz_}" npc_seed_writer

# Seeds in the repository, except the NPC files, which the game's writer makes.
seeds_world_load=tests/fuzz/seeds_world_load
seeds_guild_blocks=tests/fuzz/seeds_guild_blocks
seeds_panel_blocks=tests/fuzz/seeds_panel_blocks
seeds_structures_load=tests/fuzz/seeds_structures_load
seeds_ge_load=tests/fuzz/seeds_ge_load
seeds_group_perms_load=tests/fuzz/seeds_group_perms_load
seeds_block_perms_load=tests/fuzz/seeds_block_perms_load
seeds_reputation_load=tests/fuzz/seeds_reputation_load
seeds_roles_load=tests/fuzz/seeds_roles_load
seeds_guilds_load=tests/fuzz/seeds_guilds_load
seeds_net_host=tests/fuzz/seeds_net
seeds_net_client=tests/fuzz/seeds_net
seeds_packet_codec=tests/fuzz/seeds_net
seeds_terminal_command=tests/fuzz/seeds_terminal
seeds_mod_data=tests/fuzz/seeds_mod_data
seeds_state_text=tests/fuzz/seeds_state_text
seeds_shops_load=tests/fuzz/seeds_shops_load
seeds_chunk_transfer=tests/fuzz/seeds_chunk_transfer
seeds_leaderboard_data=tests/fuzz/seeds_leaderboard_data
seeds_portal_file=tests/fuzz/seeds_portal_file
seeds_script_compile=tests/fuzz/seeds_script
seeds_script_run=tests/fuzz/seeds_script
seeds_npc_load="$build/seeds_npc_load"
rm -rf "$seeds_npc_load"
mkdir -p "$seeds_npc_load"
ASAN_OPTIONS=detect_leaks=1 "$build/tests/fuzz/npc_seed_writer" "$seeds_npc_load"

# Each fuzzer runs on one thread: as many run side by side as there are
# cores, each for its own full time, and their summaries are printed in order
# when all are done.
jobs=$(nproc)
# fuzz TARGET SECONDS ASAN_OPTIONS LIBFUZZER-OPTIONS...: runs one target and
# leaves its summary in $build/fuzz_TARGET.summary and 0 or 1 in .status.
fuzz() {
  local t=$1 secs=$2 asan=$3
  shift 3
  local work="$build/corpus_$t" seeds_var="seeds_$t" log="$build/fuzz_$t.log"
  local summary="$build/fuzz_$t.summary"
  mkdir -p "$work"
  echo "== fuzz $t for ${secs}s" >"$summary"
  # New inputs go to the work corpus; the seeds stay as they are.
  if ASAN_OPTIONS="$asan" UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
      "$build/tests/fuzz/fuzz_$t" "$work" "${!seeds_var}" \
      -max_total_time="$secs" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$build/crash_$t-" "$@" 2>"$log"; then
    grep -E '^(stat::number_of_executed_units|Done)' "$log" >>"$summary" || true
    echo 0 >"$build/fuzz_$t.status"
  else
    { tail -n 60 "$log"; echo "fuzz $t FAILED (log: $log, artifacts: $build/crash_$t-*)"; } >>"$summary"
    echo 1 >"$build/fuzz_$t.status"
  fi
}
# start CMD...: runs CMD in the background once fewer than $jobs run.
start() {
  while (( $(jobs -rp | wc -l) >= jobs )); do wait -n || true; done
  "$@" &
}
for t in "${all[@]}"; do rm -f "$build/fuzz_$t.status" "$build/fuzz_$t.summary"; done
for t in "${file_targets[@]}"; do
  start fuzz "$t" "$file_secs" "detect_leaks=1:allocator_may_return_null=0" \
    -malloc_limit_mb=1024 -max_len=65536 -close_fd_mask=3
done
# One script run holds at most its stack and slots of 64 KB strings, and no
# single allocation may pass 64 MB; the sanitizer's quarantine is kept small
# while a script churns through strings.
for t in "${script_targets[@]}"; do
  start fuzz "$t" "$script_secs" "quarantine_size_mb=64" -malloc_limit_mb=64 -max_len=70000
done
wait
status=0
for t in "${all[@]}"; do
  cat "$build/fuzz_$t.summary" 2>/dev/null || echo "fuzz $t left no summary"
  # A target that left no status died with the script's shell: a failure.
  [[ "$(cat "$build/fuzz_$t.status" 2>/dev/null)" == 0 ]] || status=1
done
exit $status
