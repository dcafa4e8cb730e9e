#!/usr/bin/env bash
# Checks that the game's includes point down the layers:
#   core/    includes only core/;
#   world/   includes only world/, core/ and the plain-data render headers below;
#   script/  includes only script/ and core/;
#   nothing but app/ includes app/ (app/ is the top).
# Every other folder may include the rest. Tests, tools and benchmarks are not
# checked. Prints file:line for each include that breaks a rule; exit 1 then.
# Usage: scripts/check_layers.sh [root]   (default: the project root)
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

folders=(core world render input items ui environment npc story net circuitry script guilds mods app)
# Headers of render/ that hold plain data and make no GL call: the records World keeps.
world_render_data=(render/decor_instances.h render/world_uniforms.h render/chunk_vertex.h)

present=()
for f in "${folders[@]}"; do [[ -d $f ]] && present+=("$f"); done
[[ ${#present[@]} -gt 0 ]] || { echo "check_layers: no game folders under $root" >&2; exit 2; }

out=$(grep -rnE --include='*.h' --include='*.cpp' --include='*.hpp' --include='*.inl' \
          '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "${present[@]}" |
      awk -v allowed="${world_render_data[*]}" '
        BEGIN { n = split(allowed, a, " "); for (i = 1; i <= n; i++) ok[a[i]] = 1 }
        {
            split($0, p, ":"); file = p[1]; line = p[2]
            inc = $0; sub(/^[^"]*"/, "", inc); sub(/".*$/, "", inc)
            from = file; sub(/\/.*$/, "", from)
            to = ""; if (index(inc, "/")) { to = inc; sub(/\/.*$/, "", to) }
            why = ""
            if (to == "app" && from != "app") why = "only app/ may include app/"
            else if (from == "core" && to != "core") why = "core/ includes only core/"
            else if (from == "world" && to != "world" && to != "core" && !(inc in ok))
                why = "world/ includes only world/, core/ and render/ data headers"
            else if (from == "script" && to != "script" && to != "core") why = "script/ includes only script/ and core/"
            else if (to == "") why = "include the game'"'"'s headers by their folder"
            if (why != "") printf "%s:%s: #include \"%s\": %s\n", file, line, inc, why
        }') || true
bad=0
if [[ -n $out ]]; then
    echo "$out"
    bad=1
fi

if [[ $bad == 1 ]]; then
    echo "check_layers: includes that point up the layers (see above)" >&2
    exit 1
fi
echo "check_layers: every include points down"
