#!/usr/bin/env bash
# The layer check passes on the tree as it is, and fails on a planted include
# that points up, naming the file and the line.
set -uo pipefail
src=$1
check=$src/scripts/check_layers.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# Copies the game folders, plants one line at line 3 of a new file, runs the check.
run_planted() {  # name file include expect(pass|fail) reason
    local name=$1 file=$2 inc=$3 expect=$4 reason=${5:-}
    local root=$scratch/$name
    mkdir -p "$root"
    for d in core world render input items ui script app; do cp -r "$src/$d" "$root/"; done
    mkdir -p "$(dirname "$root/$file")"
    printf '#pragma once\n\n#include "%s"\n' "$inc" >"$root/$file"
    local out rc
    out=$("$check" "$root" 2>&1); rc=$?
    if [[ $expect == pass ]]; then
        if [[ $rc != 0 ]]; then echo "FAIL $name: expected a pass, got: $out"; failures=$((failures + 1)); fi
    elif [[ $rc == 0 || $out != *"$file:3: #include \"$inc\": $reason"* ]]; then
        echo "FAIL $name: expected '$file:3' with '$reason', got rc=$rc: $out"
        failures=$((failures + 1))
    fi
}

out=$("$check" "$src" 2>&1) || { echo "FAIL the tree itself: $out"; failures=$((failures + 1)); }

run_planted input_to_app   input/planted.h      app/frame_steps.h      fail "only app/ may include app/"
run_planted gen_to_app     world/gen/planted.h  app/game_objects.h     fail "only app/ may include app/"
run_planted world_to_ui    world/planted.h      ui/overlay.h           fail "world/ includes only world/, core/ and render/ data headers"
run_planted world_to_gl    world/planted.h      render/mesh_upload.h   fail "world/ includes only world/, core/ and render/ data headers"
run_planted core_to_world  core/planted.h       world/world.h          fail "core/ includes only core/"
run_planted script_to_item script/planted.h     items/item_defs.h      fail "script/ includes only script/ and core/"
run_planted world_data     world/planted.h      render/decor_instances.h pass
run_planted app_to_app     app/planted.h        app/frame_steps.h      pass
run_planted input_to_ui    input/planted.h      ui/overlay.h           pass

echo "$(( 10 - failures )) passed, $failures failed"
[[ $failures == 0 ]]
