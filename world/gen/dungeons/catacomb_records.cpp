// The catacomb's traps, monster reports and chests. Every chunk writes the
// lever and trap blocks; the records come from the origin chunk, and each
// chest's contents go where the room's Chest stands.
#include <algorithm>

#include "world/gen/dungeons/catacomb.h"
#include "world/gen/dungeons/trap_record.h"
#include "world/gen/gen_utils.h"
#include "world/item_type.h"

namespace {
// Fills a finished level with traps, monsters and chests: hashes of positions and the level index
// pick the first two, while chests follow from room type and room index. catacombRecords joins the
// three lists over the levels it is given. buildCatacombTraps writes its blocks from the same
// catacombLevelTraps list that the records use, so block and record share a cell. Rooms must keep
// their layout order, because room 0 places the lever and, on the deepest level, holds the boss
// and its chest.
uint32_t recordU32(int v) { return static_cast<uint32_t>(v); }
}  // namespace

std::vector<TrapCell> catacombLevelTraps(const CatacombSite& s, const CatacombLevel& lv) {
    const int L = lv.index, F = lv.F;
    // One group per level: a lever switches off its own level's traps.
    const int32_t g = static_cast<int32_t>(cellHash(recordU32(s.cx), recordU32(s.cz + 7 * L), 77777u + recordU32(L)) & 0xFFFFu);
    std::vector<TrapCell> out;
    auto add = [&](int kind, glm::ivec3 pos, glm::ivec3 dir) { out.push_back(dungeonTrap(kind, pos, dir, g)); };
    // Every third corridor gets one trap, starting with the first: 7 corridors give traps at 0, 3
    // and 6.
    for (size_t k = 0; k < lv.corridors.size(); k += 3) {
        const CatacombRoom &A = lv.rooms[lv.corridors[k].a], &B = lv.rooms[lv.corridors[k].b];
        // The midpoint is taken relative to the site's centre before s.cx is added, and the
        // division truncates toward zero: offsets -5 and 2 give -1.
        const int mx = s.cx + (A.rx + B.rx) / 2, mz = s.cz + (A.rz + B.rz) / 2;
        const uint32_t v = xorshiftNext(cellHash(recordU32(mx), recordU32(mz), 99999u + recordU32(L))) & 3u;
        // The blade's direction is z whenever the two room centres differ in x, even if they
        // differ in z as well; x is used only when they share an x.
        if (v == 0)
            add(TRAP_BLADE, {mx, F + 5, mz}, A.rx != B.rx ? glm::ivec3(0, 0, 1) : glm::ivec3(1, 0, 0));
        else if (v == 1)
            add(TRAP_ARROW, {mx - 2, F + 2, mz}, {1, 0, 0});
        else if (v == 2)
            add(TRAP_VENT, {mx, F + 1, mz}, {0, 0, 0});
        else
            add(TRAP_SPIKE, {mx, F + 1, mz}, {0, 0, 0});
    }
    if (lv.deepest) {
        const CatacombRoom& r0 = lv.rooms[0];
        add(TRAP_LAVA_DRAIN, {s.cx + r0.rx + 2, F + 1, s.cz + r0.rz - r0.hh - 2}, {0, 0, 0});
    }
    return out;
}

// Needs at least one room. The lever goes one block beyond room 0's low-x edge, and a spike gets a
// record but no block here.
void buildCatacombTraps(CatacombPen& p, const CatacombSite& s, const CatacombLevel& lv) {
    const CatacombRoom& r0 = lv.rooms[0];
    p.set(s.cx + r0.rx - r0.hw - 1, lv.F + 2, s.cz + r0.rz, B_TRAP_LEVER);
    for (const TrapCell& t : catacombLevelTraps(s, lv))
        if (t.kind != TRAP_SPIKE) p.set(t.pos.x, t.pos.y, t.pos.z, dungeonTrapBlock(t.kind));
}

std::vector<DungeonSpawnInfo> catacombLevelMonsters(const CatacombSite& s, const CatacombLevel& lv) {
    const int L = lv.index;
    std::vector<DungeonSpawnInfo> out;
    // Only the first 8 rooms in layout order hold monsters, which caps a level at 24.
    const int rooms = std::min<int>(static_cast<int>(lv.rooms.size()), 8);
    for (int j = 0; j < rooms; ++j) {
        const CatacombRoom& room = lv.rooms[j];
        uint32_t r = xorshiftNext(cellHash(recordU32(s.cx + room.rx + L), recordU32(s.cz + room.rz), 91234u + recordU32(17 * L + j)));
        const int count = static_cast<int>(r % 3) + 1;
        for (int m = 0; m < count; ++m) {
            const uint32_t a = xorshiftNext(r), b = xorshiftNext(a), c = xorshiftNext(b);
            // With hw 5 the remainder is 0 to 9, so x runs from rx - 5 to rx + 4. catacombRoomIn
            // keeps hw and hh at 3 or more, so the modulus is never zero.
            const int x = s.cx + room.rx - room.hw + static_cast<int>(a % recordU32(2 * room.hw));
            const int z = s.cz + room.rz - room.hh + static_cast<int>(b % recordU32(2 * room.hh));
            DungeonSpawnInfo d;
            d.pos = glm::vec3(static_cast<float>(x), static_cast<float>(lv.F + 1), static_cast<float>(z));
            d.floor = L;
            // Only the first monster of room 0 is the boss; its creature still comes from the same
            // draw as the others.
            d.boss = lv.deepest && j == 0 && m == 0;
            d.creature = (c & 1u) == 0 ? 1 : 0;  // Skeleton on an even draw, else Goblin
            out.push_back(d);
            // Carries the chain on to the next monster; without it the whole group would share one
            // cell and one creature.
            r = c;
        }
    }
    return out;
}

std::vector<CatacombChest> catacombLevelChests(const CatacombSite& s, const CatacombLevel& lv) {
    const int L = lv.index, F = lv.F;
    std::vector<CatacombChest> out;
    for (size_t jj = 0; jj < lv.rooms.size(); ++jj) {
        const int j = static_cast<int>(jj);
        const CatacombRoom& r = lv.rooms[jj];
        const bool boss = lv.deepest && j == 0;
        // A type 2 room has a chest at index 6 but none at index 7, while types 1, 4 and 5 have
        // one at any index.
        if (!boss && r.type != 1 && r.type != 4 && r.type != 5 && j % 3 != 0) continue;
        CatacombChest c;
        // A crypt's Chest stands on its altar; every other room's at its centre.
        c.cell = r.crypt ? glm::ivec3(s.cx + r.rx, F + 3, s.cz + r.rz + 5) : glm::ivec3(s.cx + r.rx, F + 1, s.cz + r.rz);
        // Tested before the level, so when level 0 is also the deepest its room 0 still gets the
        // boss's loot. Elsewhere coins grow with level and room index: level 2, room 3 gives 80 +
        // 80 + 24 = 184.
        if (boss)
            c.slots = chestOf({itemSlot(IT_RUNITE_HELMET, 1), itemSlot(IT_RUNITE_CHEST, 1), itemSlot(IT_LEGENDARY_WAND, 1),
                               itemSlot(IT_COMET_GEM, 1), itemSlot(IT_COIN, 300 + 50 * L)});
        else if (L == 0)
            c.slots = chestOf({blockSlot(B_IRON_ORE, 6), itemSlot(IT_IRON_SWORD, 1), itemSlot(IT_HEALTH_POTION, 2),
                               itemSlot(IT_COIN, 30 + 5 * j)});
        else
            c.slots = chestOf({blockSlot(B_MITHRIL_ORE, 4), itemSlot(IT_ADAMANTITE_SWD, 1),
                               itemSlot(IT_HEALTH_POTION, 3), itemSlot(IT_COIN, 80 + 40 * L + 8 * j)});
        out.push_back(c);
    }
    return out;
}

// Records keep the order of levels, then corridor or room order within a level; an empty list of
// levels gives empty records.
CatacombRecords catacombRecords(const CatacombSite& s, const std::vector<CatacombLevel>& levels) {
    CatacombRecords r;
    for (const CatacombLevel& lv : levels) {
        const auto t = catacombLevelTraps(s, lv);
        r.traps.insert(r.traps.end(), t.begin(), t.end());
        const auto m = catacombLevelMonsters(s, lv);
        r.monsters.insert(r.monsters.end(), m.begin(), m.end());
        const auto c = catacombLevelChests(s, lv);
        r.chests.insert(r.chests.end(), c.begin(), c.end());
    }
    return r;
}
