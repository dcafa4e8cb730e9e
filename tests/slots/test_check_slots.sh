#!/usr/bin/env bash
# The slot check passes on the tree as it is; a slot that only a test fills
# makes it fail, naming the slot; every way the game fills a slot counts, and
# clearing one does not; test seams and listed slots pass; stale list lines fail;
# a slot the game fills in two places, or an installer that wraps a slot's
# earlier value, fails.
set -uo pipefail
src=$1
check=$src/scripts/check_slots.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
cases=0

fail() { echo "FAIL $*"; failures=$((failures + 1)); }

# expect NAME ROOT pass|fail [TEXT...]: every TEXT must be in the output.
expect() {
    local name=$1 root=$2 want=$3; shift 3
    cases=$((cases + 1))
    local out rc
    out=$("$check" "$root" 2>&1); rc=$?
    if [[ $want == pass && $rc != 0 ]]; then fail "$name: expected a pass, got rc=$rc: $out"; return; fi
    if [[ $want == fail && $rc != 1 ]]; then fail "$name: expected a failure, got rc=$rc: $out"; return; fi
    local t
    for t in "$@"; do
        [[ $out == *"$t"* ]] || fail "$name: expected '$t' in: $out"
    done
}
# refuse NAME ROOT TEXT: TEXT must not be in the output.
refuse() {
    local out
    out=$("$check" "$2" 2>&1)
    [[ $out != *"$3"* ]] || fail "$1: did not expect '$3' in: $out"
}

expect tree "$src" pass "check_slots: "

# A slot planted in a real table of a scratch copy, filled only by a test.
copy=$scratch/copy
mkdir -p "$copy"
for d in "$src"/*/; do
    d=$(basename "$d")
    [[ $d == build* || $d == bench || $d == tools || $d == tests || $d == cmake ]] && continue
    cp -r "$src/$d" "$copy/"
done
mkdir -p "$copy/tests/combat"
sed -i 's|^    std::function<double()> clock = glfwCombatSeconds;|&\n    std::function<void()> plantedSlot;|' "$copy/npc/combat/combat_state.h"
grep -q plantedSlot "$copy/npc/combat/combat_state.h" || fail "planting: the combat table moved"
printf '#include "npc/combat/combat_state.h"\nvoid planted() { g_combatHooks.plantedSlot = [] {}; }\n' \
    >"$copy/tests/combat/planted_fill.cpp"
expect planted_real "$copy" fail "npc/combat/combat_state.h:" "CombatHooks.plantedSlot: no game code fills this slot"
# The same slot filled by the game: the check passes again.
mv "$copy/tests/combat/planted_fill.cpp" "$copy/npc/combat/planted_fill.cpp"
expect planted_real_filled "$copy" pass

# A real slot filled a second time by another installer of the game, and one
# wrapped by an installer that keeps its earlier value: each is named.
cat >"$copy/app/planted_second.cpp" <<'C'
#include "npc/npc_weather_hooks.h"
void installPlantedWeather() {
    g_npcWeatherHooks.weather = [](NPC&, float, float&) {};
}
C
expect real_second_fill "$copy" fail "app/weather_wiring.cpp:" \
    "NpcWeatherHooks.weather is filled again (first at app/planted_second.cpp:3)"
cat >"$copy/app/planted_second.cpp" <<'C'
#include "npc/npc_weather_hooks.h"
void installPlantedWrap() {
    std::function<void(NPC&, float, float&)> others = g_npcWeatherHooks.weather;
    g_npcWeatherHooks.weather = [others](NPC& n, float dt, float& speed) {
        if (others) others(n, dt, speed);
    };
}
C
expect real_wrap "$copy" fail "app/planted_second.cpp:3: NpcWeatherHooks.weather: its earlier value is taken to wrap it"
rm "$copy/app/planted_second.cpp"
expect real_once_again "$copy" pass

# A real reaction slot filled by a frame step where it finds it empty (filled
# lazily, whenever that step first runs): named.
cat >"$copy/npc/villages/planted_lazy.cpp" <<'C'
#include "guilds/guild_registry.h"
#include "npc/villages/guild_reactions.h"
void plantedLazyReactions(GuildManager& guilds) {
    if (!guilds.onWarEvent) guilds.onWarEvent = onGuildWarEvent;
}
C
expect real_lazy_fill "$copy" fail "npc/villages/planted_lazy.cpp:4: onWarEvent is filled where it is found empty"
rm "$copy/npc/villages/planted_lazy.cpp"

# A handler slot planted in the network endpoint's table (which each endpoint
# holds as a member), a function member planted in the endpoint itself, and a
# function global and a function pointer global planted beside a real one:
# filled only by a test, each is named; filled by the game, or marked a test
# seam, the check passes.
sed -i 's|^    std::function<void(uint32_t playerId, uint8_t emote)> emoteHandler = \[\](auto&&...) {};|&\n    std::function<void(uint32_t playerId)> plantedHook;|' "$copy/net/network_hooks.h"
grep -q plantedHook "$copy/net/network_hooks.h" || fail "planting: the emote slot moved"
sed -i 's|^    uint32_t editSender = 0;|&\n    std::function<void(uint32_t playerId)> plantedHandler;|' "$copy/net/network.h"
grep -q plantedHandler "$copy/net/network.h" || fail "planting: the edit sender moved"
cat >>"$copy/items/item_notice.h" <<'H'
extern std::function<void(int)> g_plantedGlobal;
extern void (*g_plantedPointer)(int);
H
printf 'std::function<void(int)> g_plantedGlobal;\nvoid (*g_plantedPointer)(int) = nullptr;\n' >>"$copy/items/item_notice.cpp"
cat >"$copy/tests/combat/planted_fill.cpp" <<'C'
#include "net/network.h"
#include "items/item_notice.h"
void planted(Network& net) {
    net.hooks.plantedHook = [](uint32_t) {};
    net.plantedHandler = [](uint32_t) {};
    g_plantedGlobal = [](int) {};
    g_plantedPointer = +[](int) {};
}
C
expect planted_function_slots "$copy" fail "net/network_hooks.h:" "NetworkHooks.plantedHook: no game code fills this slot" \
    "net/network.h:" "Network.plantedHandler: no game code fills this slot" \
    "items/item_notice.cpp:" "g_plantedGlobal: no game code fills this slot" "g_plantedPointer: no game code fills this slot"
mv "$copy/tests/combat/planted_fill.cpp" "$copy/app/planted_fill.cpp"
expect planted_function_slots_filled "$copy" pass
rm "$copy/app/planted_fill.cpp"
sed -i 's|^extern std::function<void(int)> g_plantedGlobal;|// Test seam: nothing happens when empty.\n&|; s|^extern void (\*g_plantedPointer)(int);|// Test seam: nothing happens when empty.\n&|' \
    "$copy/items/item_notice.h"
sed -i 's|^    std::function<void(uint32_t playerId)> plantedHandler;|    // Test seam: nothing happens when empty.\n&|' "$copy/net/network.h"
sed -i 's|^    std::function<void(uint32_t playerId)> plantedHook;|    // Test seam: nothing happens when empty.\n&|' "$copy/net/network_hooks.h"
expect planted_function_slots_seams "$copy" pass

# A small tree of its own: one table, every form of filling.
mini() {  # name: a fresh tree with the table, the game's fills and an empty list
    local root=$scratch/$1
    mkdir -p "$root/core" "$root/app" "$root/tests" "$root/scripts"
    cat >"$root/core/planted_hooks.h" <<'H'
#pragma once
#include <functional>
struct Inner {
    std::function<void()> deep;
};
struct PlantedHooks {
    using Step = std::function<void(float dt)>;
    std::function<void()> global;
    std::function<void()> viaRef, viaAuto, viaPtr, viaParam, viaCopy;
    Step aliasA, aliasB;
    std::function<void(int)> arr[3];
    std::function<int(int, int)> designated, designatedToo;
    Inner inner;
    struct Record {
        int notASlot = 0;
    };
    int count = 0;
    void reset();
};
extern PlantedHooks g_plantedHooks;
struct Holder {
    PlantedHooks member;
};
H
    cat >"$root/app/fills.cpp" <<'C'
#include "core/planted_hooks.h"
PlantedHooks g_plantedHooks;
static void install(PlantedHooks& hooks) { hooks.viaParam = [] {}; }
void wire(Holder& holder) {
    g_plantedHooks.global = [] {};  // "g_plantedHooks.unused = x;" in a string does not count
    PlantedHooks& r = g_plantedHooks;
    r.viaRef = [] {};
    auto& a = g_plantedHooks;
    a.viaAuto = [] {};
    PlantedHooks* p = &g_plantedHooks;
    p->viaPtr = [] {};
    install(g_plantedHooks);
    PlantedHooks copy = g_plantedHooks;
    copy.viaCopy = [] {};
    holder.member.aliasA = [](float) {};
    g_plantedHooks.aliasB =
        [](float) {};
    for (int i = 0; i < 3; ++i) g_plantedHooks.arr[i] = [](int) {};
    g_plantedHooks.inner.deep = [] {};
    g_plantedHooks = PlantedHooks{.designated = [](int x, int y) { return x + y; },
                                  .designatedToo = [](int x, int) { return x; }};
}
C
    : >"$root/scripts/slots_waiting.txt"
    echo "$root"
}

root=$(mini forms)
expect every_form "$root" pass "1 tables, 12 slots; 0 wait on the list, 0 test seams"

# Filled once each: two steps composed by the one filler, array elements
# filled one by one in two files, a slot's value called through a reference
# or kept after it was filled, and a test that fills a slot again as its
# seam: a pass.
root=$(mini once)
cat >>"$root/app/fills.cpp" <<'C'
static void firstStep() {}
static void secondStep() {}
void composed() {
    const auto& global = g_plantedHooks.global;
    if (global) global();
    const auto kept = g_plantedHooks.viaRef;
    (void)kept;
}
void wireMore() { g_plantedHooks.inner.deep = [] { firstStep(); secondStep(); }; }
C
sed -i 's|    g_plantedHooks.inner.deep = \[\] {};||; s|    for (int i = 0; i < 3; ++i) g_plantedHooks.arr\[i\] = \[\](int) {};|    g_plantedHooks.arr[0] = [](int) {};|' \
    "$root/app/fills.cpp"
printf '#include "core/planted_hooks.h"\nvoid wireRest() { g_plantedHooks.arr[1] = [](int) {}; g_plantedHooks.arr[2] = [](int) {}; }\n' \
    >"$root/app/more_fills.cpp"
printf '#include "core/planted_hooks.h"\nvoid seam() { g_plantedHooks.global = [] {}; auto keep = g_plantedHooks.viaRef; g_plantedHooks.viaRef = keep; }\n' \
    >"$root/tests/seam.cpp"
expect filled_once "$root" pass "1 tables, 12 slots; 0 wait on the list"

# A second fill in another installer, of a plain slot, of an array element
# and through a designated initialiser: each place after the first is named.
root=$(mini twice)
sed -i 's|    for (int i = 0; i < 3; ++i) g_plantedHooks.arr\[i\] = \[\](int) {};|    g_plantedHooks.arr[0] = [](int) {};|' \
    "$root/app/fills.cpp"
cat >"$root/app/again.cpp" <<'C'
#include "core/planted_hooks.h"
void installAgain() {
    g_plantedHooks.global = [] {};
    if (g_plantedHooks.count > 0) g_plantedHooks.arr[ 0 ] = [](int) {};
    else g_plantedHooks.arr[1] = [](int) {};
    g_plantedHooks = PlantedHooks{.designated = [](int x, int) { return x; }};
}
C
expect second_fill "$root" fail "app/fills.cpp:5: PlantedHooks.global is filled again (first at app/again.cpp:3)" \
    "app/fills.cpp:18: PlantedHooks.arr[0] is filled again (first at app/again.cpp:4)" \
    "PlantedHooks.designated is filled again (first at app/again.cpp:6)"
refuse second_fill_others "$root" "PlantedHooks.viaRef is filled again"
refuse second_fill_element "$root" "PlantedHooks.arr[1]"

# Wrapping installers: the earlier value kept in a variable, in a lambda's
# capture, or moved out, then the slot filled anew.
root=$(mini wraps)
cat >"$root/app/wrap.cpp" <<'C'
#include "core/planted_hooks.h"
#include <utility>
void installWraps(Holder& holder) {
    auto before = g_plantedHooks.global;
    g_plantedHooks.global = [before] { if (before) before(); };
    holder.member.aliasA = [earlier = holder.member.aliasA](float dt) { if (earlier) earlier(dt); };
    PlantedHooks::Step moved = std::move(g_plantedHooks.aliasB);
    g_plantedHooks.aliasB = [moved](float dt) { moved(dt); };
}
C
expect wraps "$root" fail "app/wrap.cpp:4: PlantedHooks.global: its earlier value is taken to wrap it" \
    "app/wrap.cpp:6: PlantedHooks.aliasA: its earlier value is taken to wrap it" \
    "app/wrap.cpp:7: PlantedHooks.aliasB: its earlier value is taken to wrap it"

# A slot only a test fills, one only cleared, one only read: each is named.
root=$(mini only_tests)
sed -i 's|    int count = 0;|    std::function<void()> testsOnly, cleared, onlyRead;\n&|' "$root/core/planted_hooks.h"
printf '#include "core/planted_hooks.h"\nvoid t() { g_plantedHooks.testsOnly = [] {}; }\n' >"$root/tests/fill.cpp"
cat >>"$root/app/fills.cpp" <<'C'
void clear() { g_plantedHooks.cleared = nullptr; g_plantedHooks.cleared = {}; }
bool read() { return g_plantedHooks.onlyRead && g_plantedHooks.onlyRead == nullptr; }
// g_plantedHooks.testsOnly = [] {};  a comment does not fill it either
C
expect only_tests "$root" fail "core/planted_hooks.h:17: PlantedHooks.testsOnly: no game code fills this slot" \
    "PlantedHooks.cleared: no game code" "PlantedHooks.onlyRead: no game code"

# The same slots on the waiting list, or marked a test seam: a pass.
printf 'PlantedHooks.testsOnly  the planted feature\nPlantedHooks.cleared  the planted feature\n' \
    >"$root/scripts/slots_waiting.txt"
sed -i 's|    std::function<void()> testsOnly, cleared, onlyRead;|    std::function<void()> testsOnly, cleared;\n    // Test seam: std::rand when empty.\n    std::function<void()> onlyRead;|' \
    "$root/core/planted_hooks.h"
expect listed_and_seam "$root" pass "2 wait on the list, 1 test seams"

# A listed slot that the game fills now, a listed slot that does not exist,
# and a test seam on the list: each line must go.
printf 'PlantedHooks.global  filled already\nPlantedHooks.gone  no such slot\nPlantedHooks.onlyRead  a seam\nPlantedHooks.testsOnly  x\nPlantedHooks.cleared  y\n' \
    >"$root/scripts/slots_waiting.txt"
expect stale_list "$root" fail "slots_waiting.txt:1: PlantedHooks.global is filled now" \
    "slots_waiting.txt:2: PlantedHooks.gone is no slot of any hook table" \
    "slots_waiting.txt:3: PlantedHooks.onlyRead is marked a test seam"

# Positional initialisation cannot be read slot by slot: refused.
root=$(mini positional)
echo 'PlantedHooks byPosition{[] {}, [] {}};' >>"$root/app/fills.cpp"
expect positional "$root" fail "app/fills.cpp:23: PlantedHooks is initialised by position"

# A nested slot only a test fills is named with its path.
root=$(mini nested)
sed -i 's|    g_plantedHooks.inner.deep = \[\] {};||' "$root/app/fills.cpp"
echo 'void t() { g_plantedHooks.inner.deep = [] {}; }' >"$root/tests/fill.cpp"
expect nested "$root" fail "PlantedHooks.inner.deep: no game code fills this slot"
refuse nested_other "$root" "PlantedHooks.global"

# Function members of a plain class and function globals: every road the
# game fills them by counts; one a test alone fills, or only clears, is named.
root=$(mini functions)
cat >"$root/core/planted_class.h" <<'H'
#pragma once
#include <functional>
using Callback = std::function<void()>;
using RawFn = void (*)(int);
class Planted {
public:
    explicit Planted(Callback c) : byCtor(std::move(c)) {}
    void own() { byOwn = [] {}; }
    void inlineBody() { int x = 0; (void)x; }
    Callback byCtor, byOwn;
    std::function<void()> byParam, byDesignated, withDefault = [] {};
    std::function<void()> testsOnly, clearedOnly;
};
struct Plain {
    std::function<int()> designated;
};
extern std::function<void()> g_filledGlobal, g_testGlobal;
extern RawFn g_aliasPointer;
extern int (*g_rawPointer)(int);
namespace inner {
extern std::function<void()> g_nested;
}
H
cat >"$root/app/class_fills.cpp" <<'C'
#include "core/planted_class.h"
std::function<void()> g_filledGlobal, g_testGlobal;
RawFn g_aliasPointer = nullptr;
int (*g_rawPointer)(int) = nullptr;
namespace inner {
std::function<void()> g_nested = [] {};
}
void fillPlanted(Planted& p) {
    p.byParam = [] {};
    p.clearedOnly = nullptr;
    Plain plain{.designated = [] { return 1; }};
    (void)plain;
    g_filledGlobal = [] {};
    g_aliasPointer = [](int) {};
    g_rawPointer = [](int x) { return x; };
    std::function<void()> local;  // a local is no slot
    local = [] {};
}
C
cat >"$root/tests/class_fill.cpp" <<'C'
#include "core/planted_class.h"
void t(Planted& p) { p.testsOnly = [] {}; p.byDesignated = [] {}; g_testGlobal = [] {}; }
C
expect function_slots "$root" fail "Planted.testsOnly: no game code fills this slot" \
    "Planted.clearedOnly: no game code" "Planted.byDesignated: no game code" "g_testGlobal: no game code"
refuse function_slots_byCtor "$root" "Planted.byCtor"
refuse function_slots_byOwn "$root" "Planted.byOwn"
refuse function_slots_default "$root" "Planted.withDefault"
refuse function_slots_plain "$root" "Plain.designated"
refuse function_slots_alias "$root" "g_aliasPointer"
refuse function_slots_raw "$root" "g_rawPointer"
refuse function_slots_nested "$root" "g_nested"
refuse function_slots_local "$root" "local"
refuse function_slots_typedef "$root" "RawFn"
# Listed or marked, they pass; the count names every function slot.
printf 'Planted.testsOnly  the planted feature\nPlanted.clearedOnly  the planted feature\ng_testGlobal  the planted feature\n' \
    >"$root/scripts/slots_waiting.txt"
sed -i 's|^    std::function<void()> byParam, byDesignated, withDefault = \[\] {};|    std::function<void()> byParam, withDefault = [] {};\n    // Test seam: nothing happens when empty.\n    std::function<void()> byDesignated;|' \
    "$root/core/planted_class.h"
expect function_slots_listed "$root" pass "3 wait on the list, 1 test seams; 13 other function slots"

# A slot filled where it is found empty, by another class's step (behind a
# flag of its own) or by a function of the game, is named; a flag or a local
# that shares a slot's name is no slot.
cat >"$root/app/lazy.cpp" <<'C'
#include "core/planted_class.h"
struct Step {
    bool wired = false;
    void frame(Planted& p) {
        if (!wired || !p.byParam) {
            wired = true;
            p.byParam = [] {};
        }
    }
};
void lazyGlobal() {
    if (!g_filledGlobal) g_filledGlobal = [] {};
}
struct Book {
    bool withDefault = false;
};
void notLazy(Book& b, bool byOwn) {
    if (!b.withDefault) b.withDefault = true;
    if (!byOwn) byOwn = true;
}
C
expect lazy_fill "$root" fail "app/lazy.cpp:7: byParam is filled where it is found empty" \
    "app/lazy.cpp:12: g_filledGlobal is filled where it is found empty"
refuse lazy_fill_flag "$root" "withDefault is filled where"
refuse lazy_fill_local "$root" "byOwn is filled where"
rm "$root/app/lazy.cpp"
expect lazy_fill_gone "$root" pass

echo "$(( cases - failures )) of $cases cases passed"
[[ $failures == 0 ]]
