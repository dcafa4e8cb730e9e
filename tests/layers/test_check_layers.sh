#!/usr/bin/env bash
# The layer check passes on the tree as it is, and fails on a planted include
# that points up (naming the file, the line and both floors), on a new
# folder of the game that has no floor, on a planted definition of a lower
# floor's function on a higher floor.
set -uo pipefail
src=$1
check=$src/scripts/check_layers.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# Copies the game folders once; each case links to that copy (planted files
# are new files).
base=$scratch/base
mkdir -p "$base"
for d in core kit script world body guilds items net edit npc render environment input ui story circuitry mods app; do
    [[ -d $src/$d ]] && cp -r "$src/$d" "$base/"
done
copy_tree() {  # root
    local root=$1
    mkdir -p "$root"
    cp -al "$base/." "$root/"
}

# Runs the check on a planted root: it passes, or fails with the message.
check_root() {  # name root expect(pass|fail) message
    local name=$1 root=$2 expect=$3 message=$4 out rc
    out=$("$check" "$root" 2>&1); rc=$?
    if [[ $expect == pass ]]; then
        if [[ $rc != 0 ]]; then echo "FAIL $name: expected a pass, got: $out"; failures=$((failures + 1)); fi
    elif [[ $rc == 0 || $out != *"$message"* ]]; then
        echo "FAIL $name: expected '$message', got rc=$rc: $out"
        failures=$((failures + 1))
    fi
}

# Copies the game folders, plants one line at line 3 of a new file, runs the check.
run_planted() {  # name file include expect(pass|fail) reason
    local name=$1 file=$2 inc=$3 expect=$4 reason=${5:-}
    local root=$scratch/$name
    copy_tree "$root"
    mkdir -p "$(dirname "$root/$file")"
    printf '#pragma once\n\n#include "%s"\n' "$inc" >"$root/$file"
    check_root "$name" "$root" "$expect" "$file:3: #include \"$inc\": $reason"
}

out=$("$check" "$src" 2>&1) || { echo "FAIL the tree itself: $out"; failures=$((failures + 1)); }
if [[ $out != *"no two folders depend on each other both ways"* ]]; then
    echo "FAIL the tree itself: no word on folders depending on each other both ways: $out"
    failures=$((failures + 1))
fi

run_planted input_to_app   input/planted.h       app/frame_steps.h        fail "the floor input/ may not include the higher floor app/"
run_planted gen_to_app     world/gen/planted.h   app/game_objects.h       fail "the floor world/ may not include the higher floor app/"
run_planted world_to_ui    world/planted.h       ui/pause/pause_menu.h    fail "the floor world/ may not include the higher floor ui/"
run_planted kit_to_world   kit/planted.h         world/block_type.h       fail "the floor kit/ may not include the higher floor world/"
run_planted world_to_gl    world/planted.h       render/mesh_upload.h     fail "the floor world/ may not include the higher floor render/"
run_planted core_to_world  core/planted.h        world/world.h            fail "the floor core/ may not include the higher floor world/"
run_planted script_to_item script/planted.h      items/item_defs.h        fail "the floor script/ may not include the higher floor items/"
run_planted npc_to_input   npc/planted.h         input/panel_state.h      fail "the floor npc/ may not include the higher floor input/"
run_planted items_to_ui    items/planted.h       ui/pause/pause_menu.h    fail "the floor items/ may not include the higher floor ui/"
run_planted env_to_ui      environment/planted.h ui/pause/sound_panel.h   fail "the floor environment/ may not include the higher floor ui/"
run_planted render_to_input render/planted.h     input/pointer.h          fail "the floor render/ may not include the higher floor input/"
run_planted net_to_render  net/planted.h         render/render_params.h   fail "the floor net/ may not include the higher floor render/"
run_planted body_to_edit   body/planted.h        edit/world_edit.h        fail "the floor body/ may not include the higher floor edit/"
run_planted edit_to_input  edit/planted.h        input/pointer.h          fail "the floor edit/ may not include the higher floor input/"
run_planted sub_is_folder  input/combat/planted.h ui/pause/pause_menu.h   fail "the floor input/ may not include the higher floor ui/"
run_planted no_folder      npc/planted.h         gadgets/widget.h         fail "points to a folder with no floor"
run_planted bare_name      npc/planted.h         npc.h                    fail "include the game's headers by their folder"
run_planted world_data     world/planted.h       world/decor_instances.h  pass
run_planted app_to_app     app/planted.h         app/frame_steps.h        pass
run_planted items_to_kit   items/planted.h       kit/overlay.h            pass
run_planted npc_to_edit    npc/planted.h         edit/world_edit.h        pass
run_planted render_to_body render/planted.h      body/camera.h            pass
run_planted ui_to_input    ui/planted.h          input/pointer.h          pass
cases=23

# A new folder of the game with a source file but no floor fails, by name.
root=$scratch/new_folder
mkdir -p "$root/gadgets"
cp -r "$src/core" "$root/"
printf '#pragma once\n' >"$root/gadgets/widget.h"
out=$("$check" "$root" 2>&1); rc=$?
if [[ $rc == 0 || $out != *"gadgets/: a folder of the game with no floor"* ]]; then
    echo "FAIL new_folder: expected the folder named, got rc=$rc: $out"
    failures=$((failures + 1))
fi
cases=$((cases + 2))

# Definitions: a header declares on one floor, a source file defines on
# another; the check passes, or fails naming the file, the line (3: the line
# after the include) and both floors.
run_defs() {  # name header header-body source source-body expect(pass|fail) message
    local name=$1 header=$2 hbody=$3 source=$4 sbody=$5 expect=$6 message=$7
    local root=$scratch/$name
    copy_tree "$root"
    mkdir -p "$(dirname "$root/$header")" "$(dirname "$root/$source")"
    printf '#pragma once\n\n%s\n' "$hbody" >"$root/$header"
    printf '#include "%s"\n\n%s\n' "$header" "$sbody" >"$root/$source"
    check_root "$name" "$root" "$expect" "$message"
}

method_h='struct PlantedThing { int plantedCount() const; };'
method_cpp='int PlantedThing::plantedCount() const { return 3; }'
free_h='namespace planted { int plantedSum(int a, int b); }'
free_cpp='int planted::plantedSum(int a, int b) { return a + b; }'
run_defs method_up      world/planted_thing.h "$method_h" render/planted_thing.cpp "$method_cpp" fail \
    "render/planted_thing.cpp:3: PlantedThing::plantedCount is declared on the floor world/ (world/planted_thing.h) but defined on the higher floor render/"
run_defs method_same    world/planted_thing.h "$method_h" world/mesh/planted_thing.cpp "$method_cpp" pass ""
run_defs method_in_sub  world/planted_thing.h "$method_h" input/combat/planted_thing.cpp "$method_cpp" fail \
    "input/combat/planted_thing.cpp:3: PlantedThing::plantedCount is declared on the floor world/ (world/planted_thing.h) but defined on the higher floor input/"
run_defs free_up        items/planted_sum.h "$free_h" ui/planted_sum.cpp "$free_cpp" fail \
    "ui/planted_sum.cpp:3: planted::plantedSum is declared on the floor items/ (items/planted_sum.h) but defined on the higher floor ui/"
run_defs free_same      items/planted_sum.h "$free_h" items/planted_sum.cpp "$free_cpp" pass ""
run_defs free_in_ns     items/planted_sum.h "$free_h" ui/planted_sum.cpp \
    'namespace planted { int plantedSum(int a, int b) { return a - b; } }' fail \
    "ui/planted_sum.cpp:3: planted::plantedSum is declared on the floor items/ (items/planted_sum.h) but defined on the higher floor ui/"
run_defs inline_up      core/planted_sum.h 'int plantedTwice(int a);' app/planted_sum.h \
    'inline int plantedTwice(int a) { return 2 * a; }' fail \
    "app/planted_sum.h:3: plantedTwice is declared on the floor core/ (core/planted_sum.h) but defined on the higher floor app/"
run_defs anon_helper    world/planted_thing.h 'int plantedHelper(int a);' render/planted_thing.cpp \
    'namespace { int plantedHelper(int a) { return a + 1; } }' pass ""
run_defs static_helper  world/planted_thing.h 'int plantedHelper(int a);' render/planted_thing.cpp \
    'static int plantedHelper(int a) { return a + 1; }' pass ""
cases=$((cases + 9))

echo "$(( cases - failures )) passed, $failures failed"
[[ $failures == 0 ]]
