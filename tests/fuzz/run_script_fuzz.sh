#!/usr/bin/env bash
# Builds the script fuzz targets with clang's libFuzzer (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for the given seconds (default 30).
# Fails on any crash, hang, sanitizer report or oversized allocation; the
# seeds in tests/fuzz/seeds_script stay as they are.
#   tests/fuzz/run_script_fuzz.sh [seconds] [build-dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-30}
out=${2:-$root/build-fuzz-script}
mkdir -p "$out"
cxx=${CLANGXX:-clang++}
flags=(-std=c++20 -O1 -g -fno-omit-frame-pointer -ffp-contract=off
       -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I"$root")
sources=("$root/script/value.cpp" "$root/script/compiler.cpp" "$root/script/compiler_expr.cpp" "$root/script/vm.cpp")
status=0
for target in fuzz_script_compile fuzz_script_run; do
  echo "== $target: build"
  "$cxx" "${flags[@]}" "$root/tests/fuzz/$target.cpp" "${sources[@]}" -o "$out/$target"
  corpus="$out/corpus_$target"
  mkdir -p "$corpus"
  echo "== $target: ${seconds} s"
  # One run holds at most its stack and slots of 64 KB strings, and no single
  # allocation may pass 64 MB; the process limit leaves room for the
  # sanitizer's quarantine, kept small, while a script churns through strings.
  if ! UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ASAN_OPTIONS=quarantine_size_mb=64 \
      "$out/$target" "$corpus" "$root/tests/fuzz/seeds_script" \
      -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=64 \
      -max_len=70000 -print_final_stats=1 -artifact_prefix="$out/${target}_" 2>"$out/$target.log"; then
    tail -n 60 "$out/$target.log"
    echo "== $target: FAILED (log: $out/$target.log)"
    status=1
  else
    grep -E '^(stat::number_of_executed_units|Done)' "$out/$target.log" || true
  fi
done
exit $status
