#!/usr/bin/env bash
# Checks that every include of the game points to its own floor or below, and
# (second pass, scripts/check_definitions.sh with universal-ctags) that every
# function or method declared in a header on a floor is defined on that floor,
# not on a higher one.
# The floors, lowest first: one top-level folder each, and a file sits on the
# floor of the folder it is in (subfolders belong to their folder's floor).
# Tests, tools, benchmarks and scripts are not checked. A folder of the game
# with sources but no floor fails the check too: give it one here first.
# Prints file:line and both floors for each include or definition that points
# up; exit 1 then.
# Usage: scripts/check_layers.sh [root]   (default: the project root)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=${1:-$(cd "$here/.." && pwd)}
cd "$root"

floors=(
    "core|the state, shared types and hook tables every part uses; the game's object pointers, the log, the 8 x 8 font"
    "kit|the 2D kit: panel vertex lists, text and the panel GL program; the GL helpers (shaders, textures) drawing builds on"
    "script|the script language: compiler and virtual machine"
    "world|the world, its chunks, simulation, generation, files and worker threads, and the mesh and decoration records it keeps"
    "body|the player's body: the camera with its movement and collision, the key seam"
    "guilds|guilds, economy, build groups, regions and claims"
    "items|items, bags, crafting, the player record and progression, the player's upkeep and survival conditions"
    "net|the network endpoint and the packets, and the player-to-player trade they carry"
    "edit|the one road of block edits every actor takes, and the interaction hook table"
    "npc|creatures and villagers: model, behaviour, society, companions, guild villages and territory; the fighting with the player, the player's death and the dungeon rules"
    "render|meshing upload and drawing of the world, creatures, avatars and effects"
    "environment|weather, seasons and sound, and the fighting that sets fire or raises a storm; the wands' lasting effects"
    "input|keys, pointer, console and interaction"
    "story|quests, the language-model client and the narrator"
    "circuitry|circuitry, devices, the terminal, currency and what their screens do"
    "ui|the screens: front end, menus, HUD, character screen and panels"
    "mods|the mod loader, its host table, the mods' packets and the data they save"
    "app|start-up, the frame loop and its steps, shutdown; nothing includes it"
)
# Top-level folders that hold no game code.
not_game=(tests bench tools scripts cmake assets)

table=""
for f in "${floors[@]}"; do
    name=${f%%|*}
    # A floor is a whole top-level folder, so the path of a file names its floor.
    [[ $name != */* ]] || { echo "check_layers: the floor $name is not a top-level folder" >&2; exit 2; }
    table+="$name "
done

bad=0
# Every top-level folder with sources needs a floor.
for d in */; do
    d=${d%/}
    [[ $d == build* || " ${not_game[*]} " == *" $d "* ]] && continue
    [[ " $table " == *" $d "* ]] && continue
    if [[ -n $(find "$d" \( -name '*.h' -o -name '*.cpp' -o -name '*.hpp' -o -name '*.inl' \) -print -quit) ]]; then
        echo "$d/: a folder of the game with no floor (add it to scripts/check_layers.sh)"
        bad=1
    fi
done

present=()
for f in $table; do [[ -d $f ]] && present+=("$f"); done
[[ ${#present[@]} -gt 0 ]] || { echo "check_layers: no game folders under $root" >&2; exit 2; }

out=$(grep -rnE --include='*.h' --include='*.cpp' --include='*.hpp' --include='*.inl' \
          '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "${present[@]}" |
      awk -v table="$table" '
        BEGIN { n = split(table, t, " "); for (i = 1; i <= n; i++) rank[t[i]] = i }
        # The floor of a path: its top-level folder, if the table has it.
        function floor_of(path,    parts, k) {
            k = split(path, parts, "/")
            return (k > 1 && (parts[1] in rank)) ? parts[1] : ""
        }
        {
            split($0, p, ":"); file = p[1]; line = p[2]
            inc = $0; sub(/^[^"]*"/, "", inc); sub(/".*$/, "", inc)
            from = floor_of(file)
            if (!index(inc, "/")) { why = "include the game'"'"'s headers by their folder" }
            else {
                to = floor_of(inc); why = ""
                if (to == "") why = "points to a folder with no floor"
                else if (rank[to] > rank[from]) why = "the floor " from "/ may not include the higher floor " to "/"
            }
            if (why != "") printf "%s:%s: #include \"%s\": %s\n", file, line, inc, why
        }') || true
if [[ -n $out ]]; then
    echo "$out"
    bad=1
fi

# The second pass: definitions on the floor of their declaration.
rc=0
defs=$("$here/check_definitions.sh" "$root" $table) || rc=$?
if [[ $rc == 1 ]]; then
    echo "$defs"
    bad=1
elif [[ $rc != 0 ]]; then
    exit "$rc"
fi

if [[ $bad == 1 ]]; then
    echo "check_layers: includes or definitions that point up the floors, or folders without a floor (see above)" >&2
    exit 1
fi
echo "check_layers: every include points to its own floor or below"
echo "check_layers: every function is defined on the floor that declares it"
echo "check_layers: no two folders depend on each other both ways (each folder is one floor, and no include or definition points up)"
